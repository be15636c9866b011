// The two families of the tobble's appearance. Their names are also the words every pack
// identifier of the family contains.
#pragma once

#include <string_view>

namespace vexlo {

enum class AppearanceType {
    colors = 0,
    hats = 1,
};

constexpr std::string_view FamilyWord(AppearanceType appearanceType) {
    return appearanceType == AppearanceType::colors ? "colors" : "hats";
}

}  // namespace vexlo
