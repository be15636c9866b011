// An error answer as a value: its status and message, written as JSON in one place.
#pragma once

#include <string>

#include "cloud/http/http_message.hpp"

namespace vexlo::cloud {

struct ApiError {
    int status = 500;
    std::string message;
};

// {"error": MESSAGE} with the error's status.
HttpResponse ErrorJson(const ApiError& error);

}  // namespace vexlo::cloud
