// The desktop's dialog for choosing one picture: zenity or kdialog, whichever is installed, run
// beside the game's loop. Scripts answer it instead of a person.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/child_process.hpp"

namespace vexlo {

class FilePicker final {
  public:
    // The chosen file's path, or "" when the player cancelled.
    using Answer = std::function<void(const std::string& path)>;

    // Opens the dialog; false when no dialog program is installed and no scripted answer waits.
    // `answer` runs from a later Update.
    bool Open(const std::string& title, Answer answer);
    bool Busy() const { return answer_ != nullptr; }
    // Collects the dialog's answer once it has closed.
    void Update();

    // The next dialog is answered with `path` ("" cancels) instead of being shown.
    void AnswerNextWith(std::string path);

    // The dialog's command line for the first installed program, none when neither is.
    static std::optional<std::vector<std::string>> DialogCommand(const std::string& title);

  private:
    std::deque<std::string> scripted_;
    std::optional<std::string> scriptedNow_;
    std::unique_ptr<ChildProcess> dialog_;
    Answer answer_;
};

}  // namespace vexlo
