/*
 * Presents the main menu as a 3D scene with flat widgets over it and turns input into manager
 * calls. Signs and titles stand in the scenery; each has a scale that tweens drive, and
 * PlaceProxies projects them at every Update so that a flat proxy covers each one in view. Sign
 * presses arrive through OnWorldPointer, while the corner buttons and popups have click handlers
 * of their own. Signs and corner buttons both check buttonsActivated_ and manager_ before they
 * act. Sign and title faces are painted images, so a language change has to repaint them.
 */
#include "game/ui/menu/main_menu_display.hpp"

#include <algorithm>
#include <limits>

#include "engine/ui/canvas.hpp"
#include "game/art/text_picture.hpp"
#include "game/ui/fonts.hpp"
#include "game/ui/icon_shapes.hpp"
#include "game/ui/menu/motion_utils.hpp"
#include "game/ui/ui_colors.hpp"
#include "game/ui/ui_sounds.hpp"

namespace vexlo {

namespace {

using T = MenuIntroTiming;

constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec4 TEXT_DARK{0.22f, 0.25f, 0.36f, 1.0f};
constexpr glm::vec4 TEAL{0.18f, 0.6f, 0.7f, 1.0f};
constexpr glm::vec4 GREEN{0.46f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 WOOD{0.98f, 0.82f, 0.52f, 1.0f};
constexpr glm::vec4 WOOD_LIP{0.55f, 0.35f, 0.18f, 1.0f};
constexpr glm::vec4 LABEL_BROWN{0.36f, 0.21f, 0.1f, 1.0f};
constexpr glm::vec4 BADGE_RED{0.94f, 0.3f, 0.36f, 1.0f};
constexpr glm::vec4 ROW_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 ROW_LIP{0.78f, 0.74f, 0.68f, 1.0f};

// The window rectangle around the world points, none when any lies behind the camera.
std::optional<ui::Rect> ProjectedRect(const PerspectiveCamera& camera, const glm::vec3* points,
                                      std::size_t count, glm::vec2 window) {
    // The reversed extremes let the first point set all four edges, so at least one point is
    // needed for a real rectangle.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 v = camera.WorldToViewportPoint(points[i]);
        // A point at or before the near plane has no usable place in the window, so one such
        // corner drops the whole rectangle and the caller hides the proxy.
        if (v.z <= camera.nearPlane) return std::nullopt;
        const float x = v.x * window.x;
        // Viewport y grows upward and window y downward: in a window 1000 high, a v.y of 0.75
        // becomes 250.
        const float y = (1.0f - v.y) * window.y;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return ui::Rect{minX, minY, maxX - minX, maxY - minY};
}

// A rectangle partly outside the window still counts; only an empty overlap means off screen.
bool OnScreen(const ui::Rect& rect, glm::vec2 window) {
    return !rect.Intersect({0.0f, 0.0f, window.x, window.y}).empty();
}

}  // namespace

// Sets the scenery's signs and titles to scale zero, where they stay until PopInSigns and
// ShowScreenTitle raise them. The world texts are painted last because they need the scenery and
// the keys filled in above. screen_ is added to the root inside services_, and members initialise
// in declaration order, so services_ has to be declared first.
MainMenuDisplay::MainMenuDisplay(MainMenuDisplayServices services)
    : services_(std::move(services)), screen_(services_.root.Add<ui::Widget>("")) {
    screen_.rect = ui::RectTransform::Stretched();
    // Art is optional. Without it scenery_ stays empty, which is why its uses below are guarded,
    // and the proxies are then never shown.
    if (services_.art != nullptr) scenery_ = art::MainMenuScenery::Create(*services_.art);

    struct SignEntry {
        MenuSign sign;
        const char* key;
        const char* name;
    };
    // Matched to signs_ by index, so both must keep the same length. A null key marks a sign that
    // shows an arrow instead of words.
    const SignEntry signs[8] = {
        {MenuSign::Play, "Start Menu - Play", "playButton"},
        {MenuSign::StandardPuzzles, "Start Menu - Standard Puzzles", "standardPuzzlesButton"},
        {MenuSign::FeaturedPuzzles, "Start Menu - Featured Puzzles", "featuredPuzzlesButton"},
        {MenuSign::BackFromPlay, nullptr, "backFromPlayButton"},
        {MenuSign::Create, "Start Menu - Create", "createButton"},
        {MenuSign::MyPuzzles, "Start Menu - My Puzzles", "myPuzzlesButton"},
        {MenuSign::ImportedPuzzles, "Start Menu - Imported Puzzles", "importedPuzzlesButton"},
        {MenuSign::BackFromCreate, nullptr, "backFromCreateButton"},
    };
    for (std::size_t i = 0; i < signs_.size(); ++i) {
        Sign& sign = signs_[i];
        sign.sign = signs[i].sign;
        sign.key = signs[i].key;
        sign.proxy = &screen_.Add<WorldProxy>(signs[i].name);
        // The key is copied but looked up at each call, so the text follows the current language.
        // A sign without a key gives an empty string.
        sign.proxy->text = [this, key = sign.key] {
            return key != nullptr ? services_.localization.GetLocalizedText(key) : std::string();
        };
        // Refers to the element inside signs_, which must therefore not move while the proxy
        // exists. A sign at scale zero is not there for the player, so it refuses presses even
        // while the buttons are activated.
        sign.proxy->canPress = [this, &sign] { return buttonsActivated_ && sign.scale > 0.0f; };
        if (scenery_) scenery_->SetSignScale(sign.sign, 0.0f);
    }
    const std::pair<MainMenuScreen, const char*> titles[3] = {
        {MainMenuScreen::Main, "Start Menu - Title"},
        {MainMenuScreen::Play, "Start Menu - Play"},
        {MainMenuScreen::Create, "Start Menu - Create"}};
    const char* titleNames[3] = {"vexloTitle", "playTitle", "createTitle"};
    // titles and titleNames are read by the same index and must stay in the same order. The Play
    // and Create titles share their keys with the signs of those names.
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        Title& title = titles_[i];
        title.screen = titles[i].first;
        title.key = titles[i].second;
        title.proxy = &screen_.Add<WorldProxy>(titleNames[i]);
        title.proxy->text = [this, key = title.key] {
            return services_.localization.GetLocalizedText(key);
        };
        if (scenery_) scenery_->SetTitleScale(title.screen, 0.0f);
    }

