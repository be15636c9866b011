// vexlo-levels: proposes, shows and builds the levels that ship with the game.
//
//   vexlo-levels generate --features F [options]   candidate boards, best first
//   vexlo-levels evolve BOARDS NUMBER [options]    variations of a designed board, best first
//   vexlo-levels show BOARDS                        each designed board solved, as text
//   vexlo-levels simplify BOARDS                    the boards with unneeded wood made stone
//   vexlo-levels build CAMPAIGN FEATURED NEW OUT    the shipped lists, JSON files and the table
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board_source.hpp"
#include "board_text.hpp"
#include "core/browse/built_in_levels.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_layout.hpp"
#include "core/level/level_serializer.hpp"
#include "generator.hpp"
#include "level_builder.hpp"

namespace vexlo::tools {
namespace {

// Returns the exit status for a bad command line, so callers can write "return Usage()". Status 1
// is kept for commands that were understood but failed.
int Usage() {
    std::cerr
        << "usage: vexlo-levels generate --features F [--platforms MIN-MAX] [--x MIN..MAX]\n"
           "                     [--zmax N] [--instructions MIN-MAX] [--solutions N] [--pairs N]\n"
           "                     [--wood SHARE] [--turn CHANCE] [--spur CHANCE]\n"
           "                     [--min-nodes N] [--max-nodes N] [--style walk|line|mirror|grid]\n"
           "                     [--holes SHARE] [--attempts N] [--keep N] [--seed N]\n"
           "       vexlo-levels evolve BOARDS NUMBER [generate's options]\n"
           "       vexlo-levels show BOARDS\n"
           "       vexlo-levels simplify BOARDS\n"
           "       vexlo-levels build CAMPAIGN_BOARDS FEATURED_BOARDS NEW_BOARDS OUT_DIR\n";
    return 2;
}

// Empty only when the file cannot be opened; an empty file gives an empty string. Binary mode
// keeps the line endings as they are on disk.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces a file that already exists. The folder must be there beforehand, since opening a stream
// does not create one. Binary mode writes "\n" unchanged on every platform, so the generated files
// do not differ between systems.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Names are joined in the fixed order below, whatever the bit values: a board with wood and Jump
// gives "jump+wood", and no known bit set gives "none".
std::string FeatureNames(std::uint8_t features) {
    std::string names;
    const auto add = [&](std::uint8_t bit, const char* name) {
        if (!(features & bit)) return;
        if (!names.empty()) names += '+';
        names += name;
    };
    add(LevelCharacteristic::Jump, "jump");
    add(LevelCharacteristic::Teleport, "teleport");
    add(LevelCharacteristic::FallingWood, "wood");
    add(LevelCharacteristic::Rewind, "rewind");
    return names.empty() ? "none" : names;
}

// One line of figures for ShowCommand. The node count is that of the reference search, not of the
// solve that supplies the other figures, and the platform count leaves out the start. Wood that
// changes nothing is mentioned here because ShowCommand builds without insisting that features are
// needed.
std::string Stats(const BuiltLevel& built) {
    const Solver::Result& s = built.solve;
    std::string text = "instructions " + std::to_string(s.instructions) + ", minimal solutions " +
                       std::to_string(s.minimalSolutions) + ", nodes " +
                       std::to_string(built.searchNodes) + ", platforms " +
                       std::to_string(built.description.cu.size());
    if (s.necessary.jump) text += ", needs jump";
    if (s.necessary.rewind) text += ", needs rewind";
    if (built.asStone && !WoodMatters(s, *built.asStone)) text += ", wood changes nothing";
    text += ", camera " + std::to_string(built.description.d);
    return text;
}

// An unreadable file and a malformed one both come back as an error, so the commands need a single
// check; the parser's own message is passed on unchanged.
Result<std::vector<BoardSource>> ReadBoards(const std::string& path) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) return Error{"cannot read " + path};
    return ParseBoardSources(*text);
}

