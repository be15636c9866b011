// Levels in and out of the catalogue: the scan of a picture (the scanned list's "+" opens the
// desktop's picture dialog; a picture dropped on the window or a level pasted with Ctrl+V does the
// same), its failure, help and success popups with the solver's verdict found off the main thread,
// and the share prompt of a created level's tile with its confirmation.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/board/solution_search.hpp"
#include "core/browse/level_scanner.hpp"
#include "core/browse/levels_selection_manager.hpp"
#include "core/i18n/localization_manager.hpp"
#include "game/share/desktop_activities.hpp"
#include "game/ui/localized_texts.hpp"
#include "game/ui/menu/popup_prompt.hpp"
#include "game/ui/share/level_share_popups.hpp"

namespace vexlo {

struct CatalogueExchangeServices {
    // The popups of scanning use the same pieces as those of sharing.
    LevelSharePopups::Services share;
    LevelScannerServices scanner;
    // Searches for the verdict of a new level; the game's runs search on a thread of their own.
    std::unique_ptr<SolutionSearch> verdictSearch;
};

class CatalogueExchange final : public LevelScanView {
  public:
    CatalogueExchange(CatalogueExchangeServices services, LevelsSelectionManager& manager);
    ~CatalogueExchange() override;
    CatalogueExchange(const CatalogueExchange&) = delete;
    CatalogueExchange& operator=(const CatalogueExchange&) = delete;

    // The scanned list's "+": the picture dialog, or the help popup where there is none.
    void ChoosePhoto();
    // Drops and pastes are taken on the scanned list only, where their level then shows.
    void OnFileDropped(const std::string& path);
    void OnTextPasted(const std::string& text);
    void ShareTile(int slot, double now);
    // Each frame: the verdict once the solver has answered.
    void Update();
    // The back key closes an open popup of this part; true when it did.
    bool BackKeyPressed();

    // LevelScanView
    void ShowScanFailure(ScanFailure failure) override;
    void PlayTobbleSound() override;
    void OnLevelScanned(std::int32_t levelHashCode,
                        std::shared_ptr<const LevelDescription> levelDescription) override;

    LevelScanner& scanner() { return scanner_; }
    PopupPrompt& scanFailedPrompt() { return *scanFailedPrompt_; }
    PopupPrompt& scanSuccessfulPrompt() { return *scanSuccessfulPrompt_; }
    LevelSharePopups& sharing() { return sharing_; }

  private:
    void SetKeyedText(ui::Text& text, std::string_view key, std::string_view placeholder,
                      const std::string& value);

    CatalogueExchangeServices services_;
    LevelsSelectionManager& manager_;
    LevelScanner scanner_;
    std::unique_ptr<PopupPrompt> scanFailedPrompt_;
    LocalizedUIText* scanFailedText_ = nullptr;
    std::unique_ptr<PopupPrompt> scanHelpPrompt_;
    std::unique_ptr<PopupPrompt> scanSuccessfulPrompt_;
    ui::Text* scanVerdictText_ = nullptr;
    LevelSharePopups sharing_;
    bool verdictPending_ = false;
};

}  // namespace vexlo