    BuildCornerButtons();
    BuildSettings();
    PaintWorldTexts();
    // Texts added through Localize refresh themselves, but the painted faces are plain pixels and
    // have to be painted again.
    languageChanged_ = services_.localization.OnLanguageChanged([this] { PaintWorldTexts(); });
}

// The camera, sign and title tweens read and write members of this object through captured
// pointers, so they are stopped before those members go away.
MainMenuDisplay::~MainMenuDisplay() {
    services_.tweens.Kill(cameraTarget_);
    for (Sign& sign : signs_) services_.tweens.Kill(sign.target);
    for (Title& title : titles_) services_.tweens.Kill(title.target);
}

LocalizedUIText& MainMenuDisplay::Localize(ui::Text& text, std::string key) {
    return texts_.Add(text, std::move(key));
}

const Font* MainMenuDisplay::KeyedFont() const {
    return texts_.KeyedFont();
}

void MainMenuDisplay::BuildCornerButtons() {
    ui::Button& gear = screen_.Add<ui::Button>("settingsSpriteRectTransform");
    gear.rect = ui::RectTransform::Anchored({1.0f, 1.0f}, {-120.0f, -120.0f}, {170.0f, 170.0f});
    gear.color = TEAL;
    gear.bottomColor = Darker(TEAL, 0.86f);
    gear.cornerRadius = 85.0f;
    gear.outlineWidth = 9.0f;
    gear.outlineColor = WHITE;
    gear.shadow = ui::ShadowStyle{Darker(TEAL, 0.5f), {0.0f, -12.0f}, 0.5f, 0.0f};
    AddIcon(gear, "", services_.icons, art::IconId::Settings, 110.0f, WHITE);
    gear.onClick = [this] {
        // Both conditions are tested at the press, not when the button is built, because the flag
        // and the manager can change in between.
        if (buttonsActivated_ && manager_ != nullptr) manager_->SettingsButton();
    };
    settingsButton_ = &gear;
    // Kept as the rest place because the slides in and out move anchoredPosition itself; without
    // it SlideInCornerButtons would not know where to end.
    settingsRest_ = gear.rect.anchoredPosition;

    ui::Button& tobble = screen_.Add<ui::Button>("myTobbleRectTransform");
    tobble.rect = ui::RectTransform::Anchored({1.0f, 0.0f}, {-250.0f, 130.0f}, {420.0f, 160.0f});
    tobble.color = WOOD;
    tobble.bottomColor = Darker(WOOD, 0.88f);
    tobble.cornerRadius = 80.0f;
    tobble.outlineWidth = 9.0f;
    tobble.outlineColor = {1.0f, 0.95f, 0.85f, 1.0f};
    tobble.shadow = ui::ShadowStyle{WOOD_LIP, {0.0f, -12.0f}, 0.5f, 0.0f};
    ui::Text& label = tobble.Add<ui::Text>("myTobbleText");
    label.rect = ui::RectTransform::Stretched(26.0f);
    label.font = KeyedFont();
    label.FitOnOneLine(66.0f, 28.0f);
    label.color = LABEL_BROWN;
    Localize(label, "My Tobble");
    tobble.onClick = [this] {
        if (buttonsActivated_ && manager_ != nullptr) manager_->ShopButtonClicked();
    };
    myTobbleButton_ = &tobble;
    myTobbleRest_ = tobble.rect.anchoredPosition;

    // It sits on the sign's corner and leans out past it, clear of the sign's text.
    ui::Image& badge = screen_.Add<ui::Image>("newFeaturedPuzzles");
    badge.rect =
        ui::RectTransform::Anchored({0.0f, 0.0f}, {0.0f, 0.0f}, {190.0f, 90.0f}, {0.3f, 0.15f});
    badge.color = BADGE_RED;
    badge.bottomColor = Darker(BADGE_RED, 0.85f);
    badge.cornerRadius = 45.0f;
    badge.outlineWidth = 7.0f;
    badge.outlineColor = WHITE;
    badge.shadow = ui::ShadowStyle{{0.0f, 0.0f, 0.0f, 0.3f}, {0.0f, -8.0f}, 8.0f, 0.0f};
    // The badge overlaps its sign, so it must not take the pointer from it.
    badge.raycastTarget = false;
    badge.rect.localEulerAngles.z = 12.0f;
    ui::Text& text = badge.Add<ui::Text>("newFeaturedPuzzlesText");
    text.rect = ui::RectTransform::Stretched(12.0f);
    text.font = KeyedFont();
    text.FitOnOneLine(50.0f, 20.0f);
    Localize(text, "New!");
    // PlaceProxies decides when it shows, and overwrites the zero position given above whenever it
    // does.
    badge.SetActive(false);
    newFeaturedPuzzles_ = &badge;
}

// Adds one row at height y, measured from the panel's top edge, and returns it without a click
// handler, which the caller sets. A non-null check asks for a check box and receives the mark
// inside it; null leaves the box out.
ui::Button& MainMenuDisplay::SettingsRow(ui::Widget& panel, const std::string& name,
                                         art::IconId icon, const char* key, float y,
                                         ui::Image** check) {
    ui::Button& row = panel.Add<ui::Button>(name);
    row.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, y}, {780.0f, 140.0f});
    row.color = ROW_COLOR;
    row.bottomColor = glm::vec4(0.95f, 0.93f, 0.9f, 1.0f);
    row.cornerRadius = 50.0f;
    row.shadow = ui::ShadowStyle{ROW_LIP, {0.0f, -10.0f}, 0.5f, 0.0f};
    ui::Image& bubble = icons::AddDisc(row, "", {0.0f, 0.0f}, 100.0f, TEAL);
    bubble.rect.anchorMin = bubble.rect.anchorMax = {0.0f, 0.5f};
    bubble.rect.anchoredPosition = {75.0f, 0.0f};
    AddIcon(bubble, "", services_.icons, icon, 66.0f, WHITE);
    ui::Text& label = row.Add<ui::Text>(name + "Text");
    // The label starts 145 from the row's left edge. With a check box it ends at 145 + 470 = 615
    // of the row's 780, leaving the right end to the box; without one it runs on to 745.
    label.rect = ui::RectTransform::Anchored({0.0f, 0.5f}, {145.0f, 0.0f},
                                             {check ? 470.0f : 600.0f, 100.0f}, {0.0f, 0.5f});
    label.font = KeyedFont();
    label.FitOnOneLine(54.0f, 24.0f);
    label.horizontal = HorizontalAlignment::Left;
    label.color = TEXT_DARK;
    Localize(label, key);
    if (check != nullptr) {
        ui::Image& box = row.Add<ui::Image>("");
        box.rect = ui::RectTransform::Anchored({1.0f, 0.5f}, {-80.0f, 0.0f}, {92.0f, 92.0f});
        box.cornerRadius = 26.0f;
        box.color = glm::vec4(0.93f, 0.95f, 0.97f, 1.0f);
        box.outlineWidth = 6.0f;
        box.outlineColor = glm::vec4(0.75f, 0.8f, 0.86f, 1.0f);
        // The box is only a picture: a press on it has to reach the row, which carries the click
        // handler.
        box.raycastTarget = false;
        *check = &AddIcon(box, name + "CheckImage", services_.icons, art::IconId::Cleared, 88.0f);
    }
    settingsButtons_.push_back(&row);
    return row;
}

