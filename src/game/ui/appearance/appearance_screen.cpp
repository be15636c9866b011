/*
 * Builds the dressing screen and animates what AppearanceUIManager decides. The constructor
 * creates the widgets from the manager's carousels, Start measures and starts those carousels and
 * plays the intro, and Update feeds them the pointer and copies card positions and selections back
 * to the widgets. The manager works on the screen through SwitchCarousel, PlaySound and PlayOutro.
 * Two pieces of state tie the parts together: landscape_, which makes Layout rearrange the screen
 * when it is turned, and leaving_, which shuts out input once the outro has begun.
 */
#include "game/ui/appearance/appearance_screen.hpp"

#include <algorithm>
#include <cmath>

#include "game/ui/fonts.hpp"
#include "game/ui/icon_shapes.hpp"
#include "game/ui/menu/motion_utils.hpp"
#include "game/ui/ui_colors.hpp"
#include "game/ui/ui_sounds.hpp"

namespace vexlo {

namespace {

constexpr float INTRO_DURATION = 0.5f;
constexpr float SIDE_OFFSET = 1500.0f;
constexpr float BACK_OFFSET = 200.0f;
constexpr float BACKGROUND_DELAY = 0.25f;
constexpr float CAROUSEL_SWITCH =
    static_cast<float>(AppearanceUIManager::CAROUSEL_TRANSITION_DURATION);
constexpr glm::vec2 CARD_SIZE{700.0f, 250.0f};
constexpr float CARD_SPACING = 760.0f;
// A chosen element overshoots to 1.7 times its size and then settles at 1.5, the scale its ring is
// measured for.
constexpr float SELECTED_GROW = 1.7f;
constexpr float SELECTED_SCALE = 1.5f;
constexpr float LANDSCAPE_CARD_ZOOM = 1.35f;

constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec4 TITLE_OUTLINE{0.07f, 0.25f, 0.33f, 1.0f};
constexpr glm::vec4 BACK_COLOR{0.94f, 0.43f, 0.49f, 1.0f};
constexpr glm::vec4 RING_COLOR{1.0f, 0.835f, 0.0f, 1.0f};
constexpr glm::vec4 COLORS_CARD{1.0f, 0.97f, 0.9f, 1.0f};
constexpr glm::vec4 HATS_CARD{0.9f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec4 STAGE_TOP{0.62f, 0.86f, 0.93f, 1.0f};
constexpr glm::vec4 STAGE_BOTTOM{0.36f, 0.68f, 0.8f, 1.0f};

glm::vec4 Vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Works through a widget handle instead of a reference, so a tween that outlasts its widget reads
// a scale of 1 and writes nothing.
TweenHandle ScaleTo(TweenEngine& tweens, TweenTarget& target, ui::Widget& widget, glm::vec3 end,
                    float duration, Ease ease) {
    ui::WidgetHandle handle = widget.handle();
    return tweens
        .To<glm::vec3>(
            target,
            [handle] {
                ui::Widget* w = handle.get();
                return w != nullptr ? w->rect.localScale : glm::vec3(1.0f);
            },
            [handle](glm::vec3 s) {
                if (ui::Widget* w = handle.get()) w->rect.localScale = s;
            },
            end, duration)
        .SetEase(ease);
}

}  // namespace

AppearanceScreen::AppearanceScreen(AppearanceScreenServices services, AppearanceServices core)
    : services_(std::move(services)),
      descriptions_(core.descriptions),
      manager_(std::make_unique<AppearanceUIManager>(core, *this)),
      screen_(services_.root.Add<ui::Widget>("")) {
    screen_.rect = ui::RectTransform::Stretched();
    const Font* font = texts_.KeyedFont();

    pageImageBack_ = &screen_.Add<ui::Image>("pageImageBack");
    // The stage's shadow on the water, and the band the carousels run along.
    pageImageBack_->color = {0.02f, 0.12f, 0.17f, 0.35f};
    pageImageBack_->cornerRadius = 60.0f;
    pageImageBack_->raycastTarget = false;
    pageImage_ = &screen_.Add<ui::Image>("pageImage");
    pageImage_->color = {1.0f, 1.0f, 1.0f, 0.22f};
    pageImage_->cornerRadius = 90.0f;
    pageImage_->raycastTarget = false;

    ui::Text& title = screen_.Add<ui::Text>("titleText");
    title.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -130.0f}, {1000.0f, 150.0f});
    title.font = font;
    title.FitOnOneLine(100.0f, 40.0f);
    title.outline = ui::TextOutline{10.0f, TITLE_OUTLINE};
    title.shadow = ui::TextShadow{{0.0f, -10.0f}, {0.0f, 0.0f, 0.0f, 0.3f}, 0.0f};
    Localize(title, "My Tobble");
    titleText_ = &title;

