/*
 * Show turns the buttons off and points the click gate at one cell; Hide undoes both, lifting any
 * restriction.
 */
#include "core/tutorial/click_on_cube_popup.hpp"

namespace vexlo {

void ClickOnCubePopup::Show(float x, float z) {
    if (enableButtons_) enableButtons_(false);
    gates_.clickPosition = {x, 0, z};
    x_ = x;
    z_ = z;
    shown_ = true;
}

void ClickOnCubePopup::Hide() {
    if (enableButtons_) enableButtons_(true);
    gates_.clickPosition = TutorialGates::NO_RESTRICTION;
    shown_ = false;
}

}  // namespace vexlo