// Builds the settings popup and the two confirmation popups. The handlers capture this and read
// its members when pressed, so the replay handler can name replayTutorialsPrompt_ although that
// popup is created further down.
void MainMenuDisplay::BuildSettings() {
    const PopupPrompt::Services popups{services_.ui, services_.tweens, services_.sounds,
                                       KeyedFont()};
    settingsPrompt_ =
        std::make_unique<PopupPrompt>(popups, "settingsPrompt", AppearFrom::Top, false);
    PopupPrompt& settings = *settingsPrompt_;
    ui::Image& panel = settings.popupPanelRectTransform;
    panel.rect.sizeDelta = {900.0f, 1270.0f};
    settings.promptText.SetActive(false);

    // Only passes the request on to the manager. The check mark is not touched here; it changes
    // when SetCheckMark is called. Each row's handler holds a copy of this lambda, so it remains
    // usable after the function returns.
    const auto toggle = [this](SettingsToggle t) {
        if (manager_ == nullptr) return;
        switch (t) {
            case SettingsToggle::Sound:
                manager_->ToggleSound();
                break;
            case SettingsToggle::BatterySaver:
                manager_->ToggleBatterySavingMode();
                break;
            case SettingsToggle::Colorblind:
                manager_->ToggleColorblindMode();
                break;
            case SettingsToggle::Login:
                manager_->ToggleLogin();
                break;
        }
    };
    struct Row {
        const char* name;
        art::IconId icon;
        const char* key;
        SettingsToggle toggle;
    };
    const Row rows[4] = {
        {"soundToggle", art::IconId::SoundOn, "Sound", SettingsToggle::Sound},
        {"batterySaverToggle", art::IconId::Battery, "Battery Saver", SettingsToggle::BatterySaver},
        {"colorblindToggle", art::IconId::Eye, "Colorblind", SettingsToggle::Colorblind},
        {"loginToggle", art::IconId::Trophy, "Log in", SettingsToggle::Login},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        // The slot follows the toggle's enum value, not the row number, so the rows can be
        // reordered without SetCheckMark finding the wrong mark.
        ui::Image** check = &checks_[static_cast<std::size_t>(rows[i].toggle)];
        // Rows stand 170 apart: the four toggles at -110, -280, -450 and -620, then the two rows
        // below at -790 and -960. A fifth entry in the table would land on the language row, so
        // those two would have to move down.
        ui::Button& row = SettingsRow(panel, rows[i].name, rows[i].icon, rows[i].key,
                                      -110.0f - 170.0f * static_cast<float>(i), check);
        row.onClick = [toggle, t = rows[i].toggle] { toggle(t); };
    }
    ui::Button& language =
        SettingsRow(panel, "languageButton", art::IconId::Globe, "Language", -790.0f, nullptr);
    // The change comes back through the language subscriptions: the localized widgets refresh and
    // PaintWorldTexts repaints the signs, so nothing else is needed here.
    language.onClick = [this] { services_.localization.ToggleLanguage(); };
    ui::Button& replay = SettingsRow(panel, "replayTutorialsButton", art::IconId::Retry,
                                     "Replay tutorials", -960.0f, nullptr);
    // Asked once more first: the tutorials cannot be marked done again but by finishing them.
    replay.onClick = [this] {
        settingsPrompt_->Hide();
        PopupPrompt::Show(*replayTutorialsPrompt_, settingsPrompt_->appearDuration);
    };

    ui::Button& contact = panel.Add<ui::Button>("contactMeButton");
    contact.rect = ui::RectTransform::Anchored({1.0f, 0.0f}, {-110.0f, 110.0f}, {130.0f, 130.0f});
    contact.color = TEAL;
    contact.bottomColor = Darker(TEAL, 0.86f);
    contact.cornerRadius = 65.0f;
    contact.outlineWidth = 8.0f;
    contact.outlineColor = WHITE;
    contact.shadow = ui::ShadowStyle{Darker(TEAL, 0.5f), {0.0f, -10.0f}, 0.5f, 0.0f};
    AddIcon(contact, "", services_.icons, art::IconId::Info, 84.0f, WHITE);
    contact.onClick = [this] {
        if (manager_ != nullptr) manager_->ContactMeButton();
    };
    settingsButtons_.push_back(&contact);

    exitGamePrompt_ =
        std::make_unique<PopupPrompt>(popups, "exitGamePrompt", AppearFrom::Bottom, true);
    exitGamePrompt_->popupPanelRectTransform.rect.sizeDelta = {820.0f, 560.0f};
    Localize(exitGamePrompt_->promptText, "Exit The Game");
    exitGamePrompt_->onAccept = [this] {
        if (manager_ != nullptr) manager_->ExitGame();
    };

    replayTutorialsPrompt_ =
        std::make_unique<PopupPrompt>(popups, "replayTutorialsPrompt", AppearFrom::Bottom, true);
    replayTutorialsPrompt_->popupPanelRectTransform.rect.sizeDelta = {820.0f, 560.0f};
    Localize(replayTutorialsPrompt_->promptText, "Replay tutorials");
    replayTutorialsPrompt_->onAccept = [this] {
        if (manager_ != nullptr) manager_->ReplayTutorials();
    };
}