// Splits at the first separator: "6-10" with "-" gives 6 and 10, and a lone "8" gives 8 for both
// ends. Ranges that may start below zero need "..", as in "-2..2": split at "-", the left part
// would be empty and std::stoi would throw. Text that does not start with a number, or a number
// too large for int, gives nullopt.
std::optional<std::pair<int, int>> ParseRange(const std::string& text,
                                              const std::string& separator) {
    const std::size_t at = text.find(separator);
    try {
        if (at == std::string::npos) {
            const int value = std::stoi(text);
            return std::pair{value, value};
        }
        return std::pair{std::stoi(text.substr(0, at)),
                         std::stoi(text.substr(at + separator.size()))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Reads "--key value" options from args[first] on; false on an unknown key or a bad value.
bool ParseOptions(const std::vector<std::string>& args, std::size_t first,
                  GeneratorParams& params) {
    // The size test comes first because the subtraction is unsigned and would wrap round. An odd
    // number of remaining arguments means a key without its value.
    if (args.size() < first || (args.size() - first) % 2 != 0) return false;
    // Options are applied as they are met, so a repeated key keeps its last value, and params may
    // be partly changed when false is returned. Callers then show the usage and drop it.
    for (std::size_t k = first; k + 1 < args.size(); k += 2) {
        const std::string& key = args[k];
        const std::string& value = args[k + 1];
        try {
            if (key == "--features") {
                params.features = static_cast<std::uint8_t>(std::stoi(value));
            } else if (key == "--platforms") {
                const auto range = ParseRange(value, "-");
                if (!range) return false;
                // Assigns both ends of the range at once; a single number pins the minimum and
                // maximum to the same value.
                std::tie(params.minPlatforms, params.maxPlatforms) = *range;
            } else if (key == "--x") {
                const auto range = ParseRange(value, "..");
                if (!range) return false;
                std::tie(params.minX, params.maxX) = *range;
            } else if (key == "--zmax") {
                params.maxZ = std::stoi(value);
            } else if (key == "--instructions") {
                const auto range = ParseRange(value, "-");
                if (!range) return false;
                std::tie(params.minInstructions, params.maxInstructions) = *range;
            } else if (key == "--solutions") {
                params.maxMinimalSolutions = std::stoi(value);
            } else if (key == "--pairs") {
                params.teleportPairs = std::stoi(value);
            } else if (key == "--wood") {
                params.woodShare = std::stod(value);
            } else if (key == "--turn") {
                params.turnChance = std::stod(value);
            } else if (key == "--spur") {
                params.spurChance = std::stod(value);
            } else if (key == "--min-nodes") {
                params.minNodes = std::stoull(value);
            } else if (key == "--max-nodes") {
                params.maxNodes = std::stoull(value);
            } else if (key == "--attempts") {
                params.attempts = std::stoi(value);
            } else if (key == "--keep") {
                params.keep = std::stoi(value);
            } else if (key == "--style") {
                // Taken as given, without a check against the known styles.
                params.style = value;
            } else if (key == "--holes") {
                params.holeShare = std::stod(value);
            } else if (key == "--seed") {
                params.seed = std::stoull(value);
            } else {
                return false;
            }
        } catch (const std::exception&) {
            // The std::sto... functions throw on text without a number and on values out of range;
            // both become a plain false here.
            return false;
        }
    }
    return true;
}

// Prints each candidate under the same kind of "==" header that SimplifyCommand writes for a
// board, so that it can be copied into a board file. The figures and the solved board follow on
// lines starting with "#", apart from the rows of the board itself.
void PrintCandidates(const std::vector<Candidate>& candidates, std::uint8_t features) {
    for (const Candidate& candidate : candidates) {
        // The cast matters: a std::uint8_t sent to a stream prints as a character, not as a
        // number.
        std::cout << "== candidate | Bramwit | " << static_cast<int>(features) << '\n';
        for (const std::string& row : BoardToRows(candidate.board)) std::cout << row << '\n';
        // The candidate's board holds platforms without instructions, so its solution is put on a
        // copy for display while the rows above stay unsolved.
        const LevelDescription solved =
            Solver::WithSolution(candidate.board, candidate.solve.solution);
        std::cout << "# instructions " << candidate.solve.instructions << ", minimal solutions "
                  << candidate.solve.minimalSolutions << ", nodes " << candidate.solve.nodes
                  << ", platforms " << candidate.board.cu.size() << '\n';
        std::istringstream text(BoardToText(solved));
        for (std::string row; std::getline(text, row);) std::cout << "#   " << row << '\n';
        std::cout << '\n';
    }
}

// Finding no candidate is not an error: nothing is printed and the status is still 0.
int GenerateCommand(const std::vector<std::string>& args) {
    GeneratorParams params;
    if (!ParseOptions(args, 0, params)) return Usage();
    PrintCandidates(Generate(params), params.features);
    return 0;
}

// vexlo-levels evolve BOARDS NUMBER [options]: variations of the NUMBERth board of a file.
int EvolveCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    const Result<std::vector<BoardSource>> sources = ReadBoards(args[0]);
    if (!sources) {
        std::cerr << "vexlo-levels: " << sources.error() << '\n';
        return 1;
    }
    std::size_t number = 0;
    try {
        number = std::stoul(args[1]);
    } catch (const std::exception&) {
        return Usage();
    }
    // Boards are counted from 1, so 0 is rejected before the subtraction below. A negative
    // argument is caught too, since std::stoul wraps it to a huge value beyond the list's size.
    if (number < 1 || number > sources.value().size()) return Usage();
    const BoardSource& source = sources.value()[number - 1];
    GeneratorParams params;
    // Set before the options are read, so the board's declared features are the default and
    // --features can still override them.
    params.features = source.features;
    // Starts at 2 to skip the file name and the board number.
    if (!ParseOptions(args, 2, params)) return Usage();
    const Result<LevelDescription> board = DescriptionFromRows(source.rows);
    if (!board) {
        std::cerr << "vexlo-levels: " << board.error() << '\n';
        return 1;
    }
    PrintCandidates(Evolve(board.value(), params), params.features);
    return 0;
}

// vexlo-levels simplify BOARDS: the file again, with the wood no puzzle needs turned to stone.
int SimplifyCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage();
    const Result<std::vector<BoardSource>> sources = ReadBoards(args[0]);
    if (!sources) {
        std::cerr << "vexlo-levels: " << sources.error() << '\n';
        return 1;
    }
    for (const BoardSource& source : sources.value()) {
        // The header is rebuilt from the parsed fields, including the stripped mark, so the output
        // can stand in for the input file.
        std::cout << "== " << source.title << " | " << source.author << " | "
                  << static_cast<int>(source.features) << (source.stripped ? " | stripped" : "")
                  << '\n';
        const Result<LevelDescription> board = DescriptionFromRows(source.rows);
        // A board that cannot be read as rows, or that declares no wood, is copied through as it
        // was. One such board therefore does not stop the rest of the file from being simplified.
        if (!board || !(source.features & LevelCharacteristic::FallingWood)) {
            for (const std::string& row : source.rows) std::cout << row << '\n';
        } else {
            for (const std::string& row :
                 BoardToRows(SimplifyWood(board.value(), source.features))) {
                std::cout << row << '\n';
            }
        }
        std::cout << '\n';
    }
    return 0;
}

// Goes through the whole file even when boards fail: a failing one prints its problem in place of
// the figures, and the exit status is 1 if there was at least one.
int ShowCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage();
    const Result<std::vector<BoardSource>> sources = ReadBoards(args[0]);
    if (!sources) {
        std::cerr << "vexlo-levels: " << sources.error() << '\n';
        return 1;
    }
    int failures = 0;
    for (const BoardSource& source : sources.value()) {
        // Unneeded features are tolerated here so that unfinished designs can be looked at; an
        // unsolvable board or a feature mismatch still fails.
        const Result<BuiltLevel> built = BuildLevel(source, false);
        std::cout << source.title << " (" << FeatureNames(source.features) << ")";
        if (!built) {
            std::cout << ": " << built.error() << "\n\n";
            ++failures;
            continue;
        }
        // The solution is put on again because the built description may lack it: a stripped board
        // had it removed, and a JSON board keeps whatever instructions it came with.
        std::cout << ": " << Stats(built.value()) << '\n'
                  << BoardToText(Solver::WithSolution(built.value().description,
                                                      built.value().solve.solution))
                  << '\n';
    }
    return failures == 0 ? 0 : 1;
}

