/*
 * Converts the dictionary of player solutions to JSON and back, through its two lists, keys and
 * values. Writing runs OnBeforeSerialize before the lists are read; reading fills the lists first
 * and then runs OnAfterDeserialize.
 */
#include "core/level/player_solutions_dictionary.hpp"

#include "core/util/json_record_reader.hpp"

namespace vexlo {

namespace {

using InstructionLocation = PlayerSolutionSaver::InstructionLocation;
using PlayerSolution = PlayerSolutionSaver::PlayerSolution;
using Json = nlohmann::json;

Result<Done> ReadLocation(const Json& value, const std::string& where,
                          InstructionLocation& location) {
    return JsonRecordReader(value, where)
        .Int32("x", location.x)
        .Int32("z", location.z)
        .Int32("i", location.i)
        .Finish();
}

Result<Done> ReadSolution(const Json& value, const std::string& where, PlayerSolution& solution) {
    return JsonRecordReader(value, where)
        .List<InstructionLocation>("i", solution.i, ReadLocation)
        .Finish();
}

}  // namespace

nlohmann::ordered_json PlayerSolutionsToJson(const PlayerSolutionsDictionary& solutions) {
    // OnBeforeSerialize runs on a copy, so the caller's const object stays untouched; the caller's
    // own keys and values are not carried over.
    PlayerSolutionsDictionary laidOut;
    laidOut.dictionary = solutions.dictionary;
    laidOut.OnBeforeSerialize();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const PlayerSolution& solution : laidOut.values) {
        nlohmann::ordered_json locations = nlohmann::ordered_json::array();
        for (const InstructionLocation& location : solution.i) {
            // Pairs that start with a string become an object, and ordered_json keeps their order:
            // x 2, z -1 and i 3 give {"x":2,"z":-1,"i":3}.
            locations.push_back({{"x", location.x}, {"z", location.z}, {"i", location.i}});
        }
        values.push_back({{"i", std::move(locations)}});
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["keys"] = laidOut.keys;
    object["values"] = std::move(values);
    return object;
}

Result<PlayerSolutionsDictionary> PlayerSolutionsFromJson(const nlohmann::json& value,
                                                          const std::string& where) {
    PlayerSolutionsDictionary solutions = PlayerSolutionsDictionary::New();
    Result<Done> read = JsonRecordReader(value, where)
                            .Int32List("keys", solutions.keys)
                            .List<PlayerSolution>("values", solutions.values, ReadSolution)
                            .Finish();
    // Leaving before OnAfterDeserialize keeps lists that failed to read from being turned into a
    // dictionary.
    if (!read) return Error{read.error()};
    solutions.OnAfterDeserialize();
    return solutions;
}

}  // namespace vexlo