// Paints the words, or an arrow for a sign without a key, into an image of each face's pixel size
// and hands it to the scenery. Without scenery, a font registry or a font for the language it
// returns early and leaves the faces as they were.
void MainMenuDisplay::PaintWorldTexts() {
    if (!scenery_ || services_.fonts == nullptr) return;
    const Font* font = KeyedFont();
    if (font == nullptr) return;
    for (const Sign& sign : signs_) {
        const glm::ivec2 size = scenery_->SignFacePixelSize(sign.sign);
        if (sign.key != nullptr) {
            scenery_->SetSignFace(
                sign.sign, art::PaintText(*font, services_.localization.GetLocalizedText(sign.key),
                                          size.x, size.y, art::MainMenuScenery::SignTextPaint()));
            continue;
        }
        // The ways back show an arrow toward the middle screen.
        Image face(size.x, size.y, {255, 255, 255, 0});
        const Image& arrow = art::IconImage(
            sign.sign == MenuSign::BackFromPlay ? art::IconId::Back : art::IconId::Next, size.y);
        // Centres the arrow: a face 300 wide and an arrow 100 wide give 100. A wider arrow gives a
        // negative start, and the column check in the loop drops the pixels that fall outside; the
        // row limit does the same for the height.
        const int left = (size.x - arrow.width()) / 2;
        for (int y = 0; y < std::min(size.y, arrow.height()); ++y) {
            for (int x = 0; x < arrow.width(); ++x) {
                if (left + x >= 0 && left + x < size.x) face.Set(left + x, y, arrow.At(x, y));
            }
        }
        scenery_->SetSignFace(sign.sign, face);
    }
    for (const Title& title : titles_) {
        const glm::ivec2 size = scenery_->TitlePixelSize();
        scenery_->SetTitle(
            title.screen,
            art::PaintText(*font, services_.localization.GetLocalizedText(title.key), size.x,
                           size.y, art::MainMenuScenery::TitlePaint(title.screen)));
    }
}