// Parses the serializer's output again just to indent it. The ordered type keeps the serializer's
// key order, where plain nlohmann::json would sort the keys by name.
std::string PrettyJson(const LevelDescription& level) {
    return nlohmann::ordered_json::parse(LevelSerializer::ToJson(level)).dump(2) + '\n';
}

// Parallel vectors: strings[k] is the serialized form of levels[k]. BuildList fills both in step,
// and ListText relies on the shared index.
struct BuiltList {
    std::vector<BuiltLevel> levels;
    std::vector<std::string> strings;
};

// All or nothing: the first board that cannot be built ends the work with its error, so a list
// never comes back with a gap that would shift the numbers of later levels.
Result<BuiltList> BuildList(const std::string& path, bool featuresMustBeNeeded) {
    Result<std::vector<BoardSource>> sources = ReadBoards(path);
    if (!sources) return Error{sources.error()};
    BuiltList list;
    for (const BoardSource& source : sources.value()) {
        Result<BuiltLevel> built = BuildLevel(source, featuresMustBeNeeded);
        if (!built) return Error{built.error()};
        // Must come before the move on the next line, which leaves built's description in an
        // unspecified state.
        list.strings.push_back(LevelSerializer::GetLevelSerialization(built.value().description));
        list.levels.push_back(std::move(built).value());
    }
    return list;
}

