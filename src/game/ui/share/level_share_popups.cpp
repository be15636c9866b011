#include "game/ui/share/level_share_popups.hpp"

namespace vexlo {

std::string ReplacePlaceholder(std::string text, std::string_view placeholder,
                               const std::string& value) {
    if (placeholder.empty()) return text;
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

LevelSharePopups::LevelSharePopups(Services services) : services_(services) {
    sharePrompt_ = std::make_unique<ShareLevelPrompt>(ShareLevelPrompt::Services{
        services.popups, services.texts, services.tileFont, services.icons});
    sharePrompt_->onShare = [this](const SharedLevel&) {
        services_.activities.Share(*sharePrompt_, [this](Result<std::filesystem::path> picture) {
            OnShared(std::move(picture));
        });
    };

    shareSavedPrompt_ = std::make_unique<PopupPrompt>(services.popups, "shareSavedPrompt",
                                                      AppearFrom::Bottom, true);
    shareSavedPrompt_->popupPanelRectTransform.rect.sizeDelta = {980.0f, 760.0f};
    shareSavedPrompt_->promptText.fontSize = 52.0f;
    shareSavedPrompt_->acceptImage->name = "openFolderButton";
    shareSavedPrompt_->onAccept = [this] {
        if (!savedFolder_.empty()) services_.activities.OpenFolder(savedFolder_);
    };
}

LevelSharePopups::~LevelSharePopups() = default;

void LevelSharePopups::Show(const std::optional<LevelTileUpdate>& preview, SharedLevel level) {
    if (level.levelString.empty()) return;
    if (preview || sharePrompt_->shown().levelString != level.levelString) {
        sharePrompt_->Show(preview.value_or(LevelTileUpdate{}), std::move(level));
        return;
    }
    FitPopupToWindow(sharePrompt_->popup(), services_.popups.ui);
    PopupPrompt::Show(sharePrompt_->popup(), 0);
}

void LevelSharePopups::OnShared(Result<std::filesystem::path> picture) {
    PopupPrompt& saved = *shareSavedPrompt_;
    saved.promptText.font = services_.texts.KeyedFont();
    if (picture) {
        savedFolder_ = picture.value().parent_path();
        saved.promptText.text =
            ReplacePlaceholder(services_.localization.GetLocalizedText("Share - Saved"),
                               "FILE_NAME", picture.value().filename().string());
    } else {
        // The level is on the clipboard all the same; only the picture is missing.
        savedFolder_.clear();
        saved.promptText.text =
            services_.localization.GetLocalizedText("Scan Failed - No Permission");
        services_.popups.sounds.PlayFailedSound();
    }
    saved.acceptImage->SetActive(!savedFolder_.empty());
    FitPopupToWindow(saved, services_.popups.ui);
    PopupPrompt::Show(saved, 0);
}

bool LevelSharePopups::BackKeyPressed() {
    for (PopupPrompt* popup : {&sharePrompt_->popup(), shareSavedPrompt_.get()}) {
        if (popup->canvas.activeSelf() && popup->declineImage.EffectiveInteractable()) {
            popup->OnDeclineButtonPressed();
            return true;
        }
    }
    return false;
}

}  // namespace vexlo