    ui::Image& stage = screen_.Add<ui::Image>("tobbleView1RectTransform");
    stage.color = STAGE_TOP;
    stage.bottomColor = STAGE_BOTTOM;
    stage.cornerRadius = 90.0f;
    stage.outlineWidth = 12.0f;
    stage.outlineColor = WHITE;
    stage.raycastTarget = false;
    tobbleView1RectTransform_ = &stage;

    tabs_ = &screen_.Add<ui::Widget>("tabs");
    // The manager has to exist by now, because BuildCarousel reads the packs and their element
    // counts from it.
    for (std::size_t i = 0; i < carousels_.size(); ++i) BuildCarousel(i);

    backButton_ = &screen_.Add<ui::Button>("backButton");
    backButton_->rect =
        ui::RectTransform::Anchored({0.0f, 0.0f}, {130.0f, 130.0f}, {170.0f, 170.0f});
    backButton_->color = BACK_COLOR;
    backButton_->bottomColor = Darker(BACK_COLOR, 0.86f);
    backButton_->cornerRadius = 85.0f;
    backButton_->outlineWidth = 9.0f;
    backButton_->outlineColor = WHITE;
    backButton_->shadow = ui::ShadowStyle{Darker(BACK_COLOR, 0.5f), {0.0f, -12.0f}, 0.5f, 0.0f};
    AddIcon(*backButton_, "", services_.icons, art::IconId::Back, 96.0f, WHITE);
    // The tween still running on backTarget_, such as the intro slide, is killed before the press
    // animation takes over the same target. Switching the button off then keeps a second press
    // from asking for the main menu twice.
    backButton_->onClick = [this] {
        if (leaving_) return;
        services_.tweens.Kill(backTarget_, true);
        MotionUtils::TweenScaleAndBack(services_.tweens, backTarget_, *backButton_, 1.0f, true);
        backButton_->interactable = false;
        manager_->BackToMainMenu();
    };

    // The tabs and both carousels come in from the left and the stage from the right. The back
    // button is not in this group, because it moves vertically with tweens of its own in Start and
    // PlayOutro.
    for (auto [widget, offset] : {std::pair<ui::Widget*, glm::vec2>{tabs_, {-SIDE_OFFSET, 0.0f}},
                                  {carousels_[0].area, {-SIDE_OFFSET, 0.0f}},
                                  {carousels_[1].area, {-SIDE_OFFSET, 0.0f}},
                                  {tobbleView1RectTransform_, {SIDE_OFFSET, 0.0f}}}) {
        slides_.Add(*widget, offset);
    }
    Layout();
}

// The tweens on introTarget_ hold plain pointers to the images and the back button, so they must
// not run on after the screen.
AppearanceScreen::~AppearanceScreen() {
    services_.tweens.Kill(introTarget_);
}

LocalizedUIText& AppearanceScreen::Localize(ui::Text& text, std::string key) {
    return texts_.Add(text, std::move(key));
}

