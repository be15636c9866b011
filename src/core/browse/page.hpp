// The list the current level belongs to; much behaviour differs by page.
#pragma once

namespace vexlo {

enum class Page {
    MainMenu = 0,
    StandardLevels = 1,  // the built-in campaign
    CreatedLevels = 2,   // levels made in the editor
    ScannedLevels = 3,   // levels read from QR codes
    FeaturedLevels = 4,  // community puzzles
    ShopPanel = 5,       // the appearance screen
};

}  // namespace vexlo
