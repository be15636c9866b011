/*
 * Puts a page of the catalogue on screen and passes input to a LevelsSelectionManager, which
 * decides what is shown and calls back into this view. The constructor builds the widgets for the
 * current page first and the manager last, then lays them out; Start plays the intro and sets the
 * manager going. Update runs each frame: it advances the clock given to the manager, follows
 * changes of the window's shape, feeds a held pointer into the swipe and passes cloud values to
 * the tiles. PlayOutro sets leaving_, after which presses no longer start anything new. Widgets
 * that a page does not have stay null, and later calls test for that.
 */
#include "game/ui/browse/levels_selection_screen.hpp"

#include <algorithm>
#include <cmath>

#include "game/ui/fonts.hpp"
#include "game/ui/icon_shapes.hpp"
#include "game/ui/menu/motion_utils.hpp"
#include "game/ui/ui_colors.hpp"
#include "game/ui/ui_sounds.hpp"

namespace vexlo {

namespace {

constexpr float INTRO_BASE = 0.5f;  // the catalogue's base duration of its intro and outro
// How far the buttons travel when they slide: the arrows 1000 units from their side, the bottom
// row 200 from below.
constexpr float SLIDE_SIDE = 1000.0f;
constexpr float SLIDE_UP = 200.0f;
constexpr float VIGNETTE_DELAY = 0.25f;
// Used both as the scale the rings start and end at and as the divisor that sizes them in
// LayoutForWindow, so a change here keeps the screen covered.
constexpr float VIGNETTE_START_SCALE = 0.2f;
constexpr float TEXT_FLIP_DURATION = 0.4f;
constexpr float GRID_CENTRE_Y = -50.0f;

constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec4 TITLE_OUTLINE{0.07f, 0.25f, 0.33f, 1.0f};
constexpr glm::vec4 PANEL_DARK{0.04f, 0.2f, 0.27f, 0.28f};
constexpr glm::vec4 BACK_COLOR{0.94f, 0.43f, 0.49f, 1.0f};
constexpr glm::vec4 ARROW_COLOR{1.0f, 0.84f, 0.33f, 1.0f};
constexpr glm::vec4 GREEN{0.46f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 TEAL{0.18f, 0.6f, 0.7f, 1.0f};
constexpr glm::vec4 BADGE_COLOR{1.0f, 0.84f, 0.0f, 1.0f};
constexpr glm::vec4 TEXT_DARK{0.22f, 0.25f, 0.36f, 1.0f};
constexpr glm::vec4 VIGNETTE_COLOR{0.02f, 0.09f, 0.13f, 0.3f};
constexpr glm::vec4 FILTER_ON_COLOR{0.18f, 0.6f, 0.7f, 1.0f};
constexpr glm::vec4 FILTER_OFF_COLOR{0.72f, 0.74f, 0.78f, 1.0f};
constexpr glm::vec4 SORT_HIGHLIGHT{1.0f, 0.835f, 0.0f, 1.0f};

// Returns a localisation key and not the text to show. Pages without a list of their own in this
// switch fall through to the standard title.
std::string PageTitleKey(Page page) {
    switch (page) {
        case Page::CreatedLevels:
            return "Start Menu - My Puzzles";
        case Page::ScannedLevels:
            return "Start Menu - Imported Puzzles";
        case Page::FeaturedLevels:
            return "Start Menu - Featured Puzzles";
        case Page::MainMenu:
        case Page::StandardLevels:
        case Page::ShopPanel:
            break;
    }
    return "Start Menu - Standard Puzzles";
}

// A round or pill button with a lip under it, like every button of the game.
ui::Button& LippedButton(ui::Widget& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 size, glm::vec4 color) {
    // Built at the anchor itself with no offset; callers or LayoutForWindow move it to its place.
    ui::Button& button = parent.Add<ui::Button>(name);
    button.rect = ui::RectTransform::Anchored(anchor, {0.0f, 0.0f}, size);
    button.color = color;
    button.bottomColor = Darker(color, 0.86f);
    // Half the shorter side gives a disc when the sides are equal and a pill otherwise: 170 by 170
    // gets 85, 330 by 160 gets 80.
    button.cornerRadius = std::min(size.x, size.y) * 0.5f;
    button.outlineWidth = 9.0f;
    button.outlineColor = WHITE;
    button.shadow = ui::ShadowStyle{Darker(color, 0.5f), {0.0f, -12.0f}, 0.5f, 0.0f};
    return button;
}

ui::Text& AddText(ui::Widget& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                  glm::vec2 size, const Font* font, float fontSize) {
    ui::Text& text = parent.Add<ui::Text>(name);
    text.rect = ui::RectTransform::Anchored(anchor, at, size);
    text.font = font;
    // The second size is 40% of the first, so a title asked for at 96 comes with 38.4.
    text.FitOnOneLine(fontSize, fontSize * 0.4f);
    return text;
}

// Added at the centre and then tied to the button's top right corner, so it stays there for
// buttons of different widths.
ui::Widget& ActiveBadge(ui::Widget& button, const std::string& name) {
    ui::Image& badge = icons::AddDisc(button, name, {0.0f, 0.0f}, 56.0f, BADGE_COLOR);
    badge.rect.anchorMin = badge.rect.anchorMax = {1.0f, 1.0f};
    badge.rect.anchoredPosition = {-14.0f, -14.0f};
    badge.outlineWidth = 7.0f;
    badge.outlineColor = WHITE;
    return badge;
}

}  // namespace

// Runs from red for the lowest values to green for the highest. The array is built once and lives
// until the program ends, so callers may hold on to the reference.
const std::array<Color, 5>& LevelsSelectionScreen::StarColors() {
    static const std::array<Color, 5> colors{
        Color{0.94f, 0.36f, 0.36f, 1.0f}, Color{0.98f, 0.6f, 0.28f, 1.0f},
        Color{1.0f, 0.84f, 0.2f, 1.0f}, Color{0.7f, 0.88f, 0.3f, 1.0f},
        Color{0.4f, 0.85f, 0.35f, 1.0f}};
    return colors;
}

// The page is read from core before core is moved into the manager. The manager comes after the
// widgets because it receives this screen as its view and may call into it; the button callbacks
// use manager_ only when pressed, by which time it exists. The layout comes last since it needs
// the tiles and arrows.
LevelsSelectionScreen::LevelsSelectionScreen(LevelsSelectionScreenServices services,
                                             LevelsSelectionServices core,
                                             LevelsSelectionRunState& runState,
                                             const std::vector<LevelInfo>& standardLevelsInfos,
                                             std::vector<LevelInfo> featuredLevelsInfo)
    : services_(services),
      page_(core.gameManager.currentPage),
      screen_(services.root.Add<ui::Widget>("")) {
    screen_.rect = ui::RectTransform::Stretched();

    for (std::size_t i = 0; i < vignette_.size(); ++i) {
        ui::Image& ring = screen_.Add<ui::Image>("");
        // The fill is fully transparent and the outline carries the dark colour, so each ring is a
        // wide frame around an open middle. LayoutForWindow gives it its size and outline width.
        ring.color = glm::vec4(VIGNETTE_COLOR.r, VIGNETTE_COLOR.g, VIGNETTE_COLOR.b, 0.0f);
        ring.outlineColor = VIGNETTE_COLOR;
        ring.raycastTarget = false;
        ring.SetActive(false);
        vignette_[i] = &ring;
    }
    BuildHeader(page_);

    tileGrid_ = &screen_.Add<ui::Widget>("");
    tileGrid_->rect = ui::RectTransform::Stretched();
    for (int i = 0; i < LEVELS_PER_PAGE; ++i) {
        auto tile = std::make_unique<LevelTileView>(
            LevelTileView::Services{services.tweens, FontFor(services.fonts, FontId::LatinPlain),
                                    services.icons, page_ == Page::CreatedLevels},
            *tileGrid_, i, page_ == Page::FeaturedLevels);
        tile->onPressed = [this, i] {
            // A swipe ends with a release that can land on a tile; without this test, turning the
            // page would also load a level.
            if (swipedThisPress_ || leaving_) return;
            manager_->LoadLevel(i);
        };
        tile->onShare = [this, i] {
            if (shareTile && !leaving_) shareTile(i, time_);
        };
        tile->onDelete = [this, i] {
            // Remembers the slot while the popup asks; nothing is deleted until onAccept reads it.
            pendingDeletion_ = i;
            PopupPrompt::Show(*deletePuzzlePrompt_, 0);
        };
        // Stays hidden until RefreshTiles has filled it.
        tile->SetVisible(false);
        tiles_[static_cast<std::size_t>(i)] = std::move(tile);
    }
    BuildButtons(page_);
    BuildPopups(page_);

    manager_ = std::make_unique<LevelsSelectionManager>(std::move(core), runState,
                                                        standardLevelsInfos,
                                                        std::move(featuredLevelsInfo), *this,
                                                        LevelTileView::Colors());
    LayoutForWindow();
}

// Destroying the tiles first lets each one end its own tweens. The intro's fades hold bare widget
// pointers, so they are killed here too.
LevelsSelectionScreen::~LevelsSelectionScreen() {
    for (auto& tile : tiles_) tile.reset();
    services_.tweens.Kill(introTarget_);
}

LocalizedUIText& LevelsSelectionScreen::Localize(ui::Text& text, std::string key) {
    return texts_.Add(text, std::move(key));
}

const Font* LevelsSelectionScreen::KeyedFont() const {
    return texts_.KeyedFont();
}

void LevelsSelectionScreen::BuildHeader(Page page) {
    ui::Image& back = screen_.Add<ui::Image>("pageImageBack");
    back.color = PANEL_DARK;
    back.cornerRadius = 80.0f;
    back.raycastTarget = false;
    // Has no place or size yet; LayoutForWindow sets both, as they depend on the window's shape.
    pageImageBack_ = &back;

    ui::Widget& header = screen_.Add<ui::Widget>("pageImage");
    header.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -118.0f}, {1000.0f, 150.0f});
    // The title is a child of this plain widget, and the fades of the intro and outro work on the
    // parent's alpha.
    pageImage_ = &header;
    ui::Text& title = AddText(header, "pageTitleText", {0.5f, 0.5f}, {0.0f, 0.0f},
                              {1000.0f, 150.0f}, KeyedFont(), 96.0f);
    title.outline = ui::TextOutline{10.0f, TITLE_OUTLINE};
    title.shadow = ui::TextShadow{{0.0f, -10.0f}, {0.0f, 0.0f, 0.0f, 0.3f}, 0.0f};
    Localize(title, PageTitleKey(page));
    pageTitleText_ = &title;

