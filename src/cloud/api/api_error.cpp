/*
 * Wraps the message as JSON; dump escapes quotes and control characters in it.
 */
#include "cloud/api/api_error.hpp"

#include <nlohmann/json.hpp>

namespace vexlo::cloud {

HttpResponse ErrorJson(const ApiError& error) {
    const nlohmann::json body = {{"error", error.message}};
    return {error.status, "application/json", body.dump()};
}

}  // namespace vexlo::cloud