// Nests three widgets for each carousel so that their effects stay apart: the area clips the
// cards, the zoom enlarges them in landscape, and the strip is squashed flat and opened again when
// carousels are switched. Elements are created in the order of their numbers, and the other
// methods use that order as an index.
void AppearanceScreen::BuildCarousel(std::size_t index) {
    CarouselView& view = carousels_[index];
    const Carousel& carousel = manager_->carousel(index);
    const bool colors = carousel.appearanceType() == AppearanceType::colors;
    const AppearanceDescriptions& descriptions = descriptions_;

    ui::Button& tab = tabs_->Add<ui::Button>(colors ? "colorsTab" : "hatsTab");
    tab.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {index == 0 ? -130.0f : 130.0f, 0.0f},
                                           {200.0f, 140.0f});
    tab.cornerRadius = 50.0f;
    tab.outlineWidth = 8.0f;
    tab.outlineColor = WHITE;
    tab.shadow = ui::ShadowStyle{{0.06f, 0.27f, 0.35f, 0.45f}, {0.0f, -10.0f}, 0.5f, 0.0f};
    if (colors) {
        const glm::vec4 dots[3] = {
            {1.0f, 0.48f, 0.4f, 1.0f}, {0.2f, 0.71f, 0.65f, 1.0f}, {1.0f, 0.78f, 0.27f, 1.0f}};
        for (int d = 0; d < 3; ++d) {
            icons::AddDisc(tab, "", {static_cast<float>(d - 1) * 46.0f, 0.0f}, 44.0f, dots[d]);
        }
    } else if (const Texture* hat =
                   services_.hatPicture ? services_.hatPicture("top_hat") : nullptr) {
        // Without a picture source, or when it has no picture for the hat, the tab stays a plain
        // button.
        ui::Image& picture = tab.Add<ui::Image>("");
        picture.rect = ui::RectTransform::Stretched(14.0f);
        picture.texture = hat;
        picture.preserveAspect = true;
        picture.raycastTarget = false;
    }
    tab.onClick = [this, index] {
        if (!leaving_) manager_->SetActiveCarousel(index);
    };
    view.tab = &tab;

    ui::Widget& area = screen_.Add<ui::Widget>(colors ? "colorsCarousel" : "hatsCarousel");
    area.clipChildren = true;
    view.area = &area;
    ui::Widget& zoom = area.Add<ui::Widget>("");
    zoom.rect = ui::RectTransform::Stretched();
    view.zoom = &zoom;
    ui::Widget& strip = zoom.Add<ui::Widget>("");
    strip.rect = ui::RectTransform::Stretched();
    view.strip = &strip;

    for (std::size_t c = 0; c < carousel.packUIs().size(); ++c) {
        const AppearancePackUI& pack = carousel.packUIs()[c];
        auto cardView = std::make_unique<CardView>();
        ui::Image& card = strip.Add<ui::Image>(pack.packId());
        card.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, CARD_SIZE);
        card.color = colors ? COLORS_CARD : HATS_CARD;
        card.bottomColor = Darker(card.color, 0.92f);
        card.cornerRadius = 70.0f;
        card.shadow = ui::ShadowStyle{{0.06f, 0.27f, 0.35f, 0.4f}, {0.0f, -14.0f}, 0.5f, 0.0f};
        cardView->card = &card;

        ui::Image& ring =
            icons::AddDisc(card, "highlight", {0.0f, 0.0f}, 150.0f, RING_COLOR, 12.0f);
        // Hidden until ShowSelections finds a chosen element on this card.
        ring.SetActive(false);
        cardView->highlight = &ring;

        const int count = pack.elementCount();
        // The chosen element grows to 1.5 times its size without touching its neighbours.
        const float step = colors ? 130.0f : 164.0f;
        // Even at the 1.7 overshoot there is a gap: a colour reaches 71.4 from its centre and its
        // neighbour 42, together 113.4 of the 130 between them. For hats it is 90.1 and 53, or
        // 143.1 of 164.
        const float size = colors ? 84.0f : 106.0f;
        // A pack is looked up by id in both lists. One that is missing from the colour list falls
        // through to the white hat look below, and without a hat entry it shows no picture either.
        const auto* colorPack = [&]() -> const ColorsPackDescription* {
            for (const auto& p : descriptions.colorsPackDescriptions) {
                if (p.packId == pack.packId()) return &p;
            }
            return nullptr;
        }();
        const auto* hatPack = [&]() -> const ModelsPackDescription* {
            for (const auto& p : descriptions.hatsPackDescriptions) {
                if (p.packId == pack.packId()) return &p;
            }
            return nullptr;
        }();
        for (int n = 0; n < count; ++n) {
            ui::Button& element = card.Add<ui::Button>("element[" + std::to_string(n) + "]");
            // Centres the row on the card: five elements with a step of 130 sit at -260, -130, 0,
            // 130 and 260.
            element.rect = ui::RectTransform::Anchored(
                {0.5f, 0.5f},
                {(static_cast<float>(n) - static_cast<float>(count - 1) * 0.5f) * step, 0.0f},
                glm::vec2(size));
            element.cornerRadius = size * 0.5f;
            element.outlineWidth = 7.0f;
            element.outlineColor = WHITE;
            element.shadow = ui::ShadowStyle{{0.0f, 0.0f, 0.0f, 0.22f}, {0.0f, -7.0f}, 0.5f, 0.0f};
            element.pressedScale = 1.0f;
            // The count comes from the pack's UI and the colours from its description, so the
            // index is checked before use.
            if (colorPack != nullptr && static_cast<std::size_t>(n) < colorPack->colors.size()) {
                element.color = Vec(colorPack->colors[static_cast<std::size_t>(n)]);
                element.bottomColor = Darker(element.color, 0.88f);
            } else {
                element.color = {1.0f, 1.0f, 1.0f, 1.0f};
                element.bottomColor = glm::vec4(0.86f, 0.92f, 0.97f, 1.0f);
                const Texture* picture = nullptr;
                if (hatPack != nullptr && services_.hatPicture &&
                    static_cast<std::size_t>(n) < hatPack->meshesInfos.size()) {
                    picture = services_.hatPicture(
                        hatPack->meshesInfos[static_cast<std::size_t>(n)].mesh);
                }
                if (picture != nullptr) {
                    ui::Image& image = element.Add<ui::Image>("");
                    image.rect = ui::RectTransform::Stretched(8.0f);
                    image.texture = picture;
                    image.preserveAspect = true;
                    image.raycastTarget = false;
                }
            }
            // The indexes are captured by value, since the loop variables are gone when the click
            // comes. Calling ShowSelections here starts the animation without waiting for the next
            // Update.
            element.onClick = [this, index, c, n] {
                if (leaving_) return;
                manager_->carousel(index).ElementClickedFromUI(c, n);
                ShowSelections(index);
            };
            cardView->elements.push_back(&element);
            // Runs parallel to `elements`. With a target for each element, killing one animation
            // leaves its neighbours' alone.
            cardView->elementTargets.push_back(std::make_unique<TweenTarget>());
        }
        view.cards.push_back(std::move(cardView));
    }
    // Stays hidden until SwitchCarousel shows this carousel, so that the two never lie on top of
    // each other.
    area.SetActive(false);
}