    ui::Image& progress = screen_.Add<ui::Image>("progressPanel");
    progress.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -240.0f}, {300.0f, 92.0f});
    progress.color = {1.0f, 1.0f, 1.0f, 0.92f};
    progress.cornerRadius = 46.0f;
    progress.shadow = ui::ShadowStyle{{0.06f, 0.27f, 0.35f, 0.45f}, {0.0f, -8.0f}, 0.5f, 0.0f};
    progress.raycastTarget = false;
    progressPanel_ = &progress;
    // Page numbers are digits in every language, so they use a fixed font in place of the one for
    // localised texts.
    const Font* digits = FontFor(services_.fonts, FontId::LatinPlain);
    pageNumberText_ = &AddText(progress, "pageNumberText", {0.5f, 0.5f}, {-80.0f, 0.0f},
                               {120.0f, 80.0f}, digits, 60.0f);
    // The boxes are 120 wide and centred 80 from the middle, so their inner edges meet the 40-wide
    // slash at 20. Right alignment here and left alignment on the other side keep both numbers
    // against the slash, whether they have one digit or two.
    pageNumberText_->horizontal = HorizontalAlignment::Right;
    ui::Text& slash =
        AddText(progress, "", {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 80.0f}, digits, 56.0f);
    slash.text.assign(1, '/');
    pagesNumberText_ = &AddText(progress, "pagesNumberText", {0.5f, 0.5f}, {80.0f, 0.0f},
                                {120.0f, 80.0f}, digits, 60.0f);
    pagesNumberText_->horizontal = HorizontalAlignment::Left;
    for (ui::Text* text : {pageNumberText_, &slash, pagesNumberText_}) text->color = TEXT_DARK;
}

