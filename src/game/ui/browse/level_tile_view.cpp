/*
 * Builds the widgets of one tile once, then redraws them in place for whatever level the tile is
 * to show. Apply carries an update to the texts, badges, colours and press state, and passes its
 * marks to DrawPreview, which reuses pooled images. The cloud values arrive separately through
 * ShowRating and ShowSolvedRatio, and Apply can reset them. The tile's own animations run under
 * one tween target per part, so each can be stopped alone. The shake moves the root around
 * restPosition_, so code that moves the tile must go through SetRest, which stops the shake, moves
 * the rest point and starts it again.
 */
#include "game/ui/browse/level_tile_view.hpp"

#include <algorithm>

#include "core/community/cloud_value_format.hpp"
#include "game/ui/menu/motion_utils.hpp"
#include "game/ui/ui_icons.hpp"

namespace vexlo {

namespace {

constexpr glm::vec2 WATER_SIZE{360.0f, 280.0f};
// Serves twice: as the gap between the card's top and the water, and in the water's corner radius.
// The sides get the same gap from the widths, (400 - 360) / 2 = 20.
constexpr float WATER_INSET = 20.0f;
constexpr float CARD_RADIUS = 56.0f;
constexpr float BADGE_SIZE = 104.0f;
constexpr float MARK_SIZE = 46.0f;  // a 40-pixel cell and the margin around the mark's picture
constexpr float PREVIEW_SCALE = 1.05f;
constexpr float FEATURED_WATER_HEIGHT = 236.0f;
constexpr glm::vec4 CARD_EDGE{0.16f, 0.42f, 0.52f, 0.55f};
constexpr glm::vec4 WATER_TOP{0.49f, 0.82f, 0.90f, 1.0f};
constexpr glm::vec4 WATER_BOTTOM{0.30f, 0.64f, 0.77f, 1.0f};
constexpr glm::vec4 LOCKED_WATER_TOP{0.72f, 0.76f, 0.81f, 1.0f};
constexpr glm::vec4 LOCKED_WATER_BOTTOM{0.60f, 0.65f, 0.71f, 1.0f};
constexpr glm::vec4 AUTHOR_COLOR{0.45f, 0.5f, 0.6f, 1.0f};
constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec4 DELETE_COLOR{0.94f, 0.43f, 0.49f, 1.0f};
constexpr glm::vec4 SHARE_COLOR{0.33f, 0.62f, 0.95f, 1.0f};
constexpr glm::vec4 LOCK_COLOR{0.27f, 0.31f, 0.38f, 1.0f};
constexpr glm::vec4 CLOUD_PILL{0.2f, 0.3f, 0.4f, 1.0f};

glm::vec4 Vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Both anchors sit on the parent's top right corner, so the badge keeps its distance from that
// corner whatever the parent's size. The cleared and the attempted badge are both built here and
// so take the same spot.
ui::Widget& Badge(ui::Widget& parent, const std::string& name, UiIcons* icons, art::IconId id) {
    ui::Image& badge = AddIcon(parent, name, icons, id, BADGE_SIZE);
    badge.rect.anchorMin = badge.rect.anchorMax = {1.0f, 1.0f};
    badge.rect.anchoredPosition = {-18.0f, -18.0f};
    return badge;
}

// A radius of half the size turns the square into a disc. The delete and share buttons hang from
// the same corner of the card, 120 units apart, so the 104-unit discs do not touch.
ui::Button& RoundButton(ui::Widget& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                        glm::vec4 color) {
    ui::Button& button = parent.Add<ui::Button>(name);
    button.rect = ui::RectTransform::Anchored(anchor, at, glm::vec2(BADGE_SIZE));
    button.cornerRadius = BADGE_SIZE * 0.5f;
    button.color = color;
    // Darkens the colour channels by 15% and leaves alpha alone; a red of 0.94 becomes 0.80 at the
    // bottom.
    button.bottomColor = color * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    button.outlineWidth = 8.0f;
    button.outlineColor = WHITE;
    button.shadow = ui::ShadowStyle{{0.0f, 0.0f, 0.0f, 0.25f}, {0.0f, -6.0f}, 10.0f, 0.0f};
    return button;
}

// A value of the community's statistics: its sign ("★" rating, "✔" solved ratio) and its text,
// both in the value's colour.
ui::Text& CloudValuePill(ui::Widget& info, const std::string& prefix, const char* sign, float x,
                         const Font* font, ui::Widget*& image) {
    ui::Image& pill = info.Add<ui::Image>(prefix + "Pill");
    pill.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {x, 0.0f}, {172.0f, 50.0f});
    pill.cornerRadius = 25.0f;
    pill.color = CLOUD_PILL;
    // Lets a press on the pill through to the tile's button behind it.
    pill.raycastTarget = false;
    ui::Text& icon = pill.Add<ui::Text>(prefix + "Image");
    icon.rect = ui::RectTransform::Anchored({0.0f, 0.5f}, {34.0f, 0.0f}, {48.0f, 48.0f});
    icon.font = font;
    icon.fontSize = 38.0f;
    icon.wrap = false;
    icon.richText = false;
    icon.text = sign;
    // Hands the sign back as well as the returned text, because a value's colour is later set on
    // both. Keeping it as a plain widget is enough for that.
    image = &icon;
    ui::Text& text = pill.Add<ui::Text>(prefix + "Text");
    text.rect = ui::RectTransform::Anchored({0.0f, 0.5f}, {112.0f, 0.0f}, {104.0f, 50.0f});
    text.font = font;
    text.FitOnOneLine(36.0f, 20.0f);
    // Stands until the first value arrives through ShowRating or ShowSolvedRatio.
    text.text = MISSING_CLOUD_VALUE_TEXT;
    return text;
}

}  // namespace