// The header has to end with a newline, since the first level line is appended straight to it. The
// hash is taken from the very string that is written beside it, so the two agree, and indexes
// start at 1.
std::string ListText(const std::string& header, const BuiltList& list) {
    std::string text = header;
    for (std::size_t k = 0; k < list.levels.size(); ++k) {
        const LevelInfo info{LevelHashCode(list.strings[k]),
                             CharacteristicsOf(list.levels[k].description), list.strings[k]};
        text += FormatLevelInfoLine(k + 1, info) + '\n';
    }
    return text;
}

std::string DifficultyTable(const BuiltList& campaign) {
    std::string text =
        "# Campaign difficulty\n\n"
        "Generated by `vexlo-levels build` from `campaign_boards.txt`. The figures are the "
        "solver's: the\nfewest instructions that clear the level, the number of distinct "
        "solutions with that many\n(counted up to 100), the search nodes of "
        "`vexlo-cli solve --reference`, and whether Jump or Rewind is\nneeded (no solution without it). For a level with wood, "
        "\"As stone\" gives the instructions and\nminimal solutions with every wooden platform "
        "made stone: fewer instructions or more solutions,\nsince the wood rules out a way. The "
        "boards below show the stored solution.\n";
    // Formats one table line for campaign.levels[k]. The "As stone" cell joins instructions and
    // minimal solutions, so 4 instructions in 2 ways reads "4, 2"; a level without wood shows "-".
    const auto row = [&](std::size_t k) {
        const BuiltLevel& built = campaign.levels[k];
        const Solver::Result& s = built.solve;
        const std::string asStone = built.asStone
                                        ? std::to_string(built.asStone->instructions) + ", " +
                                              std::to_string(built.asStone->minimalSolutions)
                                        : "-";
        char line[256];
        // The column order must match the header text further down. The camera value is stored in
        // hundredths, so a stored 950 prints as 9.50.
        std::snprintf(line, sizeof line, "| %zu | %zu | %d | %d | %llu | %s | %s | %s | %.2f |\n",
                      k + 1, built.description.cu.size(), s.instructions, s.minimalSolutions,
                      static_cast<unsigned long long>(built.searchNodes),
                      s.necessary.jump ? "yes" : "-", s.necessary.rewind ? "yes" : "-",
                      asStone.c_str(), built.description.d / 100.0);
        return std::string(line);
    };
    // Levels are tabled in groups of six, the last of which may be shorter: 14 levels give 1 to 6,
    // 7 to 12 and 13 to 14.
    for (std::size_t first = 0; first < campaign.levels.size(); first += 6) {
        const std::size_t last = std::min(first + 6, campaign.levels.size());
        // The group's heading is taken from its first level alone, so it describes the whole group
        // as long as the campaign keeps levels with the same features together in sixes.
        const std::uint8_t features = CharacteristicsOf(campaign.levels[first].description);
        text += "\n## Levels " + std::to_string(first + 1) + " to " + std::to_string(last) + ": " +
                (features == 0 ? std::string("directions only") : FeatureNames(features)) + "\n\n";
        text +=
            "| Level | Platforms | Instructions | Minimal solutions | Nodes | Needs jump | "
            "Needs rewind | As stone | Camera |\n|---|---|---|---|---|---|---|---|---|\n";
        for (std::size_t k = first; k < last; ++k) text += row(k);
    }
    text +=
        "\n## Boards\n\nFarthest row first: `S` start, `E` end, `#` stone, `w` wood, `1` to `4` "
        "teleporters;\nan instruction follows its platform (`^ v > <` turns, `J` Jump, `R` "
        "Rewind).\n";
    // Draws the description as it ships, without adding the solution again, so a stripped level
    // appears without instructions.
    for (std::size_t k = 0; k < campaign.levels.size(); ++k) {
        text += "\n### Level " + std::to_string(k + 1) + "\n\n```\n" +
                BoardToText(campaign.levels[k].description) + "```\n";
    }
    return text;
}