// Builds the arrows and the back button for each page, and the bottom and filter buttons only
// where the page has them. The slides are registered at the end, once it is known which buttons
// exist.
void LevelsSelectionScreen::BuildButtons(Page page) {
    const auto slide = [this](ui::Widget& widget, glm::vec2 offset, float delay) {
        slides_.Add(widget, offset, delay);
    };

    previousButton_ =
        &LippedButton(screen_, "previousButton", {0.5f, 0.5f}, {112.0f, 220.0f}, ARROW_COLOR);
    AddIcon(*previousButton_, "", services_.icons, art::IconId::Back, 76.0f, WHITE);
    previousButton_->onClick = [this] {
        // The buttons share one pulse target, so pressing a second one first finishes the pulse of
        // the first.
        PulseButton(*previousButton_, buttonPulseTarget_);
        manager_->ShowPreviousLevels();
    };
    nextButton_ = &LippedButton(screen_, "nextButton", {0.5f, 0.5f}, {112.0f, 220.0f}, ARROW_COLOR);
    AddIcon(*nextButton_, "", services_.icons, art::IconId::Next, 76.0f, WHITE);
    nextButton_->onClick = [this] {
        PulseButton(*nextButton_, buttonPulseTarget_);
        manager_->ShowNextLevels();
    };

    backButton_ = &LippedButton(screen_, "backButton", {0.0f, 0.0f}, {170.0f, 170.0f}, BACK_COLOR);
    backButton_->rect.anchoredPosition = {130.0f, 130.0f};
    AddIcon(*backButton_, "", services_.icons, art::IconId::Back, 96.0f, WHITE);
    backButton_->onClick = [this] {
        if (leaving_) return;
        PulseButton(*backButton_, buttonPulseTarget_);
        // Blocks a second press at once, without waiting for the manager to start the outro.
        backButton_->interactable = false;
        manager_->BackToMainMenu();
    };

    // On the remaining pages bottomButton_ stays null, which is why later code tests it.
    const bool hasBottom =
        page == Page::CreatedLevels || page == Page::ScannedLevels || page == Page::FeaturedLevels;
    const bool featured = page == Page::FeaturedLevels;
    if (hasBottom) {
        // The featured page has two buttons in the row. They are 330 wide with centres at -150 and
        // 210, which leaves 30 between them; a lone button stands in the middle.
        const glm::vec2 size = featured ? glm::vec2{330.0f, 160.0f} : glm::vec2{260.0f, 160.0f};
        bottomButton_ =
            &LippedButton(screen_, "bottomButton", {0.5f, 0.0f}, size, featured ? TEAL : GREEN);
        bottomButton_->rect.anchoredPosition = {featured ? -150.0f : 0.0f, 130.0f};
        if (featured) {
            ui::Widget& bars =
                AddIcon(*bottomButton_, "", services_.icons, art::IconId::Sort, 84.0f, WHITE);
            bars.rect.anchoredPosition.x = -100.0f;
            ui::Text& label = AddText(*bottomButton_, "sortButtonText", {0.5f, 0.5f}, {40.0f, 0.0f},
                                      {200.0f, 90.0f}, KeyedFont(), 62.0f);
            Localize(label, "Sort puzzles");
            sortActiveImage_ = &ActiveBadge(*bottomButton_, "sortActiveImage");
        } else {
            AddIcon(*bottomButton_, "", services_.icons,
                    page == Page::ScannedLevels ? art::IconId::Scan : art::IconId::Add, 96.0f,
                    WHITE);
        }
        // One callback serves all pages; what the button does on each is the manager's decision.
        bottomButton_->onClick = [this] {
            PulseButton(*bottomButton_, buttonPulseTarget_);
            manager_->BottomButtonClicked();
        };
    }
    if (featured) {
        filterButton_ =
            &LippedButton(screen_, "filterButton", {0.5f, 0.0f}, {330.0f, 160.0f}, TEAL);
        filterButton_->rect.anchoredPosition = {210.0f, 130.0f};
        ui::Widget& funnel =
            AddIcon(*filterButton_, "", services_.icons, art::IconId::Filter, 80.0f, WHITE);
        funnel.rect.anchoredPosition.x = -100.0f;
        ui::Text& label = AddText(*filterButton_, "filterButtonText", {0.5f, 0.5f}, {40.0f, 0.0f},
                                  {200.0f, 90.0f}, KeyedFont(), 62.0f);
        Localize(label, "Filter puzzles");
        filterActiveImage_ = &ActiveBadge(*filterButton_, "filterActiveImage");
        filterButton_->onClick = [this] {
            PulseButton(*filterButton_, buttonPulseTarget_);
            manager_->FilterButtonClicked();
        };
    }

    // The delays let the buttons arrive one after another, 0.15 apart. On the featured page the
    // filter button follows the bottom button at 0.6.
    slide(*previousButton_, {-SLIDE_SIDE, 0.0f}, 0.0f);
    slide(*nextButton_, {SLIDE_SIDE, 0.0f}, 0.15f);
    slide(*backButton_, {0.0f, -SLIDE_UP}, 0.3f);
    if (bottomButton_ != nullptr) slide(*bottomButton_, {0.0f, -SLIDE_UP}, 0.45f);
    if (filterButton_ != nullptr) {
        slide(*filterButton_, {0.0f, -SLIDE_UP}, bottomButton_ != nullptr ? 0.6f : 0.45f);
    }
}