// The screen gives these to its manager at construction. They come back inside the updates, so
// Apply draws the title and water colours it is handed and does not choose between locked and
// unlocked itself.
LevelTileColors LevelTileView::Colors() {
    LevelTileColors colors;
    colors.levelUnlockedColor = {0.22f, 0.25f, 0.36f, 1.0f};
    colors.levelLockedColor = {0.88f, 0.9f, 0.94f, 1.0f};
    colors.levelLockedWaterColor = {0.56f, 0.61f, 0.68f, 1.0f};
    return colors;
}

// The root is made first because the other widgets are added to it, directly or through the water.
// The initialisers follow the order of the members in the class, which is the order C++ runs them
// in whatever is written here, so a member moved in the header can end up using an unset
// reference.
LevelTileView::LevelTileView(Services services, ui::Widget& parent, int slot, bool featuredPage)
    : services_(services),
      featuredPage_(featuredPage),
      root_(parent.Add<ui::Button>("levelPanelsUI[" + std::to_string(slot) + "]")),
      waterBackground_(root_.Add<ui::Image>("waterBackground")),
      preview_(waterBackground_.Add<ui::Widget>("levelPreview")),
      levelTitleText_(root_.Add<ui::Text>("levelTitleText")),
      levelCreatorText_(root_.Add<ui::Text>("levelCreatorText")),
      levelClearedImage_(Badge(root_, "levelClearedImage", services.icons, art::IconId::Cleared)),
      levelAttemptedImage_(
          Badge(root_, "levelAttemptedImage", services.icons, art::IconId::Attempted)),
      levelLockedImage_(root_.Add<ui::Image>("levelLockedImage")),
      deleteButton_(
          RoundButton(root_, "deleteButton", {0.0f, 1.0f}, {18.0f, -18.0f}, DELETE_COLOR)),
      shareButton_(RoundButton(root_, "shareButton", {0.0f, 1.0f}, {18.0f, -138.0f}, SHARE_COLOR)) {
    // The tile's button is its round background card.
    root_.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, TILE_SIZE);
    root_.cornerRadius = CARD_RADIUS;
    // An edge instead of a drop shadow: a shadow would cost a second card's worth of pixels.
    root_.outlineWidth = 7.0f;
    root_.outlineColor = CARD_EDGE;
    // The callback is looked up at the press, so it can be set after construction, and a tile
    // without one ignores the press.
    root_.onClick = [this] {
        if (onPressed) onPressed();
    };

    waterBackground_.rect =
        ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -WATER_INSET}, WATER_SIZE, {0.5f, 1.0f});
    // 56 - 20 = 36 keeps the water's corners concentric with the card's, so the rim between them
    // has an even width around the bend.
    waterBackground_.cornerRadius = CARD_RADIUS - WATER_INSET;
    // Cuts off marks that reach past the water's edge, so a large level cannot draw over the card.
    waterBackground_.clipChildren = true;
    waterBackground_.raycastTarget = false;
    // Seven cells fit the water's height; the widest levels are shrunk to 5.8 of them.
    preview_.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(280.0f));
    // Scales the positions of the marks along with their size, since they are children of the
    // preview: a mark 40 units from the centre shows 42 units away.
    preview_.rect.localScale = glm::vec3(PREVIEW_SCALE, PREVIEW_SCALE, 1.0f);

    levelTitleText_.rect =
        ui::RectTransform::Anchored({0.5f, 0.0f}, {0.0f, 62.0f}, {360.0f, 64.0f});
    levelTitleText_.font = services.font;
    levelTitleText_.FitOnOneLine(52.0f, 26.0f);
    levelTitleText_.richText = false;
    levelCreatorText_.rect =
        ui::RectTransform::Anchored({0.5f, 0.0f}, {0.0f, 24.0f}, {340.0f, 36.0f});
    levelCreatorText_.font = services.font;
    levelCreatorText_.FitOnOneLine(30.0f, 16.0f);
    levelCreatorText_.richText = false;
    levelCreatorText_.color = AUTHOR_COLOR;

    // The member is kept as a plain widget, but the initialiser above created it as an Image,
    // which is what makes this cast valid. The two have to change together.
    auto& lock = static_cast<ui::Image&>(levelLockedImage_);
    // Its height is -20 - 280 / 2 = -160 from the card's top, the middle of water of the usual
    // height.
    lock.rect = ui::RectTransform::Anchored(
        {0.5f, 1.0f}, {0.0f, -WATER_INSET - WATER_SIZE.y * 0.5f}, glm::vec2(150.0f));
    lock.cornerRadius = 75.0f;
    lock.color = {1.0f, 1.0f, 1.0f, 0.8f};
    lock.shadow = ui::ShadowStyle{{0.0f, 0.0f, 0.0f, 0.2f}, {0.0f, -6.0f}, 12.0f, 0.0f};
    lock.raycastTarget = false;
    AddIcon(lock, "", services.icons, art::IconId::Lock, 96.0f, LOCK_COLOR);

    AddIcon(deleteButton_, "", services.icons, art::IconId::Trash, 60.0f, WHITE);
    deleteButton_.onClick = [this] {
        // Index 3 is the delete button's place in the parts array of Apply, so its pop and its
        // press pulse share one target. The share button uses index 2 for the same reason.
        MotionUtils::TweenScaleAndBack(services_.tweens, popTargets_[3], deleteButton_, 1.0f, true);
        if (onDelete) onDelete();
    };
    AddIcon(shareButton_, "", services.icons, art::IconId::Share, 60.0f, WHITE);
    shareButton_.onClick = [this] {
        MotionUtils::TweenScaleAndBack(services_.tweens, popTargets_[2], shareButton_, 1.0f, true);
        if (onShare) onShare();
    };

    // Only this branch sets the five cloud pointers. Elsewhere a null pointer therefore means that
    // the tile is not on the featured page.
    if (featuredPage_) {
        // The statistics get a row of their own between the water and the title.
        waterBackground_.rect.sizeDelta.y = FEATURED_WATER_HEIGHT;
        // Shrinks the picture with the water: 236 / 280 = 0.843, and 1.05 times that gives a scale
        // of about 0.885.
        preview_.rect.localScale *= FEATURED_WATER_HEIGHT / WATER_SIZE.y;
        levelCloudInfoParent_ = &root_.Add<ui::Widget>("levelCloudInfoParent");
        levelCloudInfoParent_->rect =
            ui::RectTransform::Anchored({0.5f, 0.0f}, {0.0f, 126.0f}, {360.0f, 50.0f});
        // The pills are centred 184 units apart and are 172 wide, which leaves 12 between them.
        levelRatingText_ = &CloudValuePill(*levelCloudInfoParent_, "rating", "\u2605", -92.0f,
                                           services.font, levelRatingImage_);
        levelSolvedText_ = &CloudValuePill(*levelCloudInfoParent_, "solvedRatio", "\u2714", 92.0f,
                                           services.font, levelSolvedImage_);
        // Replaces the 52 given to FitOnOneLine above, so it has to come after that call.
        levelTitleText_.fontSize = 46.0f;
    }

    // An unfilled tile shows no badge or button, and with pressable_ and deletable_ still false
    // UpdatePressable leaves it dead to presses until the first Apply.
    levelClearedImage_.SetActive(false);
    levelAttemptedImage_.SetActive(false);
    levelLockedImage_.SetActive(false);
    deleteButton_.SetActive(false);
    shareButton_.SetActive(false);
    levelCreatorText_.SetActive(false);
    UpdatePressable();
}

