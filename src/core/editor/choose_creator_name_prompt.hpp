// The prompt that asks a new author for the name their levels carry: the name typed (or the stored
// one, or "Anonymous") is stored, shown in capitals in both fields, becomes the open level's
// author and goes into the editor's greeting; from then on the prompt may be accepted.
#pragma once

#include <string>
#include <string_view>

namespace vexlo {

class LevelManager;
class LocalizationManager;
class PlayerPreferences;

class ChooseCreatorNamePrompt final {
  public:
    // Any may be none (nothing stored, no level, no greeting).
    ChooseCreatorNamePrompt(PlayerPreferences* preferences, LevelManager* levelManager,
                            LocalizationManager* localization)
        : preferences_(preferences), levelManager_(levelManager), localization_(localization) {}

    // The first field's edit ended with `text`.
    void LevelCreatorChanged(std::string_view text);

    // Both fields show this, in capitals.
    std::string levelCreatorInputFieldText;
    bool acceptButtonInteractable = false;

  private:
    PlayerPreferences* preferences_;
    LevelManager* levelManager_;
    LocalizationManager* localization_;
};

}  // namespace vexlo
