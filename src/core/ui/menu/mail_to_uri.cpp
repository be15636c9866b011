/*
 * Joins the recipient with the escaped subject and body; an empty body still leaves "&body=" at
 * the end.
 */
#include "core/ui/menu/mail_to_uri.hpp"

#include "core/util/uri_escape.hpp"

namespace vexlo {

std::string MailToUri(std::string_view toEmail, std::string_view emailSubject,
                      std::string_view emailBody) {
    std::string uri = "mailto:";
    uri += toEmail;
    uri += "?subject=";
    uri += EscapeUriComponent(emailSubject);
    uri += "&body=";
    uri += EscapeUriComponent(emailBody);
    return uri;
}

}  // namespace vexlo