// The screen's flips on transformTarget_ hold this tile's root by reference, and the shake loops
// without end, so both have to stop before the tile goes.
LevelTileView::~LevelTileView() {
    services_.tweens.Kill(transformTarget_);
    services_.tweens.Kill(shakeTarget_);
}

// The order matters. The shake stops first so that the fill starts from rest, and the cloud values
// are reset before the test for a level, so a tile left without one drops its old values too.
// Badges are switched before they pop in, and the shake starts last.
void LevelTileView::Apply(const LevelTileUpdate& update) {
    StopPlayMe();
    // One pointer stands for all four, since the constructor sets them together.
    if (update.resetCloudValues && levelRatingImage_ != nullptr) {
        levelRatingImage_->color = WHITE;
        levelSolvedImage_->color = WHITE;
        levelRatingText_->color = WHITE;
        levelSolvedText_->color = WHITE;
        levelRatingText_->text = MISSING_CLOUD_VALUE_TEXT;
        levelSolvedText_->text = MISSING_CLOUD_VALUE_TEXT;
    }
    // Without a level the title, badges and press state of the previous fill stay as they were;
    // hiding such a tile is left to the screen through SetVisible.
    if (!update.hasLevel) return;

    // Kept apart from pressable_ so that a tile with an unreadable level still takes input and its
    // delete button can be reached.
    deletable_ = update.unreadable;
    levelTitleText_.text = update.unreadable ? "?" : update.title;
    levelTitleText_.color = update.unreadable ? AUTHOR_COLOR : Vec(update.titleColor);
    levelCreatorText_.text = update.author;
    levelCreatorText_.SetActive(update.showAuthor);
    // A title alone sits lower on the card, where the author would be.
    if (featuredPage_) {
        levelTitleText_.rect.anchoredPosition.y = 64.0f;
    } else {
        levelTitleText_.rect.anchoredPosition.y = update.showAuthor ? 76.0f : 58.0f;
    }
    deleteButton_.SetActive(update.showDeleteButton);
    // Needs both the update's wish and the service flag, which the screen sets only on the created
    // page.
    shareButton_.SetActive(update.showShareButton && services_.sharing);
    levelClearedImage_.SetActive(update.showClearedBadge);
    levelAttemptedImage_.SetActive(update.showAttemptedBadge);
    levelLockedImage_.SetActive(update.showLockedBadge);
    if (levelCloudInfoParent_ != nullptr) levelCloudInfoParent_->SetActive(update.accessible);

    root_.color = Vec(update.roundBackgroundColor);
    root_.bottomColor = root_.color * glm::vec4(0.9f, 0.93f, 0.96f, 1.0f);
    const glm::vec4 water = Vec(update.waterColor);
    // Multiplies channel by channel, so white water keeps the gradient as it stands, and a factor
    // of 0.5 would take the top's red from 0.49 to 0.245.
    waterBackground_.color = (update.lockedWaterBackground ? LOCKED_WATER_TOP : WATER_TOP) * water;
    waterBackground_.bottomColor =
        (update.lockedWaterBackground ? LOCKED_WATER_BOTTOM : WATER_BOTTOM) * water;

    pressable_ = update.pressable;
    UpdatePressable();
    DrawPreview(update.preview);

    // The parts must stay in the order of popTargets_, as the two button callbacks use fixed
    // indices into it. Parts this fill left hidden are skipped.
    if (update.popIn) {
        ui::Widget* parts[] = {&levelClearedImage_, &levelAttemptedImage_, &shareButton_,
                               &deleteButton_, &levelLockedImage_};
        for (std::size_t i = 0; i < popTargets_.size(); ++i) {
            if (parts[i]->activeSelf()) PopIn(*parts[i], popTargets_[i]);
        }
    }
    if (update.playMe) StartPlayMe();
}

