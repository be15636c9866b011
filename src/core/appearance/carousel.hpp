// One carousel of the appearance screen: the pack cards of one family, their motion, and the
// choice of an element — stored in the player data and put on the tobble shown on the screen.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/appearance/appearance_descriptions.hpp"
#include "core/appearance/appearance_pack_ui.hpp"
#include "core/appearance/appearance_store.hpp"
#include "core/appearance/appearance_type.hpp"
#include "core/appearance/carousel_motion.hpp"

namespace vexlo {

// Shared by the carousels of the screen: off while the screen is leaving.
struct AppearanceInput {
    bool acceptInput = true;
};

class Carousel final {
  public:
    static constexpr float OFF_CENTRE_TAP = 10;  // canvas units

    struct Services {
        const AppearanceDescriptions& descriptions;
        AppearanceStore& store;
        AppearanceInput& input;
        TobbleAppearance& tobble;  // the tobble shown on the screen
    };

    // One card per pack of the family, in on-screen order; `defaultPack` is the card chosen when
    // nothing of the family is stored.
    Carousel(Services services, AppearanceType appearanceType, std::size_t defaultPack = 0);

    // Lays the cards out (anchored x of each, left to right) and selects the stored choice or the
    // default card's first element, which is then stored.
    void Start(const CarouselArea& area, std::vector<float> cardAnchoredX);
    // The carousel is shown again (its tab was chosen): it re-centres on the selected card.
    void OnShown();

    CarouselMotion::Frame Update(float dt, const CarouselPointer& pointer);

    void CenterOn(std::size_t card, std::function<void()> onCentered = {});
    // Taps are refused while the screen is leaving or this carousel is centring a card.
    bool AcceptsTaps() const {
        return services_.input.acceptInput && motion_->state() != CarouselMotion::State::Centring;
    }
    // A tap on element `n` of card `card`.
    void ElementClickedFromUI(std::size_t card, int n);
    // False when packId@n is already the last selection.
    bool SelectElement(std::string_view packId, int n);

    AppearanceType appearanceType() const { return appearanceType_; }
    const std::vector<AppearancePackUI>& packUIs() const { return packUIs_; }
    std::optional<std::size_t> selectedPackUI() const { return selectedPackUI_; }
    const std::string& lastSelectedElement() const { return lastSelectedElement_; }
    const CarouselMotion& motion() const { return *motion_; }
    CarouselMotion& motion() { return *motion_; }

  private:
    std::optional<std::size_t> CardOf(std::string_view packId) const;
    // Selects on the cards and dresses the tobble, without storing.
    void SelectOnCards(std::string_view packId, int n);
    // The element of `card` stored in the player data, 0 when none.
    int StoredElementOf(std::size_t card) const;

    Services services_;
    AppearanceType appearanceType_;
    std::size_t defaultPack_;
    std::vector<AppearancePackUI> packUIs_;
    std::optional<CarouselMotion> motion_;
    std::optional<std::size_t> selectedPackUI_;
    std::string lastSelectedElement_;
    std::function<void()> onCentered_;
};

}  // namespace vexlo