// Called by the constructor and on each Update, but it rearranges only when the orientation
// changes. A square screen counts as portrait.
void AppearanceScreen::Layout() {
    services_.ui.Layout();
    const glm::vec2 size = screen_.size();
    const bool landscape = size.x > size.y;
    // landscape_ is empty at first and so differs from both values, which lets the first call
    // through.
    if (landscape_ == landscape) return;
    const bool relayout = landscape_.has_value();
    landscape_ = landscape;
    if (relayout) {
        // Slides in progress still aim at the old places, so they are finished before the
        // rectangles are replaced.
        slides_.Finish(services_.tweens);
    }
    const auto place = [](ui::Widget& w, glm::vec2 at, glm::vec2 extent) {
        w.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, at, extent);
    };
    if (landscape) {
        place(*pageImageBack_, {-850.0f, -650.0f}, {1000.0f, 110.0f});
        place(*pageImage_, {700.0f, -160.0f}, {1700.0f, 600.0f});
        place(*tobbleView1RectTransform_, {-850.0f, -60.0f}, {1120.0f, 1120.0f});
        place(*tabs_, {700.0f, 380.0f}, {600.0f, 160.0f});
        for (CarouselView& view : carousels_)
            place(*view.area, {700.0f, -160.0f}, {1640.0f, 560.0f});
    } else {
        place(*pageImageBack_, {0.0f, -110.0f}, {700.0f, 90.0f});
        place(*pageImage_, {0.0f, -470.0f}, {1080.0f, 440.0f});
        place(*tobbleView1RectTransform_, {0.0f, 300.0f}, {780.0f, 780.0f});
        place(*tabs_, {0.0f, -200.0f}, {600.0f, 160.0f});
        for (CarouselView& view : carousels_) place(*view.area, {0.0f, -470.0f}, {1080.0f, 400.0f});
    }
    // Lying down there is room for bigger cards.
    for (CarouselView& view : carousels_) {
        const float zoom = landscape ? LANDSCAPE_CARD_ZOOM : 1.0f;
        // Dividing the size by the zoom makes the enlarged widget cover the area exactly: 1640 /
        // 1.35 is about 1215, and scaled by 1.35 it is 1640 again.
        view.zoom->rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f},
                                                      view.area->rect.sizeDelta / zoom);
        view.zoom->rect.localScale = glm::vec3(zoom, zoom, 1.0f);
    }
    // The second pass brings the window rectangles up to date, which AreaOf and
    // MeasureVerticalBounds read next.
    services_.ui.Layout();
    // The carousels measure their area again: the cards keep their places.
    for (std::size_t i = 0; i < carousels_.size(); ++i) {
        // A carousel that has not started has no card positions to carry over; StartCarousel will
        // measure it later.
        if (!carousels_[i].started) continue;
        Carousel& carousel = manager_->carousel(i);
        std::vector<float> xs;
        for (std::size_t c = 0; c < carousel.packUIs().size(); ++c) {
            xs.push_back(carousel.motion().anchoredX(c));
        }
        // The new motion takes over the old positions but not the vertical bounds, which is why
        // these are measured again below. Centring comes after the replacement, as it acts on the
        // new motion.
        carousel.motion() = CarouselMotion(AreaOf(carousels_[i]), xs);
        if (carousel.selectedPackUI()) carousel.CenterOn(*carousel.selectedPackUI());
        MeasureVerticalBounds(i);
    }
}