// Ends a pop still running from the previous fill, so two of them do not drive the same widget's
// scale.
void LevelTileView::PopIn(ui::Widget& widget, TweenTarget& target) {
    services_.tweens.Kill(target);
    MotionUtils::AppearPop(services_.tweens, target, widget, 1.0f,
                           static_cast<float>(TileBadgePop::DELAY),
                           static_cast<float>(TileBadgePop::DURATION));
}

// Grows the pool until the index exists: index 3 with two images adds two more. The widget tree
// owns the images and the vector holds pointers, so its growth does not disturb images already
// handed out.
ui::Image& LevelTileView::MarkImage(int index) {
    while (static_cast<int>(marks_.size()) <= index) {
        ui::Image& mark = preview_.Add<ui::Image>("");
        mark.raycastTarget = false;
        marks_.push_back(&mark);
    }
    return *marks_[static_cast<std::size_t>(index)];
}

// Hides the whole pool and switches on as many images as there are marks. After a level of 12
// marks, one of 8 reuses the first 8, leaves 4 hidden and keeps the pool at 12.
void LevelTileView::DrawPreview(const LevelPreview& preview) {
    for (ui::Image* mark : marks_) mark->SetActive(false);
    shownMarks_ = 0;
    for (const PreviewMark& mark : preview.marks) {
        ui::Image& image = MarkImage(shownMarks_++);
        image.SetActive(true);
        image.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {mark.position.x, mark.position.y},
                                                 glm::vec2(MARK_SIZE));
        image.rect.localScale = glm::vec3(mark.scale, mark.scale, 1.0f);
        image.preserveAspect = true;
        // The switch has no default, so a kind outside its cases is drawn as a platform.
        art::IconId id = art::IconId::MarkPlatform;
        switch (mark.kind) {
            case PreviewMarkKind::Platform:
                id = art::IconId::MarkPlatform;
                break;
            case PreviewMarkKind::Start:
                id = art::IconId::MarkStart;
                break;
            case PreviewMarkKind::End:
                id = art::IconId::MarkEnd;
                break;
            case PreviewMarkKind::FallingPlatform:
                id = art::IconId::MarkWooden;
                break;
            case PreviewMarkKind::Teleporter:
                id = art::IconId::MarkTeleporter;
                break;
            case PreviewMarkKind::SmallLily:
                id = art::IconId::MarkLilySmall;
                break;
            case PreviewMarkKind::LargeLily:
                id = art::IconId::MarkLilyLarge;
                break;
        }
        SetIcon(image, services_.icons, id);
        // Teleporters take their pair's colour, a locked level's platforms the locked tint.
        image.color = Vec(mark.color);
    }
}

