/*
 * Brings levels into the catalogue from a picked photo, a dropped file or pasted text, and sends
 * them out from a tile. Input goes to scanner_, which is built with this object and reports
 * through ShowScanFailure or OnLevelScanned. A scanned level may also start a solution search;
 * Update polls it and replaces the verdict text in the success popup, so it has to be called
 * regularly.
 */
#include "game/ui/browse/catalogue_exchange.hpp"

#include <algorithm>

#include "core/level/level_hash.hpp"

namespace vexlo {

namespace {

constexpr glm::vec4 VERDICT_COLOR{0.18f, 0.55f, 0.66f, 1.0f};

// A cube whose i is 0 does not count: i values 0, 3, 0, 5 give 2.
int PlacedInstructions(const LevelDescription& level) {
    return static_cast<int>(std::count_if(level.cu.begin(), level.cu.end(),
                                          [](const SimpleCubeDescriptor& c) { return c.i != 0; }));
}

}  // namespace

// The initialisers of scanner_ and sharing_ read services_, so it must be declared before both.
// The parameter has been moved from by then, which is why the body uses services_ too.
CatalogueExchange::CatalogueExchange(CatalogueExchangeServices services,
                                     LevelsSelectionManager& manager)
    : services_(std::move(services)),
      manager_(manager),
      scanner_(services_.scanner, *this),
      sharing_(services_.share) {
    const PopupPrompt::Services& popups = services_.share.popups;
    LocalizedTexts& texts = services_.share.texts;

    scanFailedPrompt_ =
        std::make_unique<PopupPrompt>(popups, "scanFailedPrompt", AppearFrom::Bottom, false);
    scanFailedPrompt_->promptText.fontSize = 68.0f;
    // The handle is kept because ShowScanFailure changes the key for each failure; the other
    // prompts keep one key.
    scanFailedText_ = &texts.Add(scanFailedPrompt_->promptText, "Scan Failed - No QR");

    scanHelpPrompt_ =
        std::make_unique<PopupPrompt>(popups, "scanHelpPrompt", AppearFrom::Bottom, false);
    scanHelpPrompt_->promptText.fontSize = 54.0f;
    texts.Add(scanHelpPrompt_->promptText, "Scan - No Picker");

    scanSuccessfulPrompt_ =
        std::make_unique<PopupPrompt>(popups, "scanSuccessfulPrompt", AppearFrom::Bottom, false);
    PopupPrompt& success = *scanSuccessfulPrompt_;
    success.promptText.rect =
        ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -170.0f}, {820.0f, 150.0f});
    texts.Add(success.promptText, "Scan Successful");
    // Not added to texts like the prompts above: its wording follows the search and can carry a
    // number, so SetKeyedText writes it.
    ui::Text& verdict = success.popupPanelRectTransform.Add<ui::Text>("scanVerdictText");
    verdict.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -350.0f}, {820.0f, 160.0f});
    verdict.fontSize = 56.0f;
    verdict.autoShrink = true;
    verdict.minFontSize = 24.0f;
    verdict.color = VERDICT_COLOR;
    scanVerdictText_ = &verdict;
}

CatalogueExchange::~CatalogueExchange() = default;

void CatalogueExchange::SetKeyedText(ui::Text& text, std::string_view key,
                                     std::string_view placeholder, const std::string& value) {
    text.font = services_.share.texts.KeyedFont();
    text.text = ReplacePlaceholder(services_.share.localization.GetLocalizedText(key), placeholder, value);
}

// The callback captures this, so it must not run once this object is destroyed. A false return
// means no picker opened, and the help popup appears instead.
void CatalogueExchange::ChoosePhoto() {
    const bool opened = services_.share.activities.ChoosePhoto(
        [this](const std::string& path) { scanner_.OnPhotoPicked(path); });
    if (!opened) {
        FitPopupToWindow(*scanHelpPrompt_, services_.share.popups.ui);
        PopupPrompt::Show(*scanHelpPrompt_, 0);
    }
}

