/*
 * Gates the rating panel on a store address and a stored flag.
 */
#include "core/community/rate_manager.hpp"

namespace vexlo {

bool RateManager::Active() const {
    return !services_.storeUrl.empty() && services_.preferences.GetInt(RATE_PANEL_OPEN_ONCE) != 1;
}

void RateManager::OpenPanel() {
    if (!Active()) return;
    // Stored and flushed before the panel appears, so a run that ends while it is open still
    // counts it.
    services_.preferences.SetInt(RATE_PANEL_OPEN_ONCE, 1);
    services_.preferences.Flush();
    if (services_.showPanel) services_.showPanel();
}

void RateManager::OpenAppStore() {
    if (!services_.storeUrl.empty() && services_.openUri) services_.openUri(services_.storeUrl);
}

}  // namespace vexlo