// Gives the carousel's extent in window units. The scale factor includes the landscape zoom,
// because card positions are counted inside the zoomed widget.
CarouselArea AppearanceScreen::AreaOf(const CarouselView& view) const {
    const ui::Rect rect = view.area->WindowRect();
    const glm::vec2 window = services_.ui.windowSize();
    CarouselArea area;
    area.scaleFactor = ui::CanvasScaleFor(window) * view.zoom->rect.localScale.x;
    area.screenWidth = window.x;
    // The ring turns a card over only once it is a card and a half out, so that the chosen card
    // has a neighbour on both sides; the mask shows the middle of that.
    const float middle = rect.x + rect.width * 0.5f;
    // In portrait the area is 1080 wide, half of it 540, but a card and a half is 1140, so the
    // larger value wins and the ring reaches beyond the mask.
    const float half = std::max(rect.width * 0.5f, 1.5f * CARD_SPACING * area.scaleFactor);
    area.minX = middle - half;
    area.maxX = middle + half;
    return area;
}

void AppearanceScreen::MeasureVerticalBounds(std::size_t index) {
    const ui::Rect rect = carousels_[index].area->WindowRect();
    manager_->carousel(index).motion().SetVerticalBounds(rect.y, rect.y + rect.height);
}

// Spreads the cards evenly around the centre: three packs start at -760, 0 and 760. It needs a
// finished layout, because AreaOf reads the area's window rectangle.
void AppearanceScreen::StartCarousel(std::size_t index) {
    CarouselView& view = carousels_[index];
    Carousel& carousel = manager_->carousel(index);
    std::vector<float> xs;
    const std::size_t count = carousel.packUIs().size();
    for (std::size_t c = 0; c < count; ++c) {
        xs.push_back((static_cast<float>(c) - static_cast<float>(count - 1) * 0.5f) * CARD_SPACING);
    }
    carousel.Start(AreaOf(view), xs);
    // From here on Layout and Update include this carousel.
    view.started = true;
    // Shows the starting positions and the saved choice at once, without waiting for the first
    // Update.
    PlaceCards(index);
    ShowSelections(index);
}