// Builds all three lists and compares their layouts before it touches the output folder, so a bad
// board leaves the earlier files as they were. The campaign alone is held to needing its declared
// features.
int BuildCommand(const std::vector<std::string>& args) {
    if (args.size() != 4) return Usage();
    const Result<BuiltList> campaign = BuildList(args[0], true);
    // Once a list fails, the ones after it are not built. They get an empty error as a
    // placeholder, which the loop below recognises, so that the one real message is printed.
    const Result<BuiltList> featured = campaign ? BuildList(args[1], false) : Error{""};
    const Result<BuiltList> fresh = featured ? BuildList(args[2], false) : Error{""};
    for (const auto* list : {&campaign, &featured, &fresh}) {
        if (!*list) {
            if (!list->error().empty()) std::cerr << "vexlo-levels: " << list->error() << '\n';
            return 1;
        }
    }
    // No level may be another one mirrored, turned or shifted.
    std::map<std::string, std::string> layouts;
    // The map is shared by the three calls, so a repeat is caught across lists as well as within
    // one. The value stored with each layout says who had it first, for a message like "featured 2
    // is the same puzzle as campaign 5".
    const auto checkLayouts = [&](const BuiltList& list, const std::string& name) {
        for (std::size_t k = 0; k < list.levels.size(); ++k) {
            const std::string who = name + " " + std::to_string(k + 1);
            // emplace leaves an existing entry alone and returns its position, which is how the
            // earlier holder's name is still at hand below.
            const auto [at, added] =
                layouts.emplace(CanonicalLayout(list.levels[k].description), who);
            if (!added) {
                std::cerr << "vexlo-levels: " << who << " is the same puzzle as " << at->second
                          << '\n';
                return false;
            }
        }
        return true;
    };
    if (!checkLayouts(campaign.value(), "campaign") ||
        !checkLayouts(featured.value(), "featured") || !checkLayouts(fresh.value(), "new puzzle")) {
        return 1;
    }

    const std::filesystem::path out(args[3]);
    // Also creates the output folder itself where needed, and does nothing for folders that exist.
    // The writes below depend on it.
    std::filesystem::create_directories(out / "campaign");
    std::filesystem::create_directories(out / "featured");
    std::filesystem::create_directories(out / "new_puzzles");
    // The && chain stops at the first file that cannot be written, and the result carries on into
    // the JSON writing below.
    bool written =
        WriteFile(out / "campaign.txt",
                  ListText("# Campaign levels in play order: INDEX HASH FEATURES LEVEL_STRING.\n"
                           "# Generated by vexlo-levels build from campaign_boards.txt.\n",
                           campaign.value())) &&
        WriteFile(
            out / "featured.txt",
            ListText(
                "# Featured community puzzles in shipped order: INDEX HASH FEATURES LEVEL_STRING.\n"
                "# Generated by vexlo-levels build from featured_boards.txt.\n",
                featured.value())) &&
        WriteFile(out / "new_puzzles.txt",
                  ListText("# Puzzles sent in by players, not featured yet: INDEX HASH FEATURES "
                           "LEVEL_STRING.\n"
                           "# Generated by vexlo-levels build from new_puzzle_boards.txt.\n",
                           fresh.value())) &&
        WriteFile(out / "campaign_difficulty.md", DifficultyTable(campaign.value()));
    const auto writeJson = [&](const BuiltList& list, const std::string& folder,
                               const std::string& stem) {
        for (std::size_t k = 0; k < list.levels.size(); ++k) {
            char name[64];
            // Numbers are padded to two digits, as in level_01.json, so that files sort in play
            // order up to 99.
            std::snprintf(name, sizeof name, "%s_%02zu.json", stem.c_str(), k + 1);
            // Testing written first means that after one failure no further file is attempted and
            // the failure is not overwritten by a later success.
            written =
                written && WriteFile(out / folder / name, PrettyJson(list.levels[k].description));
        }
    };
    writeJson(campaign.value(), "campaign", "level");
    writeJson(featured.value(), "featured", "puzzle");
    writeJson(fresh.value(), "new_puzzles", "puzzle");
    if (!written) {
        std::cerr << "vexlo-levels: cannot write into " << out << '\n';
        return 1;
    }
    std::cout << campaign.value().levels.size() << " campaign levels, "
              << featured.value().levels.size() << " featured puzzles, "
              << fresh.value().levels.size() << " new puzzles\n";
    return 0;
}

}  // namespace
}  // namespace vexlo::tools

// Dispatches on the first argument and hands the rest to the command, whose return value becomes
// the exit status: 0 for success, 1 for a failure, 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc < 2) return vexlo::tools::Usage();
    const std::string command = argv[1];
    // The check on argc above is needed here: with a command and nothing after it, argv + 2 equals
    // argv + argc and args is empty, but with no command the range would be invalid.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "generate") return vexlo::tools::GenerateCommand(args);
    if (command == "evolve") return vexlo::tools::EvolveCommand(args);
    if (command == "show") return vexlo::tools::ShowCommand(args);
    if (command == "simplify") return vexlo::tools::SimplifyCommand(args);
    if (command == "build") return vexlo::tools::BuildCommand(args);
    return vexlo::tools::Usage();
}
