/*
 * Keeps one family's choice in step on the cards, the tobble and the store. The constructor builds
 * the cards, and Start then supplies the real layout and restores or creates the selection. From
 * there a choice comes from a tap or from a snap that Update sees finish, and both pass through
 * ElementClickedFromUI to SelectElement, which saves it. One index names the same pack in packUIs_
 * and in motion_.
 */
#include "core/appearance/carousel.hpp"

#include <cmath>

#include "core/appearance/appearance_entry.hpp"

namespace vexlo {

namespace {

template <typename Pack>
void AddCards(const std::vector<Pack>& packs, const AppearanceDescriptions& descriptions,
              std::vector<AppearancePackUI>& cards) {
    for (const Pack& pack : packs) {
        cards.emplace_back(pack.packId, descriptions.ElementCount(pack.packId));
    }
}

}  // namespace

Carousel::Carousel(Services services, AppearanceType appearanceType, std::size_t defaultPack)
    : services_(services), appearanceType_(appearanceType), defaultPack_(defaultPack) {
    if (appearanceType == AppearanceType::colors) {
        AddCards(services_.descriptions.colorsPackDescriptions, services_.descriptions, packUIs_);
    } else {
        AddCards(services_.descriptions.hatsPackDescriptions, services_.descriptions, packUIs_);
    }
    if (defaultPack_ >= packUIs_.size()) defaultPack_ = 0;
    // A placeholder at zero positions: AcceptsTaps and Update dereference motion_, so it must hold
    // a value before Start replaces it.
    motion_.emplace(CarouselArea{}, std::vector<float>(packUIs_.size(), 0.0f));
}

std::optional<std::size_t> Carousel::CardOf(std::string_view packId) const {
    for (std::size_t i = 0; i < packUIs_.size(); ++i) {
        if (packUIs_[i].packId() == packId) return i;
    }
    return std::nullopt;
}

void Carousel::Start(const CarouselArea& area, std::vector<float> cardAnchoredX) {
    // Missing positions become 0 and surplus ones are dropped, so motion_ has exactly one position
    // per card.
    cardAnchoredX.resize(packUIs_.size(), 0.0f);
    motion_.emplace(area, std::move(cardAnchoredX));
    if (packUIs_.empty()) return;

    for (const std::string& entry : services_.store.GetSelectedAppearanceElements()) {
        const std::optional<AppearanceEntry> parsed = ParseAppearanceEntry(entry);
        if (!parsed) continue;
        const std::optional<std::size_t> card = CardOf(parsed->packId);
        // Entries of the other family have no card here, and a number past the pack's last element
        // is skipped too. The first usable entry wins and is not saved again.
        if (!card || parsed->elementNumber >= packUIs_[*card].elementCount()) continue;
        CenterOn(*card);
        SelectOnCards(parsed->packId, parsed->elementNumber);
        lastSelectedElement_ = entry;
        return;
    }
    const std::string& packId = packUIs_[defaultPack_].packId();
    CenterOn(defaultPack_);
    SelectOnCards(packId, 0);
    lastSelectedElement_ = FormatAppearanceEntry(packId, 0);
    services_.store.SaveSelectedAppearanceElement(FamilyWord(appearanceType_), packId, 0);
}

void Carousel::OnShown() {
    if (selectedPackUI_) CenterOn(*selectedPackUI_);
}

void Carousel::CenterOn(std::size_t card, std::function<void()> onCentered) {
    // A new request replaces a callback still waiting, even when it brings none itself.
    onCentered_ = std::move(onCentered);
    motion_->CenterOn(card);
}

CarouselMotion::Frame Carousel::Update(float dt, const CarouselPointer& pointer) {
    const CarouselMotion::Frame frame = motion_->Update(dt, pointer);
    if (frame.centred) {
        // Moved to a local first, so the callback may call CenterOn and set a new one without
        // overwriting the function being run.
        if (const std::function<void()> onCentered = std::move(onCentered_)) onCentered();
    }
    if (frame.snappedCard) {
        const std::size_t card = *frame.snappedCard;
        selectedPackUI_ = card;
        const std::optional<AppearanceEntry> last = ParseAppearanceEntry(lastSelectedElement_);
        // Snapping back onto the pack already chosen keeps its element. On another pack the tap
        // path is open, because the finished snap has left the motion idle and cleared the
        // interaction flag.
        if (!last || last->packId != packUIs_[card].packId()) {
            ElementClickedFromUI(card, StoredElementOf(card));
        }
    }
    return frame;
}

int Carousel::StoredElementOf(std::size_t card) const {
    const AppearancePackUI& pack = packUIs_[card];
    for (const std::string& entry : services_.store.GetSelectedAppearanceElements()) {
        const std::optional<AppearanceEntry> parsed = ParseAppearanceEntry(entry);
        if (parsed && parsed->packId == pack.packId() &&
            parsed->elementNumber < pack.elementCount()) {
            return parsed->elementNumber;
        }
    }
    return 0;
}

void Carousel::ElementClickedFromUI(std::size_t card, int n) {
    // The interaction flag outlasts the release until the snap ends, so a tap while the cards
    // still coast after a drag is refused.
    if (!AcceptsTaps() || motion_->isPlayerInteractingWith()) return;
    if (card >= packUIs_.size() || n < 0 || n >= packUIs_[card].elementCount()) return;
    if (std::fabs(motion_->anchoredX(card)) > OFF_CENTRE_TAP) CenterOn(card);
    SelectElement(packUIs_[card].packId(), n);
}

bool Carousel::SelectElement(std::string_view packId, int n) {
    std::string entry = FormatAppearanceEntry(packId, n);
    if (entry == lastSelectedElement_) return false;
    // From here on `packId` is still read, so it must not be a view into lastSelectedElement_.
    lastSelectedElement_ = std::move(entry);
    SelectOnCards(packId, n);
    services_.store.SaveSelectedAppearanceElement(FamilyWord(appearanceType_), packId, n);
    return true;
}

void Carousel::SelectOnCards(std::string_view packId, int n) {
    // The loop does not stop at a match: every card is told of the choice, and one that answers
    // true becomes the selected pack.
    for (std::size_t i = 0; i < packUIs_.size(); ++i) {
        if (packUIs_[i].SelectElement(packId, n)) {
            selectedPackUI_ = i;
            services_.descriptions.ApplyElement(packId, n, services_.tobble);
        }
    }
}

}  // namespace vexlo