void AppearanceScreen::Start() {
    // Has to come first, as the carousels measure their areas in window units.
    services_.ui.Layout();
    for (std::size_t i = 0; i < carousels_.size(); ++i) StartCarousel(i);
    manager_->Start();

    TweenEngine& tweens = services_.tweens;
    slides_.SlideIn(tweens, INTRO_DURATION, Ease::OutSine);
    ui::Widget* back = backButton_;
    // The resting height is read before the button is moved below the edge, otherwise the tween
    // would have nowhere to return to.
    const float restY = back->rect.anchoredPosition.y;
    back->rect.anchoredPosition.y = -BACK_OFFSET;
    tweens
        .To<float>(
            backTarget_, [back] { return back->rect.anchoredPosition.y; },
            [back](float y) { back->rect.anchoredPosition.y = y; }, restY, INTRO_DURATION)
        .SetEase(Ease::OutSine);
    for (auto [image, duration] :
         {std::pair<ui::Image*, float>{pageImageBack_, 1.0f}, {pageImage_, 1.25f}}) {
        // Each image's own opacity is the target of its fade, 0.35 for the shadow and 0.22 for the
        // band, so it is saved before being set to 0.
        const float full = image->color.a;
        image->color.a = 0.0f;
        tweens
            .Fade(
                introTarget_, [image] { return image->color; },
                [image](glm::vec4 c) { image->color = c; }, full, duration)
            .SetDelay(BACKGROUND_DELAY)
            .SetEase(Ease::OutSine);
    }
}

void AppearanceScreen::Update(float dt) {
    // Comes first, so that the carousels move within the measurements of a screen that was just
    // turned.
    Layout();
    const std::optional<std::size_t> active = manager_->activeCarouselIndex();
    for (std::size_t i = 0; i < carousels_.size(); ++i) {
        if (!carousels_[i].started) continue;
        CarouselPointer pointer;
        // Both carousels keep moving, but only the active one feels the finger, and none does
        // after leaving has begun. The position is passed on even when nothing is held.
        pointer.held = pointerHeld_ && active == i && !leaving_;
        pointer.x = pointer_.x;
        pointer.y = pointer_.y;
        manager_->carousel(i).Update(dt, pointer);
        PlaceCards(i);
        // Cheap enough for each frame, because cards whose selection has not changed are skipped.
        ShowSelections(i);
    }
}

// The motion owns position and scale and the widgets merely copy them, so a change made directly
// to a card's x or scale is lost on the next Update.
void AppearanceScreen::PlaceCards(std::size_t index) {
    CarouselView& view = carousels_[index];
    const CarouselMotion& motion = manager_->carousel(index).motion();
    for (std::size_t c = 0; c < view.cards.size(); ++c) {
        ui::Image& card = *view.cards[c]->card;
        card.rect.anchoredPosition.x = motion.anchoredX(c);
        const float scale = motion.scale(c);
        card.rect.localScale = glm::vec3(scale, scale, 1.0f);
    }
}