// Falls back to the first entry when the sign is not in signs_. Settings and MyTobble have no
// entry because they are flat buttons, so PulseSign handles them before it looks a sign up here.
MainMenuDisplay::Sign& MainMenuDisplay::SignOf(MenuSign sign) {
    for (Sign& s : signs_) {
        if (s.sign == sign) return s;
    }
    return signs_.front();
}

// Lets a vector tween drive a single number. The getter spreads the scale over three axes and the
// setter keeps only x, so the scale has to be uniform. The setter writes both copies: sign.scale,
// which presses and proxies test, and the scenery's, which must not drift apart from it.
ScaleAccess MainMenuDisplay::SignScale(Sign& sign) {
    return {[&sign] { return glm::vec3(sign.scale); },
            [this, &sign](glm::vec3 s) {
                sign.scale = s.x;
                if (scenery_) scenery_->SetSignScale(sign.sign, s.x);
            }};
}

// Same scheme as SignScale. The returned functions refer to the title itself, so a tween using
// them must not outlive it.
ScaleAccess MainMenuDisplay::TitleScale(Title& title) {
    return {[&title] { return glm::vec3(title.scale); },
            [this, &title](glm::vec3 s) {
                title.scale = s.x;
                if (scenery_) scenery_->SetTitleScale(title.screen, s.x);
            }};
}

// Both the proxies and the picking take their view from here, so what a press hits agrees with
// where the proxies lie, even in the middle of a camera move.
PerspectiveCamera MainMenuDisplay::Camera(float aspect) const {
    return art::MainMenuScenery::Camera(cameraPosition_, aspect);
}

// Advances the clock that is handed to the manager with pointer calls, and keeps the window size
// for OnWorldPointer, which is given none. The proxies are placed last, after a held pointer may
// have changed the menu.
void MainMenuDisplay::Update(float dt, glm::vec2 windowSize) {
    time_ += dt;
    windowSize_ = windowSize;
    if (pointerHeld_ && manager_ != nullptr) {
        // Read before PointerHeld, since that call may switch the screen and the comparison below
        // is how a swipe is noticed.
        const MainMenuScreen before = manager_->currentScreen();
        manager_->PointerHeld(pointerX_, time_, windowSize.x);
        // A swipe that moved the menu is no press of the sign it started on.
        if (manager_->currentScreen() != before) pressedSign_.reset();
    }
    PlaceProxies(windowSize);
}