void LevelsSelectionScreen::BuildPopups(Page page) {
    const PopupPrompt::Services popups{services_.ui, services_.tweens, services_.sounds,
                                       KeyedFont()};
    deletePuzzlePrompt_ =
        std::make_unique<PopupPrompt>(popups, "deletePuzzlePrompt", AppearFrom::Bottom, true);
    deletePuzzlePrompt_->popupPanelRectTransform.rect.sizeDelta = {820.0f, 560.0f};
    Localize(deletePuzzlePrompt_->promptText, "Delete Puzzle");
    deletePuzzlePrompt_->onAccept = [this] {
        // The slot is cleared on accept and on decline alike, so an old choice cannot be carried
        // into a later question.
        if (pendingDeletion_) manager_->LevelDeletionConfirmed(*pendingDeletion_);
        pendingDeletion_.reset();
    };
    deletePuzzlePrompt_->onDecline = [this] { pendingDeletion_.reset(); };

    // Only the featured list can be filtered and sorted. Elsewhere both popups and their toggles
    // and buttons stay null, and the functions that use them do nothing.
    if (page != Page::FeaturedLevels) return;
    BuildFilterPopup();
    BuildSortPopup();
}

// Changing a toggle alters only its looks; the manager hears of the choice when the popup is
// accepted and the toggles are read together.
void LevelsSelectionScreen::BuildFilterPopup() {
    const PopupPrompt::Services popups{services_.ui, services_.tweens, services_.sounds,
                                       KeyedFont()};
    filterPuzzlesPrompt_ =
        std::make_unique<PopupPrompt>(popups, "filterPuzzlesPrompt", AppearFrom::Bottom, true);
    PopupPrompt& popup = *filterPuzzlesPrompt_;
    ui::Image& panel = popup.popupPanelRectTransform;
    panel.rect.sizeDelta = {1000.0f, 600.0f};
    popup.promptText.rect =
        ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -100.0f}, {860.0f, 130.0f});
    Localize(popup.promptText, "Filter puzzles");
    popup.onAccept = [this] { manager_->OnValidateFilters(ReadFilterToggles()); };

    struct Entry {
        const char* name;
        art::IconId icon;
    };
    // The order is fixed by ReadFilterToggles and SetFilterToggles, which address the toggles by
    // index: jump 0, teleport 1, falling wood 2, rewind 3, cleared 4. A new entry has to be added
    // in all three places.
    const Entry entries[5] = {{"jumpToggleFilter", art::IconId::PickJump},
                              {"teleportToggleFilter", art::IconId::MarkTeleporter},
                              {"fallingWoodToggleFilter", art::IconId::ToolWooden},
                              {"rewindToggleFilter", art::IconId::PickRewind},
                              {"clearedOkToggleFilter", art::IconId::Cleared}};
    for (std::size_t i = 0; i < filterToggles_.size(); ++i) {
        // Spreads the five around the middle at -372, -186, 0, 186 and 372; at 166 wide they stand
        // 20 apart.
        const float x = (static_cast<float>(i) - 2.0f) * 186.0f;
        ui::Toggle& toggle = panel.Add<ui::Toggle>(entries[i].name);
        toggle.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {x, -20.0f}, {166.0f, 166.0f});
        toggle.cornerRadius = 40.0f;
        toggle.outlineWidth = 7.0f;
        toggle.outlineColor = WHITE;
        toggle.shadow = ui::ShadowStyle{{0.0f, 0.0f, 0.0f, 0.22f}, {0.0f, -8.0f}, 0.5f, 0.0f};
        ui::Image& image = AddIcon(toggle, std::string(entries[i].name) + "Image", services_.icons,
                                   entries[i].icon, 116.0f, WHITE);
        // The toggle's check mark sits on its corner; the cross shows when it is off.
        ui::Image& check = icons::AddDisc(toggle, "", {0.0f, 0.0f}, 56.0f, GREEN);
        check.rect.anchorMin = check.rect.anchorMax = {1.0f, 1.0f};
        check.rect.anchoredPosition = {-10.0f, -10.0f};
        check.outlineWidth = 6.0f;
        check.outlineColor = WHITE;
        AddIcon(check, "", services_.icons, art::IconId::Accept, 36.0f, WHITE);
        // The toggle gets the check mark as its graphic, while the cross is switched by hand in
        // UpdateFilterImages.
        toggle.graphic = check.handle();
        ui::Image& cross = icons::AddDisc(toggle, "", {0.0f, 0.0f}, 56.0f, BACK_COLOR);
        cross.rect.anchorMin = cross.rect.anchorMax = {1.0f, 1.0f};
        cross.rect.anchoredPosition = {-10.0f, -10.0f};
        cross.outlineWidth = 6.0f;
        cross.outlineColor = WHITE;
        AddIcon(cross, "", services_.icons, art::IconId::Close, 32.0f, WHITE);
        // The new value is ignored because UpdateFilterImages reads the state from the toggles
        // themselves.
        toggle.onValueChanged = [this](bool) { UpdateFilterImages(true); };
        toggle.SetIsOn(true, false);
        filterToggles_[i] = {&toggle, &image, &cross};
    }
    // Sets the first look once all five entries are recorded, without the sound, since nobody has
    // pressed anything.
    UpdateFilterImages(false);
}