// Does nothing off the featured page. Sign and text take one colour, picked by the value's place
// on the five-colour scale, and keep it until the next value or an Apply that resets them.
void LevelTileView::ShowRating(const CloudValue& value, const std::array<Color, 5>& starColors) {
    if (levelRatingImage_ == nullptr) return;
    const glm::vec4 color = Vec(GetCloudValueColor(value.scaleValue, starColors));
    levelRatingImage_->color = color;
    levelRatingText_->color = color;
    levelRatingText_->text = value.text;
}

void LevelTileView::ShowSolvedRatio(const CloudValue& value,
                                    const std::array<Color, 5>& starColors) {
    if (levelSolvedImage_ == nullptr) return;
    const glm::vec4 color = Vec(GetCloudValueColor(value.scaleValue, starColors));
    levelSolvedImage_->color = color;
    levelSolvedText_->color = color;
    levelSolvedText_->text = value.text;
}

// StopPlayMe writes the old rest position back, so it has to run before the new one is stored; the
// other way round a shaking tile would miss the move. The flag is read first because StopPlayMe
// clears it.
void LevelTileView::SetRest(glm::vec2 position, float scale) {
    const bool shaking = playMe_;
    StopPlayMe();
    restPosition_ = position;
    root_.rect.anchoredPosition = position;
    root_.rect.localScale = glm::vec3(scale, scale, 1.0f);
    if (shaking) StartPlayMe();
}