// Lays the flat widgets over the 3D scene for the current camera. A proxy is active only while its
// sign or title has a scale above zero, lies wholly beyond the near plane and overlaps the window.
// It must run again whenever the camera, a scale or the window changes, which Update does by
// calling it each time.
void MainMenuDisplay::PlaceProxies(glm::vec2 window) {
    const float canvasScale = ui::CanvasScaleFor(window);
    const PerspectiveCamera camera = Camera(window.y > 0 ? window.x / window.y : 1.0f);
    for (Sign& sign : signs_) {
        std::optional<ui::Rect> rect;
        if (scenery_ && sign.scale > 0.0f) {
            // The box is projected by all eight corners because, under perspective, the outermost
            // one depends on the camera.
            const std::array<glm::vec3, 8> corners = scenery_->SignPickBounds(sign.sign).Corners();
            rect = ProjectedRect(camera, corners.data(), corners.size(), window);
        }
        const bool shown = rect && OnScreen(*rect, window);
        sign.proxy->SetActive(shown);
        if (shown) sign.proxy->Cover(*rect, canvasScale, window.y);
    }
    const glm::vec3 forward = camera.forward();
    // Builds the camera's side and up directions from world up; with forward along +z they come
    // out as +x and +y. This needs a camera that does not look straight up or down, where the
    // cross product has no length to normalise.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 up = glm::cross(forward, right);
    for (Title& title : titles_) {
        std::optional<ui::Rect> rect;
        if (scenery_ && title.scale > 0.0f) {
            const glm::vec3 centre = scenery_->TitlePosition(title.screen);
            // Half the size at the current scale, as the corners are measured from the centre: a
            // title 4 wide at scale 0.5 reaches 1 to each side.
            const glm::vec2 half = scenery_->TitleSize(title.screen) * (0.5f * title.scale);
            const glm::vec3 corners[4] = {
                centre - right * half.x - up * half.y, centre + right * half.x - up * half.y,
                centre + right * half.x + up * half.y, centre - right * half.x + up * half.y};
            rect = ProjectedRect(camera, corners, 4, window);
        }
        const bool shown = rect && OnScreen(*rect, window);
        title.proxy->SetActive(shown);
        if (shown) title.proxy->Cover(*rect, canvasScale, window.y);
    }
    Sign& community = SignOf(MenuSign::FeaturedPuzzles);
    std::optional<glm::vec3> badgeAt;
    if (scenery_ && badgeVisible_ && community.scale > 0.0f) {
        const glm::vec3 v =
            camera.WorldToViewportPoint(scenery_->SignBadgePosition(MenuSign::FeaturedPuzzles));
        // The badge hangs on a single point, so unlike the proxies it is tested only against the
        // near plane and not against the window's edges.
        if (v.z > camera.nearPlane) badgeAt = v;
    }
    newFeaturedPuzzles_->SetActive(badgeAt.has_value());
    if (badgeAt) {
        // The badge is anchored to the bottom left, where viewport y also starts, so y is not
        // flipped as in ProjectedRect. Dividing by the canvas scale turns pixels into canvas
        // units: x 0.5 in a window 1920 wide gives 480 at scale 2.
        newFeaturedPuzzles_->rect.anchoredPosition = {badgeAt->x * window.x / canvasScale,
                                                      badgeAt->y * window.y / canvasScale};
        // The badge grows and shrinks with its sign but stops at full size when the sign's scale
        // goes above 1.
        newFeaturedPuzzles_->rect.localScale = glm::vec3(std::min(1.0f, community.scale));
    }
}

void MainMenuDisplay::ObservePointer(const PointerEvent& event) {
    if (event.id != MOUSE_POINTER_ID && pointerHeld_ && event.phase != PointerPhase::Up) return;
    switch (event.phase) {
        case PointerPhase::Down:
            // A press that begins while a popup is visible does not count as held, so neither
            // PointerDown nor the PointerHeld calls in Update reach the manager and the menu
            // behind the popup stays still.
            pointerHeld_ = !PopupPrompt::IsPopupVisible;
            pointerX_ = event.x;
            if (pointerHeld_ && manager_ != nullptr) manager_->PointerDown(event.x, time_);
            break;
        case PointerPhase::Move:
            pointerX_ = event.x;
            break;
        case PointerPhase::Up:
            pointerHeld_ = false;
            break;
    }
}

// Picks signs by casting a ray from the pointer into the scene, and returns true when the event
// belongs to a sign. A press that starts on a sign keeps its moves and its release, even if the
// pointer has left the sign; one that starts elsewhere is left to others.
bool MainMenuDisplay::OnWorldPointer(const PointerEvent& event) {
    if (!scenery_ || PopupPrompt::IsPopupVisible) return false;
    const PerspectiveCamera camera =
        Camera(windowSize_.y > 0 ? windowSize_.x / windowSize_.y : 1.0f);
    const std::optional<MenuSign> hit =
        scenery_->PickSign(camera.ScreenPointToRay({event.x, event.y}, windowSize_));
    switch (event.phase) {
        case PointerPhase::Down:
            pressedSign_ = hit;
            return hit.has_value();
        case PointerPhase::Move:
            return pressedSign_.has_value();
        case PointerPhase::Up: {
            const std::optional<MenuSign> pressed = pressedSign_;
            pressedSign_.reset();
            // Press and release must hit the same sign, so sliding off cancels the press. If
            // Update has cleared pressedSign_ after a swipe, the release does nothing. The member
            // is reset first, so no old press remains while the manager reacts.
            if (pressed && pressed == hit) PressSign(*pressed);
            return pressed.has_value();
        }
    }
    return false;
}