// Unlike the filter popup, this one has no accept callback: each button hands its order to the
// manager directly.
void LevelsSelectionScreen::BuildSortPopup() {
    const PopupPrompt::Services popups{services_.ui, services_.tweens, services_.sounds,
                                       KeyedFont()};
    sortPuzzlesPrompt_ =
        std::make_unique<PopupPrompt>(popups, "sortPuzzlesPrompt", AppearFrom::Bottom, false);
    PopupPrompt& popup = *sortPuzzlesPrompt_;
    ui::Image& panel = popup.popupPanelRectTransform;
    panel.rect.sizeDelta = {920.0f, 1240.0f};
    popup.promptText.rect =
        ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 130.0f});
    Localize(popup.promptText, "Sort puzzles");

    struct Entry {
        const char* button;
        const char* text;
        const char* key;
        std::function<void()> action;
    };
    // The position in this table is also the index HighlightSortText compares with SortType, so
    // both orders must agree. The first three are the ones SetDatabaseSortsEnabled can switch off.
    const Entry entries[5] = {
        {"topRatedButton", "topRatedText", "Top rated",
         [this] { manager_->TopRatedButtonClicked(); }},
        {"mostSolvedButton", "mostSolvedText", "Most solved",
         [this] { manager_->MostSolvedButtonClicked(); }},
        {"lessSolvedButton", "lessSolvedText", "Less solved",
         [this] { manager_->LessSolvedButtonClicked(); }},
        {"randomButton", "randomText", "Random", [this] { manager_->RandomButtonClicked(); }},
        {"allPuzzlesButton", "allPuzzlesText", "All puzzles",
         [this] { manager_->AllPuzzlesButtonClicked(); }},
    };
    for (std::size_t i = 0; i < sortButtons_.size(); ++i) {
        ui::Button& button =
            LippedButton(panel, entries[i].button, {0.5f, 1.0f}, {720.0f, 140.0f}, TEAL);
        // Puts the rows at -300, -472, -644, -816 and -988 from the panel's top; buttons 140 high
        // leave 32 between rows.
        button.rect.anchoredPosition = {0.0f, -300.0f - 172.0f * static_cast<float>(i)};
        button.outlineWidth = 7.0f;
        // Copies the function out of the local table, so the button still has it after this method
        // returns.
        button.onClick = entries[i].action;
        ui::Text& text = AddText(button, entries[i].text, {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {640.0f, 110.0f}, KeyedFont(), 64.0f);
        Localize(text, entries[i].key);
        text.color = WHITE;
        sortButtons_[i] = &button;
        sortTexts_[i] = &text;
    }
    // The all-puzzles text's own colour is the highlight of the order in force.
    sortTexts_[static_cast<std::size_t>(SortType::None)]->color = SORT_HIGHLIGHT;
    // Read back from the text so that HighlightSortText can give the same colour to whichever
    // order is in force.
    sortHighlightColor_ = sortTexts_[static_cast<std::size_t>(SortType::None)]->color;
}

