/*
 * Asks the database server for its health once and, on a good answer, marks the services as
 * started and begins handing push messages to the message sink. A failed check leaves them
 * unstarted, so a later Start() asks again.
 */
#include "core/community/cloud_init.hpp"

#include "core/platform/logs.hpp"

namespace vexlo {

void CloudInit::Start() {
    if (cloudReady_ || checking_ || database_ == nullptr) return;
    checking_ = true;
    database_->Health([this](const CloudAnswer& answer) {
        // Cleared before the answer is examined, so that a failure does not block the next
        // Start().
        checking_ = false;
        if (!answer.ok) {
            DeveloperLog::LogError(
                "Could not resolve all cloud dependencies: " +
                (answer.status == 0 ? answer.error : "status " + std::to_string(answer.status)));
            return;
        }
        cloudReady_ = true;
        database_->WatchMessages([this](const std::string& title, const std::string& body) {
            OnMessageReceived(title, body);
        });
    });
}

bool CloudInit::CloudReady() const {
    return cloudReady_ && database_ != nullptr && database_->Connected();
}

void CloudInit::OnMessageReceived(const std::string& title, const std::string& body) {
    if (messages_ == nullptr || (title.empty() && body.empty())) return;
    messages_->ShowMessage(title, body);
}

}  // namespace vexlo