void MainMenuDisplay::PressSign(MenuSign sign) {
    // Repeats the conditions of the proxy's canPress, because a pointer in the world gets here
    // without going through the proxy.
    if (manager_ == nullptr || !buttonsActivated_ || SignOf(sign).scale <= 0.0f) return;
    switch (sign) {
        case MenuSign::Play:
            manager_->PlayButtonClicked();
            break;
        case MenuSign::StandardPuzzles:
            manager_->StandardLevelsButtonClicked();
            break;
        case MenuSign::FeaturedPuzzles:
            manager_->FeaturedLevelsButtonClicked();
            break;
        case MenuSign::BackFromPlay:
            manager_->BackFromPlayButtonClicked();
            break;
        case MenuSign::Create:
            manager_->CreateButtonClicked();
            break;
        case MenuSign::MyPuzzles:
            manager_->CreatePuzzlesButtonClicked();
            break;
        case MenuSign::ImportedPuzzles:
            manager_->ScanPuzzlesButtonClicked();
            break;
        case MenuSign::BackFromCreate:
            manager_->BackFromCreateButtonClicked();
            break;
        // These two are flat buttons whose own click handlers call the manager.
        case MenuSign::Settings:
        case MenuSign::MyTobble:
            break;
    }
}

// An open popup comes before the menu: the key acts as its decline button, and the manager hears
// of it only when no popup is visible.
void MainMenuDisplay::BackKeyPressed() {
    if (PopupPrompt::IsPopupVisible) {
        for (PopupPrompt* popup :
             {exitGamePrompt_.get(), settingsPrompt_.get(), replayTutorialsPrompt_.get()}) {
            // A popup whose decline button cannot be pressed at the moment is passed over, so the
            // key does no more than a tap could.
            if (popup->canvas.activeSelf() && popup->declineImage.EffectiveInteractable()) {
                popup->OnDeclineButtonPressed();
                return;
            }
        }
        // The key is used up even if no popup could be declined; otherwise the menu would react
        // behind the popup.
        return;
    }
    // Ignores the key until an Update has moved the clock on from zero.
    if (time_ > 0 && manager_ != nullptr) manager_->BackKeyPressed();
}

void MainMenuDisplay::PlaySound(UiSound sound, double delay) {
    PlayUiSound(services_.sounds, services_.scheduler, sound, delay);
}

void MainMenuDisplay::SetMenuMusicPlaying(bool playing) {
    if (playing) {
        services_.sounds.PlayMainMenuTheme();
        services_.sounds.PlayWaveSound();
    } else {
        services_.sounds.StopMainMenuTheme();
        services_.sounds.StopWaveSound();
    }
}

// Pops in the title of the given screen after the delay and shrinks the others at once, without
// waiting for it. The old tween on each title is killed first, since two tweens on one scale would
// overwrite each other.
void MainMenuDisplay::ShowScreenTitle(MainMenuScreen screen, double delay) {
    for (Title& title : titles_) {
        services_.tweens.Kill(title.target);
        if (title.screen == screen) {
            MotionUtils::AppearPop(services_.tweens, title.target, TitleScale(title),
                                   glm::vec3(1.0f), static_cast<float>(delay),
                                   static_cast<float>(T::TITLE_POP_DURATION));
        } else {
            const ScaleAccess scale = TitleScale(title);
            services_.tweens
                .To<glm::vec3>(title.target, scale.get, scale.set, glm::vec3(0.0f),
                               static_cast<float>(T::TITLE_POP_DURATION))
                .SetEase(Ease::OutSine);
        }
    }
}

// All signs in the list share one delay and so appear together. Signs not listed keep their scale
// and their tweens.
void MainMenuDisplay::PopInSigns(const std::vector<MenuSign>& signs, double delay) {
    for (MenuSign s : signs) {
        Sign& sign = SignOf(s);
        services_.tweens.Kill(sign.target);
        MotionUtils::AppearPop(services_.tweens, sign.target, SignScale(sign), glm::vec3(1.0f),
                               static_cast<float>(delay), static_cast<float>(T::SIGN_POP_DURATION));
    }
}

void MainMenuDisplay::SlideInCornerButtons(double delay) {
    TweenEngine& tweens = services_.tweens;
    const auto slide = [&](ui::Button& button, glm::vec2 rest, float offset) {
        // Moved aside at once, before the tween's delay begins, so the button waits out of place
        // instead of standing at rest and then jumping.
        button.rect.anchoredPosition = rest + glm::vec2(offset, 0.0f);
        tweens
            .To<glm::vec2>(
                cornerTarget_, [&button] { return button.rect.anchoredPosition; },
                [&button](glm::vec2 p) { button.rect.anchoredPosition = p; }, rest,
                static_cast<float>(T::CORNER_BUTTONS_DURATION))
            .SetDelay(static_cast<float>(delay))
            .SetEase(Ease::OutSine);
    };
    // Both slides run under cornerTarget_, so the single Kill in PlayOutro reaches the two of
    // them.
    slide(*settingsButton_, settingsRest_, T::SETTINGS_OFFSET);
    slide(*myTobbleButton_, myTobbleRest_, T::MY_TOBBLE_OFFSET);
}