// Works only when the window changes between landscape and portrait, and returns true only then,
// so it is cheap to call each frame. A square window counts as portrait.
bool LevelsSelectionScreen::LayoutForWindow() {
    // Brings the sizes up to date first, as the test below reads the size of screen_.
    services_.ui.Layout();
    const glm::vec2 size = screen_.size();
    const bool landscape = size.x > size.y;
    // landscape_ is empty before the first call, and an empty optional equals neither true nor
    // false, so that call goes on to lay everything out.
    if (landscape_ == landscape) return false;
    // Buttons still sliding in are put at their place for the old shape first.
    if (landscape_) {
        slides_.Finish(services_.tweens);
    }
    landscape_ = landscape;

    const int columns = landscape ? 3 : 2;
    const float scale = landscape ? 1.3f : 1.0f;
    const glm::vec2 step = landscape ? glm::vec2{600.0f, 600.0f} : glm::vec2{440.0f, 450.0f};
    // Whole-number division: LEVELS_PER_PAGE has to be divisible by both 3 and 2, or the leftover
    // tiles land in a row that the centring does not count.
    const int rows = LEVELS_PER_PAGE / columns;
    for (int i = 0; i < LEVELS_PER_PAGE; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        // Centres the grid on (0, GRID_CENTRE_Y) with row 0 at the top. Three columns in landscape
        // stand at -600, 0 and 600, two in portrait at -220 and 220. If there are two rows in
        // landscape, they lie 300 above and below -50, at 250 and -350.
        const glm::vec2 at{
            (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * step.x,
            GRID_CENTRE_Y +
                (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * step.y};
        // Goes through SetRest so that a shaking tile goes on shaking around its new place. In
        // landscape the 400-wide tile grows to 520, inside the step of 600.
        tiles_[static_cast<std::size_t>(i)]->SetRest(at, scale);
    }
    // A plate behind the list's name and page count; the tiles stand on the open water.
    pageImageBack_->rect = ui::RectTransform::Anchored(
        {0.5f, 1.0f}, {0.0f, -172.0f},
        landscape ? glm::vec2{1500.0f, 300.0f} : glm::vec2{1040.0f, 300.0f});
    const float arrowX = landscape ? 1010.0f : 484.0f;
    previousButton_->rect.anchoredPosition = {-arrowX, GRID_CENTRE_Y};
    nextButton_->rect.anchoredPosition = {arrowX, GRID_CENTRE_Y};
    previousButton_->rect.sizeDelta =
        landscape ? glm::vec2{150.0f, 280.0f} : glm::vec2{96.0f, 220.0f};
    nextButton_->rect.sizeDelta = previousButton_->rect.sizeDelta;

    // The vignette's rings cover the whole screen even at their smallest.
    const float halfDiagonal = 0.5f * std::hypot(size.x, size.y);
    // Dividing by the start scale makes up for the shrinking. For a screen of 1920 by 1080 the
    // half diagonal is about 1101, so outer is about 6058, and at scale 0.2 the ring still reaches
    // 1212, past the corners.
    const float outer = halfDiagonal * 1.1f / VIGNETTE_START_SCALE;
    for (std::size_t i = 0; i < vignette_.size(); ++i) {
        const float hole = halfDiagonal * (0.86f + 0.08f * static_cast<float>(i));
        ui::Image& ring = *vignette_[i];
        ring.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(2 * outer));
        ring.cornerRadius = outer;
        // The outline fills the disc from its rim inwards and stops at the hole. Each ring's hole
        // is 8% of the half diagonal wider than the last, so the overlapping edges darken in
        // steps.
        ring.outlineWidth = outer - hole;
    }
    return true;
}

// The intro comes first, so the header and page count are already in their hidden starting state
// when the manager begins to fill the page.
void LevelsSelectionScreen::Start() {
    PlayIntro();
    manager_->Start();
}

void LevelsSelectionScreen::PlayIntro() {
    TweenEngine& tweens = services_.tweens;
    for (std::size_t i = 0; i < vignette_.size(); ++i) {
        ui::Image& ring = *vignette_[i];
        ring.SetActive(true);
        // Set at once because the tween waits out VIGNETTE_DELAY; until it starts, the small
        // opening has to be there already.
        ring.rect.localScale = glm::vec3(VIGNETTE_START_SCALE, VIGNETTE_START_SCALE, 1.0f);
        // Gives 0.25, about 0.33 and 0.5 seconds, so the rings open at different speeds. The array
        // has three entries and is indexed by ring, so more rings need more durations.
        const float durations[3] = {0.5f * INTRO_BASE, INTRO_BASE / 1.5f, INTRO_BASE};
        // The steps look the widget up through its handle, so one that runs after the ring is gone
        // does nothing.
        ui::WidgetHandle handle = ring.handle();
        TweenHandle grow = tweens
                               .To<glm::vec3>(
                                   vignetteTarget_,
                                   [handle] {
                                       ui::Widget* w = handle.get();
                                       return w != nullptr ? w->rect.localScale : glm::vec3(1.0f);
                                   },
                                   [handle](glm::vec3 s) {
                                       if (ui::Widget* w = handle.get()) w->rect.localScale = s;
                                   },
                                   glm::vec3(1.0f), durations[i])
                               .SetDelay(VIGNETTE_DELAY)
                               .SetEase(Ease::OutSine);
        // Once open the rings sit outside the screen; drawing them would only cost time.
        if (i + 1 == vignette_.size()) {
            grow.OnComplete([this] {
                for (ui::Image* r : vignette_) r->SetActive(false);
            });
        }
    }

    // Fades the plate in over 1 second and the title over 1.25, from an alpha of zero set here.
    for (auto [widget, duration] : {std::pair<ui::Widget*, float>{pageImageBack_, 2 * INTRO_BASE},
                                    {pageImage_, 2.5f * INTRO_BASE}}) {
        widget->alpha = 0.0f;
        tweens
            .To<float>(
                introTarget_, [widget] { return widget->alpha; },
                [widget](float a) { widget->alpha = a; }, 1.0f, duration)
            .SetEase(Ease::OutSine);
    }
    slides_.SlideIn(tweens, INTRO_BASE, Ease::OutSine);
    // Starts at nothing and grows to full size in half a second.
    progressPanel_->rect.localScale = glm::vec3(0.0f);
    ui::Widget* progress = progressPanel_;
    tweens
        .To<glm::vec3>(
            introTarget_, [progress] { return progress->rect.localScale; },
            [progress](glm::vec3 s) { progress->rect.localScale = s; }, glm::vec3(1.0f), INTRO_BASE)
        .SetEase(Ease::OutSine);
}

// time_ is the sum of the frame times and the one clock that swipes, tile fills, sharing and cloud
// values are measured by.
void LevelsSelectionScreen::Update(float dt) {
    time_ += dt;

    LayoutForWindow();
    if (pointerHeld_) {
        const int page = manager_->currentPageNumber();
        manager_->PointerHeld(pointerX_, time_, services_.ui.windowSize().x);
        // A page number that differs after PointerHeld means this press turned the page. The flag
        // then holds until the next press, even if later frames change nothing.
        swipedThisPress_ = swipedThisPress_ || page != manager_->currentPageNumber();
    }
    const std::array<Color, 5>& stars = StarColors();
    // The manager decides when a slot's values are due and calls back with them; the tile does the
    // drawing.
    manager_->UpdateCloudValues(
        time_, [this, &stars](int slot, const CloudValue& v) { tile(slot).ShowRating(v, stars); },
        [this, &stars](int slot, const CloudValue& v) { tile(slot).ShowSolvedRatio(v, stars); });
}

// Only records the pointer; whether its movement is a swipe is worked out in Update, once per
// frame with the latest position.
void LevelsSelectionScreen::ObservePointer(const PointerEvent& event) {
    if (event.id != MOUSE_POINTER_ID && pointerHeld_ && event.phase != PointerPhase::Up) return;
    switch (event.phase) {
        case PointerPhase::Down:
            // A press that begins while a popup is open is not followed, so dragging on the popup
            // cannot turn the page behind it.
            pointerHeld_ = !PopupPrompt::IsPopupVisible;
            swipedThisPress_ = false;
            pointerX_ = event.x;
            if (pointerHeld_) manager_->PointerDown(event.x, time_);
            break;
        case PointerPhase::Move:
            pointerX_ = event.x;
            break;
        case PointerPhase::Up:
            // swipedThisPress_ is left alone here, because the tile's onPressed belongs to this
            // same release and still has to read it. The next press clears it.
            pointerHeld_ = false;
            break;
    }
}

// An open popup takes the key first, and the key is used up even if none of this screen's popups
// can be declined at that moment. Otherwise one press could close a popup and leave the page as
// well.
void LevelsSelectionScreen::BackKeyPressed() {
    if (PopupPrompt::IsPopupVisible) {
        for (PopupPrompt* popup :
             {deletePuzzlePrompt_.get(), filterPuzzlesPrompt_.get(), sortPuzzlesPrompt_.get()}) {
            // Popups can be null on this page, closed, or not taking input at the moment; only one
            // that is open and can be declined gets the call, as if its own button had been
            // pressed.
            if (popup != nullptr && popup->canvas.activeSelf() &&
                popup->declineImage.EffectiveInteractable()) {
                popup->OnDeclineButtonPressed();
            }
        }
        return;
    }
    // Runs the button's own callback, so the key leaves the page by the same path as a press and
    // only when the button could be pressed.
    if (backButton_->pressable() && !leaving_) backButton_->onClick();
}

// Finishes a pulse still running before starting the next, so quick presses begin from the
// button's resting size and do not build up.
void LevelsSelectionScreen::PulseButton(ui::Button& button, TweenTarget& target) {
    services_.tweens.Kill(target, true);
    MotionUtils::TweenScaleAndBack(services_.tweens, target, button, 1.0f, true);
}

// The new number is written in the callback given to the flip, so the old one stays readable as
// the text starts to turn. The callback holds the text by reference, so the text must outlive the
// flip.
void LevelsSelectionScreen::FlipText(ui::Text& text, TweenTarget& target, float angle, int value) {
    services_.tweens.Kill(target, true);
    MotionUtils::Flip(services_.tweens, target, text, angle, TEXT_FLIP_DURATION,
                      [&text, value] { text.text = std::to_string(value); });
}

// Writes both numbers at once with no animation; the two methods below are the animated way.
void LevelsSelectionScreen::ShowPageTexts(int pageNumberText, int pagesNumberText) {
    pageNumberText_->text = std::to_string(pageNumberText);
    pagesNumberText_->text = std::to_string(pagesNumberText);
}

// Page number and page count have separate targets, so both can turn at the same time without
// ending each other.
void LevelsSelectionScreen::FlipPageText(float angle, int value) {
    FlipText(*pageNumberText_, pageTextTarget_, angle, value);
}

void LevelsSelectionScreen::FlipPagesNumberText(float angle, int value) {
    FlipText(*pagesNumberText_, pagesNumberTextTarget_, angle, value);
}

// Turns each tile to its new level. On the first showing there is nothing to turn away, so the
// tile is filled at once and opens from edge-on; later the flip calls the fill itself, and the old
// level shows until then.
void LevelsSelectionScreen::RefreshTiles(const PageRefresh& refresh) {
    TweenEngine& tweens = services_.tweens;
    for (int i = 0; i < LEVELS_PER_PAGE; ++i) {
        const PageRefresh::Tile& t = refresh.tiles[static_cast<std::size_t>(i)];
        LevelTileView& view = tile(i);
        // Copies the invisible flag, because a flip can run this after the caller's refresh is
        // gone. The level itself is asked for when the fill runs, so it is up to date at that
        // moment.
        const auto fill = [this, i, invisible = t.invisible] {
            LevelTileView& v = tile(i);
            // An empty result leaves the tile's drawing untouched, but its visibility is still set
            // below.
            if (const auto update = manager_->RefreshLevelPreviewPanel(i, time_)) v.Apply(*update);
            v.SetVisible(!invisible);
        };
        // Completes a flip still under way, so quick page turns do not leave a tile stuck at an
        // angle or two tweens driving one rotation.
        tweens.Kill(view.transformTarget(), true);
        const auto duration = static_cast<float>(refresh.flipDuration);
        if (refresh.firstTime) {
            fill();
            ui::Widget& root = view.root();
            // Applied before the delayed tween starts, so the tile waits out its delay edge-on and
            // does not flash up facing the player.
            root.rect.localEulerAngles = {0.0f, t.edgeOnAngle, 0.0f};
            tweens
                .Rotate(
                    view.transformTarget(), [&root] { return root.rect.localEulerAngles; },
                    [&root](glm::vec3 e) { root.rect.localEulerAngles = e; }, glm::vec3(0.0f),
                    duration)
                .SetDelay(static_cast<float>(t.delay));
        } else {
            MotionUtils::Flip(tweens, view.transformTarget(), view.root(), t.edgeOnAngle, duration,
                              fill, {}, static_cast<float>(t.delay));
        }
    }
}

void LevelsSelectionScreen::PlaySound(UiSound sound, double delay) {
    PlayUiSound(services_.sounds, services_.scheduler, sound, delay);
}

// Once the screen is leaving, a call with true no longer brings these buttons back. The tiles get
// the flag as it is, and their press and share callbacks test leaving_ themselves.
void LevelsSelectionScreen::ActivateUiButtons(bool activate) {
    for (auto& t : tiles_) t->SetButtonsActive(activate);
    for (ui::Button* button :
         {backButton_, previousButton_, nextButton_, bottomButton_, filterButton_}) {
        if (button != nullptr) button->interactable = activate && !leaving_;
    }
}

void LevelsSelectionScreen::PlayOutro(std::optional<int> keptSlot) {
    // Set before the buttons are switched, so that nothing called from here on can turn them on
    // again.
    leaving_ = true;
    TweenEngine& tweens = services_.tweens;
    ActivateUiButtons(false);

    // The vignette closes again around the screen's middle.
    const float durations[3] = {0.5f * INTRO_BASE, INTRO_BASE / 1.5f, INTRO_BASE};
    // Ends an intro still opening, together with its completion callback, which would otherwise
    // hide the rings while they close. The new tweens start from whatever scale the rings have
    // reached.
    tweens.Kill(vignetteTarget_);
    for (std::size_t i = 0; i < vignette_.size(); ++i) {
        ui::Image* ring = vignette_[i];
        ring->SetActive(true);
        tweens
            .To<glm::vec3>(
                vignetteTarget_, [ring] { return ring->rect.localScale; },
                [ring](glm::vec3 s) { ring->rect.localScale = s; },
                glm::vec3(VIGNETTE_START_SCALE, VIGNETTE_START_SCALE, 1.0f), durations[i])
            .SetEase(Ease::InSine);
    }

    for (int i = 0; i < LEVELS_PER_PAGE; ++i) {
        LevelTileView& view = tile(i);
        tweens.Kill(view.transformTarget(), true);
        ui::Widget& root = view.root();
        // The kept tile stays facing the player and pulses while the others turn away. With no
        // slot given the comparison is false for each tile, so all of them turn.
        if (keptSlot == i) {
            view.StopPlayMe();
            // Pulses around the tile's present scale, which is 1.3 in landscape, so it does not
            // jump to 1.
            MotionUtils::TweenScaleAndBack(tweens, view.transformTarget(), root,
                                           root.rect.localScale.x, true);
            continue;
        }
        // Stops each tile within 3.5 degrees of edge-on, even slots just short of 90 and odd ones
        // just past it. It takes half the flip's duration, as this is only the turning-away half
        // of a flip.
        tweens.Rotate(
            view.transformTarget(), [&root] { return root.rect.localEulerAngles; },
            [&root](glm::vec3 e) { root.rect.localEulerAngles = e; },
            {0.0f, i % 2 == 0 ? 86.5f : 93.5f, 0.0f},
            static_cast<float>(LEVELS_FLIP_DURATION) * 0.5f);
    }
    for (ui::Widget* widget : {static_cast<ui::Widget*>(pageImageBack_), pageImage_}) {
        tweens.Kill(introTarget_);
        tweens
            .To<float>(
                introTarget_, [widget] { return widget->alpha; },
                [widget](float a) { widget->alpha = a; }, 0.0f, INTRO_BASE)
            .SetEase(Ease::InSine);
    }
    slides_.SlideOut(tweens, INTRO_BASE, Ease::InSine);
}

// Forwards the manager's request to whoever set the callback of the same name; with none set,
// nothing happens.
void LevelsSelectionScreen::OpenQrPicker() {
    if (openQrPicker) openQrPicker();
}

// The badges exist on the featured page only, so elsewhere both calls are skipped.
void LevelsSelectionScreen::SetActiveBadges(bool sortActive, bool filterActive) {
    if (sortActiveImage_ != nullptr) sortActiveImage_->SetActive(sortActive);
    if (filterActiveImage_ != nullptr) filterActiveImage_->SetActive(filterActive);
}

// Recolours all the texts each time, so the previous order loses its highlight without having to
// be remembered.
void LevelsSelectionScreen::HighlightSortText(SortType sortType) {
    for (std::size_t i = 0; i < sortTexts_.size(); ++i) {
        if (sortTexts_[i] == nullptr) continue;
        sortTexts_[i]->color =
            i == static_cast<std::size_t>(sortType) ? sortHighlightColor_ : WHITE;
    }
}

void LevelsSelectionScreen::SetDatabaseSortsEnabled(bool enabled) {
    // Covers top rated, most solved and less solved, the first three rows of the popup. Random and
    // all puzzles stay available.
    for (std::size_t i = 0; i < 3; ++i) {
        if (sortButtons_[i] == nullptr) continue;
        sortButtons_[i]->interactable = enabled;
        sortButtons_[i]->alpha = enabled ? 1.0f : 0.45f;
    }
}

// The first toggle stands for all five, as BuildFilterPopup fills either all of them or none. The
// looks are refreshed once after the loop, without the button sound.
void LevelsSelectionScreen::SetFilterToggles(const FilterToggles& toggles) {
    if (filterToggles_[0].toggle == nullptr) return;
    const bool on[5] = {toggles.jump, toggles.teleport, toggles.fallingWood, toggles.rewind,
                        toggles.clearedOk};
    for (std::size_t i = 0; i < filterToggles_.size(); ++i) {
        filterToggles_[i].toggle->SetIsOn(on[i], false);
    }
    UpdateFilterImages(false);
}

// On a page without the filter popup this returns a default-constructed FilterToggles.
FilterToggles LevelsSelectionScreen::ReadFilterToggles() const {
    FilterToggles toggles;
    if (filterToggles_[0].toggle == nullptr) return toggles;
    toggles.jump = filterToggles_[0].toggle->isOn();
    toggles.teleport = filterToggles_[1].toggle->isOn();
    toggles.fallingWood = filterToggles_[2].toggle->isOn();
    toggles.rewind = filterToggles_[3].toggle->isOn();
    toggles.clearedOk = filterToggles_[4].toggle->isOn();
    return toggles;
}

// Redraws all five from their present state, so it does not matter which one changed. An off
// toggle turns grey, its picture fades to 0.55 and its cross appears; the sound is kept for
// changes made by the player.
void LevelsSelectionScreen::UpdateFilterImages(bool playSound) {
    for (const FilterToggle& t : filterToggles_) {
        if (t.toggle == nullptr) continue;
        const bool on = t.toggle->isOn();
        t.toggle->color = on ? FILTER_ON_COLOR : FILTER_OFF_COLOR;
        t.toggle->bottomColor = Darker(t.toggle->color, 0.86f);
        t.image->alpha = on ? 1.0f : 0.55f;
        t.offMark->SetActive(!on);
    }
    if (playSound) services_.sounds.PlayButtonSound();
}

// Ignored where the popup was not built, so the manager can ask without knowing the page's
// widgets.
void LevelsSelectionScreen::ShowFilterPopup() {
    if (filterPuzzlesPrompt_) PopupPrompt::Show(*filterPuzzlesPrompt_, 0);
}

void LevelsSelectionScreen::ShowSortPopup() {
    if (sortPuzzlesPrompt_) PopupPrompt::Show(*sortPuzzlesPrompt_, 0);
}

// Hides the popup only while its canvas is active, so a call with the popup already closed does
// not run its hiding a second time.
void LevelsSelectionScreen::HideSortPopup() {
    if (sortPuzzlesPrompt_ && sortPuzzlesPrompt_->canvas.activeSelf()) sortPuzzlesPrompt_->Hide();
}

}  // namespace vexlo
