// The "mailto:" address that opens the system's mail composer.
#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// "mailto:" + toEmail + "?subject=" + subject + "&body=" + body, subject and body URI-escaped.
std::string MailToUri(std::string_view toEmail, std::string_view emailSubject,
                      std::string_view emailBody);

}  // namespace vexlo