// Compares each pack's selection with the one last shown and animates the difference. A negative
// number means that nothing on the card is chosen, which shrinks the old element and hides the
// ring.
void AppearanceScreen::ShowSelections(std::size_t index) {
    CarouselView& view = carousels_[index];
    const Carousel& carousel = manager_->carousel(index);
    TweenEngine& tweens = services_.tweens;
    for (std::size_t c = 0; c < view.cards.size(); ++c) {
        CardView& card = *view.cards[c];
        const int selected = carousel.packUIs()[c].seletedElementNumber();
        if (selected == card.shownSelection) continue;
        card.shownSelection = selected;
        for (std::size_t n = 0; n < card.elements.size(); ++n) {
            ui::Button& element = *card.elements[n];
            TweenTarget& target = *card.elementTargets[n];
            // A scale of exactly 1 marks an element that is neither chosen nor still moving;
            // anything else has to be brought back when it is not the selection.
            const bool atRest = element.rect.localScale.x == 1.0f;
            if (static_cast<int>(n) == selected) {
                if (!atRest) continue;
                ui::Image& ring = *card.highlight;
                ring.rect.anchoredPosition = element.rect.anchoredPosition;
                // A colour of 84 gets a ring of 84 * 1.5 + 30 = 156, which leaves 15 on each side
                // of the grown element.
                ring.rect.sizeDelta = glm::vec2(element.rect.sizeDelta.x * SELECTED_SCALE + 30.0f);
                // Starting from nothing also tells the check after the loop that the ring has to
                // grow again.
                ring.rect.localScale = glm::vec3(0.0f, 0.0f, 1.0f);
                // The ring is raised before the element, so the element ends up in front of its
                // ring and both in front of the neighbours.
                ring.SetAsLastSibling();
                element.SetAsLastSibling();
                tweens.Kill(target);
                SequenceHandle grow = tweens.Sequence(&target);
                grow.Append(ScaleTo(tweens, target, element, glm::vec3(SELECTED_GROW), 0.25f,
                                    Ease::OutSine))
                    .Append(ScaleTo(tweens, target, element, glm::vec3(SELECTED_SCALE), 0.1f,
                                    Ease::OutSine));
            } else if (!atRest) {
                tweens.Kill(target);
                ScaleTo(tweens, target, element, glm::vec3(1.0f), 0.25f, Ease::OutSine);
                // The sound belongs to the element that shrinks, so the first choice on a card,
                // with nothing to replace, stays silent.
                services_.sounds.PlayButtonSound();
            }
        }
        ui::Image& ring = *card.highlight;
        ring.SetActive(selected >= 0);
        // A ring already at full size is left alone. One that was reset above, or is still
        // growing, has its tween replaced by a new one.
        if (selected >= 0 && ring.rect.localScale.x < 1.0f) {
            tweens.Kill(card.highlightTarget);
            ScaleTo(tweens, card.highlightTarget, ring, glm::vec3(1.0f), 0.35f, Ease::OutSine);
        }
    }
}

// Only records the pointer. Update hands it to the carousels, so several events between two frames
// count as the last position.
void AppearanceScreen::ObservePointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            pointerHeld_ = true;
            pointer_ = {event.x, event.y};
            break;
        case PointerPhase::Move:
            pointer_ = {event.x, event.y};
            break;
        case PointerPhase::Up:
            pointerHeld_ = false;
            pointer_ = {event.x, event.y};
            break;
    }
}

void AppearanceScreen::BackKeyPressed() {
    // Takes the button's own path, so the key is ignored whenever the button cannot be pressed, as
    // after the first press.
    if (backButton_->pressable()) backButton_->onClick();
}

// The indexes are not checked; the caller has to stay within the carousels, cards and elements
// that exist.
ui::Button& AppearanceScreen::element(std::size_t carousel, std::size_t card, int n) {
    return *carousels_[carousel].cards[card]->elements[static_cast<std::size_t>(n)];
}

ui::Widget& AppearanceScreen::card(std::size_t carousel, std::size_t card) {
    return *carousels_[carousel].cards[card]->card;
}

void AppearanceScreen::PlaySound(UiSound sound, double delay) {
    PlayUiSound(services_.sounds, services_.scheduler, sound, delay);
}

