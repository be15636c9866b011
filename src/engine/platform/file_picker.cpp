/*
 * Runs one picture dialog at a time and passes its result to a callback. Open uses a queued
 * scripted answer if there is one, else starts a dialog program, and a later Update finishes
 * either kind. A stored answer_ is what marks the picker as busy, so it stays set until the result
 * is known.
 */
#include "engine/platform/file_picker.hpp"

namespace vexlo {

namespace {

std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    // Text such as "/a/b.png\r\n" gives "/a/b.png", and empty text gives "", which counts as a
    // cancel.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

std::optional<std::vector<std::string>> FilePicker::DialogCommand(const std::string& title) {
    if (ChildProcess::FindOnPath("zenity")) {
        // Both letter cases are listed because the patterns are matched by case; the second filter
        // shows every file.
        return std::vector<std::string>{"zenity", "--file-selection", "--title=" + title,
                                        "--file-filter=*.png *.jpg *.jpeg *.PNG *.JPG *.JPEG",
                                        "--file-filter=*"};
    }
    if (ChildProcess::FindOnPath("kdialog")) {
        return std::vector<std::string>{"kdialog", "--title", title, "--getopenfilename", ".",
                                        "image/png image/jpeg"};
    }
    return std::nullopt;
}

bool FilePicker::Open(const std::string& title, Answer answer) {
    if (Busy()) return true;
    if (!scripted_.empty()) {
        scriptedNow_ = std::move(scripted_.front());
        scripted_.pop_front();
        answer_ = std::move(answer);
        return true;
    }
    const std::optional<std::vector<std::string>> command = DialogCommand(title);
    if (!command) return false;
    Result<std::unique_ptr<ChildProcess>> dialog = ChildProcess::Start(*command);
    if (!dialog) return false;
    dialog_ = std::move(dialog).value();
    answer_ = std::move(answer);
    return true;
}

void FilePicker::AnswerNextWith(std::string path) {
    // A real dialog already open is closed and answered as the script says.
    if (dialog_ != nullptr) {
        // answer_ stays set, so the next Update hands the scripted path to the callback this
        // dialog was opened with.
        dialog_.reset();
        scriptedNow_ = std::move(path);
        return;
    }
    scripted_.push_back(std::move(path));
}

void FilePicker::Update() {
    if (!Busy()) return;
    std::string path;
    if (scriptedNow_) {
        path = std::move(*scriptedNow_);
        scriptedNow_.reset();
    } else if (dialog_ != nullptr) {
        const std::optional<ChildProcess::Finished> finished = dialog_->Poll();
        if (!finished) return;
        // Both programs answer the chosen path on one line and exit 0; anything else cancels.
        if (finished->exitCode == 0) path = FirstLine(finished->output);
        dialog_.reset();
    }
    // Moved out and cleared before the call, so the picker is free again and the callback may open
    // another dialog.
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    answer(path);
}

}  // namespace vexlo
