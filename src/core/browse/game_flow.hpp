// The game manager's moves between scenes, as the menus and the catalogue ask for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexlo {

class GameFlow {
  public:
    virtual ~GameFlow() = default;
    // Opens the game scene on a level; an empty string when the level is already cached, hash
    // code 0 for a new level in the editor.
    virtual void LoadLevel(std::int32_t levelHashCode,
                           std::string_view levelDescriptionCompressed) = 0;
    virtual void TransitionToScene(int scene) = 0;
};

}  // namespace vexlo
