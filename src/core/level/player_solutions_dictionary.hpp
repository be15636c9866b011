// The stored solutions of every level, keyed by level hash code, and their JSON form inside the
// player-data file: {"keys":[-287724193],"values":[{"i":[{"x":0,"z":2,"i":3}]}]}.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/level/player_solution_saver.hpp"
#include "core/level/serializable_dictionary.hpp"
#include "core/util/result.hpp"

namespace vexlo {

using PlayerSolutionsDictionary =
    SerializableDictionary<std::int32_t, PlayerSolutionSaver::PlayerSolution>;

// Lays out a copy of the dictionary, so the live one keeps no stale lists.
nlohmann::ordered_json PlayerSolutionsToJson(const PlayerSolutionsDictionary& solutions);

// Reads the two-list object found at `where` and folds it into the map. Missing keys leave their
// parts empty; values of the wrong type are errors.
Result<PlayerSolutionsDictionary> PlayerSolutionsFromJson(const nlohmann::json& value,
                                                          const std::string& where);

}  // namespace vexlo