// Replaces the move in progress, so that one tween at a time writes cameraPosition_. With no
// starting point given, the new move goes on from wherever the camera stands, without a jump.
void MainMenuDisplay::MoveCamera(const CameraMove& move) {
    services_.tweens.Kill(cameraTarget_);
    if (move.from) cameraPosition_ = {move.from->x, move.from->y, move.from->z};
    const glm::vec3 to{move.to.x, move.to.y, move.to.z};
    services_.tweens
        .To<glm::vec3>(
            cameraTarget_, [this] { return cameraPosition_; },
            [this](glm::vec3 p) { cameraPosition_ = p; }, to, static_cast<float>(move.duration))
        .SetEase(move.ease == CameraEase::OutSine ? Ease::OutSine : Ease::InOutSine)
        .OnComplete([this] {
            // The manager learns of the arrival only through this callback; it is looked up when
            // the move ends and may be null.
            if (manager_ != nullptr) manager_->OnCameraArrived();
        });
}

void MainMenuDisplay::PulseSign(MenuSign sign) {
    // The flat buttons are scaled as widgets and share pulseTarget_, so a pulse on one ends a
    // pulse still running on the other. Signs go through SignScale to keep the scenery in step.
    if (sign == MenuSign::Settings || sign == MenuSign::MyTobble) {
        ui::Button& button = sign == MenuSign::Settings ? *settingsButton_ : *myTobbleButton_;
        services_.tweens.Kill(pulseTarget_, true);
        MotionUtils::TweenScaleAndBack(services_.tweens, pulseTarget_, button, 1.0f, true);
        return;
    }
    Sign& s = SignOf(sign);
    // The pop-in uses this same target, so it is ended before the pulse begins and the two do not
    // fight over the scale.
    services_.tweens.Kill(s.target, true);
    MotionUtils::TweenScaleAndBack(services_.tweens, s.target, SignScale(s), 1.0f, true);
}

// Slides the settings button away, and the My Tobble button too if asked; otherwise that one stays
// where it is. No rest place is changed, so a later SlideInCornerButtons still ends correctly.
void MainMenuDisplay::PlayOutro(bool appearanceButtonLeaves) {
    TweenEngine& tweens = services_.tweens;
    // Has to come before the new tweens: they run under the same target and would be killed with
    // the old ones, and their end points are worked out from where the buttons stand now.
    tweens.Kill(cornerTarget_, true);
    const auto away = [&](ui::Button& button, float offset) {
        tweens
            .To<glm::vec2>(
                cornerTarget_, [&button] { return button.rect.anchoredPosition; },
                [&button](glm::vec2 p) { button.rect.anchoredPosition = p; },
                button.rect.anchoredPosition + glm::vec2(offset, 0.0f),
                static_cast<float>(T::CORNER_BUTTONS_DURATION))
            .SetEase(Ease::OutSine);
    };
    if (appearanceButtonLeaves) away(*myTobbleButton_, T::MY_TOBBLE_OFFSET);
    away(*settingsButton_, T::SETTINGS_OFFSET);
}

// The flag stops the signs, which are not widgets, and is also tested in the corner buttons'
// handlers; interactable switches the two widgets themselves. The settings rows are not affected.
void MainMenuDisplay::SetButtonsActivated(bool activated) {
    buttonsActivated_ = activated;
    settingsButton_->interactable = activated;
    myTobbleButton_->interactable = activated;
}

// Changes only the picture, not the setting. A toggle whose slot holds no mark is skipped; the
// enum value must lie within checks_.
void MainMenuDisplay::SetCheckMark(SettingsToggle toggle, bool on) {
    if (ui::Image* check = checks_[static_cast<std::size_t>(toggle)]) check->SetActive(on);
}

void MainMenuDisplay::SetTeleporterNumbersVisible(bool visible) {
    if (scenery_) scenery_->SetTeleporterNumbersVisible(visible);
}

void MainMenuDisplay::SetNewFeaturedBadgeVisible(bool visible) {
    // Only recorded here. The badge itself follows at the next PlaceProxies, which also needs its
    // sign to have appeared.
    badgeVisible_ = visible;
}

void MainMenuDisplay::ApplyBatterySavingMode(bool on) {
    // The application's hooks, here and for quitting and opening links, may be left unset; the
    // request is then dropped.
    if (services_.applyBatterySavingMode) services_.applyBatterySavingMode(on);
}

void MainMenuDisplay::ShowSettingsPrompt() {
    PopupPrompt::Show(*settingsPrompt_, 0);
}

void MainMenuDisplay::ShowExitPrompt() {
    // Does not open over another popup, so a repeated request while one is visible has no effect.
    if (!PopupPrompt::IsPopupVisible) PopupPrompt::Show(*exitGamePrompt_, 0);
}

void MainMenuDisplay::QuitApplication() {
    if (services_.quit) services_.quit();
}

void MainMenuDisplay::OpenUri(std::string_view uri) {
    if (services_.openUri) services_.openUri(std::string(uri));
}

}  // namespace vexlo
