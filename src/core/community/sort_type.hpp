// The orders in which the community puzzles can be shown.
#pragma once

#include <string_view>

namespace vexlo {

enum class SortType {
    TopRated = 0,
    MostSolved = 1,
    LessSolved = 2,
    Random = 3,
    None = 4,  // the shipped order
};

// The name sent with the "level_sort" analytics event.
constexpr std::string_view SortTypeName(SortType sortType) {
    switch (sortType) {
        case SortType::TopRated:
            return "TopRated";
        case SortType::MostSolved:
            return "MostSolved";
        case SortType::LessSolved:
            return "LessSolved";
        case SortType::Random:
            return "Random";
        case SortType::None:
            return "None";
    }
    return "None";
}

}  // namespace vexlo