// Runs in two halves: the old strip folds flat, and its completion shows the new one, so the
// change takes twice CAROUSEL_SWITCH. The old tab fades back during the first half and the new tab
// lights up in the second.
void AppearanceScreen::SwitchCarousel(std::optional<std::size_t> from, std::size_t to) {
    TweenEngine& tweens = services_.tweens;
    // Captures its values by copy, because after a fold it runs when SwitchCarousel has long
    // returned.
    const auto show = [this, to] {
        CarouselView& view = carousels_[to];
        TweenEngine& tw = services_.tweens;
        // Switches the other area off in the same pass, so exactly one carousel is visible
        // afterwards.
        for (CarouselView& other : carousels_) other.area->SetActive(&other == &view);
        // Flat in height but full in width, the strip opens like a blind.
        view.strip->rect.localScale = glm::vec3(1.0f, 0.0f, 1.0f);
        ScaleTo(tw, view.stripTarget, *view.strip, glm::vec3(1.0f), CAROUSEL_SWITCH, Ease::OutSine)
            .OnComplete([this, to] { MeasureVerticalBounds(to); });
        ui::Button& tab = *view.tab;
        tw.Kill(view.tabTarget);
        // The lower colour is derived anew at each step, which keeps the tab's gradient in
        // proportion during the fade.
        tw.To<glm::vec4>(
            view.tabTarget, [&tab] { return tab.color; },
            [&tab](glm::vec4 c) {
                tab.color = c;
                tab.bottomColor = Darker(c, 0.9f);
            },
            SELECTED_TAB_COLOR, CAROUSEL_SWITCH);
        ScaleTo(tw, view.tabTarget, tab, glm::vec3(1.25f, 1.25f, 1.0f), CAROUSEL_SWITCH,
                Ease::OutSine);
    };
    // With no carousel shown before there is nothing to fold, and the new one opens at once.
    if (!from) {
        show();
        return;
    }
    CarouselView& old = carousels_[*from];
    // An opening that is still running would pull against the fold, so it is stopped first.
    tweens.Kill(old.stripTarget);
    ScaleTo(tweens, old.stripTarget, *old.strip, glm::vec3(1.0f, 0.0f, 1.0f), CAROUSEL_SWITCH,
            Ease::OutSine)
        .OnComplete(show);
    ui::Button& tab = *old.tab;
    tweens.Kill(old.tabTarget);
    tweens.To<glm::vec4>(
        old.tabTarget, [&tab] { return tab.color; },
        [&tab](glm::vec4 c) {
            tab.color = c;
            tab.bottomColor = Darker(c, 0.9f);
        },
        WHITE, CAROUSEL_SWITCH);
    ScaleTo(tweens, old.tabTarget, tab, glm::vec3(1.0f), CAROUSEL_SWITCH, Ease::OutSine);
}

void AppearanceScreen::PlayOutro() {
    // Set before the animations begin, so that clicks on tabs and elements and a held drag have no
    // effect from here on.
    leaving_ = true;
    TweenEngine& tweens = services_.tweens;
    slides_.SlideOut(tweens, INTRO_DURATION, Ease::OutSine);
    // The strip folds in 0.25 seconds, half the time its area takes to slide out.
    if (const auto active = manager_->activeCarouselIndex()) {
        CarouselView& view = carousels_[*active];
        tweens.Kill(view.stripTarget);
        ScaleTo(tweens, view.stripTarget, *view.strip, glm::vec3(1.0f, 0.0f, 1.0f), 0.25f,
                Ease::OutSine);
    }
    ui::Widget* back = backButton_;
    // Uses introTarget_, since backTarget_ may still carry the press animation that the click on
    // the button started.
    tweens
        .To<float>(
            introTarget_, [back] { return back->rect.anchoredPosition.y; },
            [back](float y) { back->rect.anchoredPosition.y = y; }, -BACK_OFFSET, INTRO_DURATION)
        .SetEase(Ease::InSine);
    for (auto [image, duration] :
         {std::pair<ui::Image*, float>{pageImageBack_, 1.0f}, {pageImage_, 1.25f}}) {
        tweens
            .Fade(
                introTarget_, [image] { return image->color; },
                [image](glm::vec4 c) { image->color = c; }, 0.0f, duration)
            .SetDelay(BACKGROUND_DELAY)
            .SetEase(Ease::OutSine);
    }
    for (CarouselView& view : carousels_) view.tab->interactable = false;
}

}  // namespace vexlo
