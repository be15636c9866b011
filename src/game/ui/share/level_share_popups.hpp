// Sharing a created level on any screen: the share prompt, then the confirmation that names the
// picture written (its accept opens the picture's folder), or the permission text when the picture
// could not be written.
#pragma once

#include <filesystem>
#include <memory>

#include "core/i18n/localization_manager.hpp"
#include "game/share/desktop_activities.hpp"
#include "game/ui/localized_texts.hpp"
#include "game/ui/menu/popup_prompt.hpp"
#include "game/ui/share/share_level_prompt.hpp"

namespace vexlo {

class LevelSharePopups final {
  public:
    struct Services {
        PopupPrompt::Services popups;
        LocalizedTexts& texts;
        LocalizationManager& localization;
        const Font* tileFont = nullptr;
        UiIcons* icons = nullptr;
        DesktopActivities& activities;
    };

    explicit LevelSharePopups(Services services);
    ~LevelSharePopups();
    LevelSharePopups(const LevelSharePopups&) = delete;
    LevelSharePopups& operator=(const LevelSharePopups&) = delete;

    // Shows the prompt for `level`; `preview` none when the prompt's tile already shows it.
    void Show(const std::optional<LevelTileUpdate>& preview, SharedLevel level);
    // The back key closes an open popup of these; true when it did.
    bool BackKeyPressed();

    ShareLevelPrompt& prompt() { return *sharePrompt_; }
    PopupPrompt& savedPrompt() { return *shareSavedPrompt_; }

  private:
    void OnShared(Result<std::filesystem::path> picture);

    Services services_;
    std::unique_ptr<ShareLevelPrompt> sharePrompt_;
    std::unique_ptr<PopupPrompt> shareSavedPrompt_;
    std::filesystem::path savedFolder_;
};

// `text` with every `placeholder` replaced by `value`.
std::string ReplacePlaceholder(std::string text, std::string_view placeholder,
                               const std::string& value);

}  // namespace vexlo
