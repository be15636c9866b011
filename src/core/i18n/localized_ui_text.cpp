/*
 * Collects what a widget takes over from the manager and leaves the parts it opts out of unset.
 */
#include "core/i18n/localized_ui_text.hpp"

namespace vexlo {

LocalizedUITextRefresh RefreshText(const LocalizedUITextSettings& widget,
                                   const LocalizationManager& manager) {
    LocalizedUITextRefresh refresh;
    if (!widget.dontOverrideTextOnStart) refresh.text = manager.GetLocalizedText(widget.key);
    if (!widget.dontOverrideFont) refresh.font = manager.GetFont(widget.lowerCaseFont);
    if (!widget.dontOverrideLineSpacing) {
        // A forced spacing is used as it is, without the multiplier; otherwise a spacing of 1.2
        // and a multiplier of 1.5 give 1.8.
        refresh.lineSpacing = manager.IsJapanese() && widget.forceLineSpacing != 0
                                  ? widget.forceLineSpacing
                                  : widget.lineSpacing * manager.GetLineSpacingMultiplier();
    }
    return refresh;
}

}  // namespace vexlo