// Kept in a flag of its own, so a fill that arrives while the screen has its buttons off does not
// bring the tile back to life.
void LevelTileView::SetButtonsActive(bool active) {
    buttonsActive_ = active;
    UpdatePressable();
}

// Has to run after a change to any of the three flags; the constructor, Apply and SetButtonsActive
// do so.
void LevelTileView::UpdatePressable() {
    // The delete and share buttons only show on tiles that can be pressed, so they share its
    // switch.
    root_.interactable = buttonsActive_ && (pressable_ || deletable_);
}

void LevelTileView::StartPlayMe() {
    playMe_ = true;
    services_.tweens.Kill(shakeTarget_);
    // The getter and setter go through a handle, so a step that runs after the widget is gone
    // reads zero and writes nothing.
    ui::WidgetHandle handle = root_.handle();
    const auto get = [handle] {
        ui::Widget* w = handle.get();
        return w != nullptr ? w->rect.anchoredPosition : glm::vec2(0.0f);
    };
    const auto set = [handle](glm::vec2 p) {
        if (ui::Widget* w = handle.get()) w->rect.anchoredPosition = p;
    };
    ShakeSettings shake;
    shake.duration = static_cast<float>(PlayMeShake::DURATION);
    // Strength on the y axis alone makes the tile hop up and down without moving sideways.
    shake.strength = {0.0f, PlayMeShake::STRENGTH, 0.0f};
    shake.vibrato = PlayMeShake::VIBRATO;
    shake.randomness = PlayMeShake::RANDOMNESS;
    shake.fadeOut = true;
    SequenceHandle sequence = services_.tweens.Sequence(&shakeTarget_);
    // The wait is part of the sequence, so with endless loops it comes back before each round of
    // shakes and not just before the first.
    sequence.AppendInterval(static_cast<float>(PlayMeShake::WAIT));
    for (int i = 0; i < PlayMeShake::TIMES; ++i) {
        sequence.Append(services_.tweens.Shake(shakeTarget_, get, set, shake));
    }
    sequence.SetLoops(-1);
}

// The flag keeps this from writing the position of a tile that is not shaking. Killing the tween
// can leave the root off its place, hence the write of restPosition_.
void LevelTileView::StopPlayMe() {
    if (!playMe_) return;
    playMe_ = false;
    services_.tweens.Kill(shakeTarget_);
    root_.rect.anchoredPosition = restPosition_;
}

}  // namespace vexlo
