// The done marks of the shipped tutorials as a whole: all set at once (for scripted runs that
// skip the tutorials) or all cleared (the settings' replay), flushed at once either way.
#pragma once

#include "core/data/player_preferences.hpp"

namespace vexlo {

void MarkTutorialsDone(PlayerPreferences& preferences);
// Every shipped tutorial shows again on its level.
void ClearTutorialMarks(PlayerPreferences& preferences);

}  // namespace vexlo