// A drop counts only on the scanned levels page with no popup showing; otherwise it is ignored
// without a message.
void CatalogueExchange::OnFileDropped(const std::string& path) {
    if (manager_.page() != Page::ScannedLevels || PopupPrompt::IsPopupVisible) return;
    scanner_.OnPhotoPicked(path);
}

void CatalogueExchange::OnTextPasted(const std::string& text) {
    if (manager_.page() != Page::ScannedLevels || PopupPrompt::IsPopupVisible) return;
    scanner_.OnTextPasted(text);
}

// The manager may refuse by returning no request, and then nothing is shown. A tile without a
// description shares an empty title.
void CatalogueExchange::ShareTile(int slot, double now) {
    const std::optional<ShareRequest> request = manager_.ShareLevel(slot, now);
    if (!request) return;
    const LevelPanelUI& tile = manager_.levelPanel(slot);
    sharing_.Show(request->preview, {request->levelString,
                                     tile.levelDescription() ? tile.levelDescription()->t : "",
                                     tile.levelHashCode()});
}

void CatalogueExchange::ShowScanFailure(ScanFailure failure) {
    scanFailedText_->SetKey(std::string(ScanFailureKey(failure)));
    FitPopupToWindow(*scanFailedPrompt_, services_.share.popups.ui);
    PopupPrompt::Show(*scanFailedPrompt_, 0);
    services_.share.popups.sounds.PlayFailedSound();
}

void CatalogueExchange::PlayTobbleSound() {
    services_.share.popups.sounds.PlayTobbleSound();
}

void CatalogueExchange::OnLevelScanned(std::int32_t,
                                       std::shared_ptr<const LevelDescription> levelDescription) {
    manager_.OnLevelScanned();
    SetKeyedText(*scanVerdictText_, "Scan - Checking", "", "");
    if (services_.verdictSearch != nullptr && levelDescription != nullptr) {
        services_.verdictSearch->Request(*levelDescription);
        verdictPending_ = true;
        // Polling at once lets an answer that is already there replace the checking text before
        // the popup is shown.
        Update();
    }
    FitPopupToWindow(*scanSuccessfulPrompt_, services_.share.popups.ui);
    PopupPrompt::Show(*scanSuccessfulPrompt_, 0);
}

void CatalogueExchange::Update() {
    // Runs ahead of the early returns, so activities advance even when no verdict is pending.
    services_.share.activities.Update();
    if (!verdictPending_ || services_.verdictSearch == nullptr) return;
    const std::optional<SolutionSearch::Answer> answer = services_.verdictSearch->Poll();
    if (!answer) return;
    // Cleared so that each request writes its verdict once and later calls stop polling.
    verdictPending_ = false;
    // An answer with a null solved is a finished search without a solution, unlike the empty
    // optional above, which means keep waiting.
    if (answer->solved != nullptr) {
        SetKeyedText(*scanVerdictText_, "Scan - Solvable", "INSTRUCTIONS_COUNT",
                     std::to_string(PlacedInstructions(*answer->solved)));
    } else {
        SetKeyedText(*scanVerdictText_, "Scan - No Solution", "", "");
    }
}

// Sharing gets the key first, then at most one popup is declined per press. Popups that are
// inactive or whose decline button cannot be pressed are passed over; false tells the caller that
// the key was not used.
bool CatalogueExchange::BackKeyPressed() {
    if (sharing_.BackKeyPressed()) return true;
    for (PopupPrompt* popup :
         {scanFailedPrompt_.get(), scanHelpPrompt_.get(), scanSuccessfulPrompt_.get()}) {
        if (popup->canvas.activeSelf() && popup->declineImage.EffectiveInteractable()) {
            popup->OnDeclineButtonPressed();
            return true;
        }
    }
    return false;
}

}  // namespace vexlo
