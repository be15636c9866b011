// vexlo-cli run: plays a level without a window and prints where the tobble went.
#include <charconv>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/cli_command.hpp"
#include "core/board/run_board.hpp"
#include "core/board/run_rules.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo::cli {
namespace {

constexpr std::string_view NAME = "run";

struct Placement {
    std::int32_t x;
    std::int32_t z;
    CubeInstruction instruction;
};

std::string_view Trim(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n";
    const std::size_t first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// "x,z,i;x,z,i;...": empty entries are skipped.
Result<std::vector<Placement>> ParseSolution(std::string_view text) {
    std::vector<Placement> placements;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view entry = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (entry.empty()) continue;
        std::vector<std::string_view> parts;
        for (std::string_view rest = entry;;) {
            const std::size_t comma = rest.find(',');
            parts.push_back(rest.substr(0, comma));
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
        const auto bad = [&] {
            return Error{"bad solution entry '" + std::string(entry) +
                         "' (expected x,z,i with i from 0 to 6)"};
        };
        if (parts.size() != 3) return bad();
        const auto x = ParseInt(parts[0]);
        const auto z = ParseInt(parts[1]);
        const auto i = ParseInt(parts[2]);
        if (!x || !z || !i || *i < 0 || *i > 6) return bad();
        placements.push_back({*x, *z, static_cast<CubeInstruction>(*i)});
    }
    return placements;
}

const char* OutcomeName(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Cleared:
            return "cleared";
        case RunOutcome::PlatformsMissed:
            return "missed";
        case RunOutcome::InWater:
            return "water";
        case RunOutcome::RewindFailed:
            return "rewind-failed";
        case RunOutcome::Loop:
            return "loop";
        case RunOutcome::None:
            break;
    }
    return "none";
}

class Printer final : public RunEventListener {
  public:
    explicit Printer(std::ostream& out) : out_(out) {}
    void OnRunEvent(const RunEvent& event) override {
        if (event.kind == RunEventKind::Landed) {
            Line("land", event);
        } else if (event.kind == RunEventKind::TeleportPlaced) {
            Line("teleport", event);
        } else if (event.kind == RunEventKind::RewindStepBack && event.onLanding) {
            Line("rewind", event);
        }
    }

  private:
    void Line(const char* what, const RunEvent& event) {
        out_ << what << ' ' << event.x << ' ' << event.z << '\n';
    }
    std::ostream& out_;
};

int Run(std::span<const std::string> args) {
    std::optional<std::string> level;
    std::optional<std::string> solution;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--solution") {
            if (k + 1 >= args.size() || solution) return UsageError(NAME);
            solution = args[++k];
        } else if (args[k].starts_with("--") || level) {
            return UsageError(NAME);
        } else {
            level = args[k];
        }
    }
    if (!level) return UsageError(NAME);

    const std::string input = *level == "-" ? ReadStdin() : *level;
    Result<LevelDescription> description = LevelSerializer::DeserializeOrError(Trim(input));
    if (!description) {
        std::cerr << "vexlo-cli run: bad level string: " << description.error() << '\n';
        return EXIT_BAD_INPUT;
    }

    RunBoard board = RunBoard::FromDescription(description.value(), RunRules::DEFAULT_SPEED);
    if (solution) {
        Result<std::vector<Placement>> placements = ParseSolution(*solution);
        if (!placements) {
            std::cerr << "vexlo-cli run: " << placements.error() << '\n';
            return EXIT_BAD_INPUT;
        }
        for (const Placement& p : placements.value()) {
            const Result<Done> placed = board.PlaceInstruction(p.x, p.z, p.instruction);
            if (!placed) {
                std::cerr << "vexlo-cli run: solution entry " << p.x << ',' << p.z << ','
                          << ToInt(p.instruction) << ": " << placed.error() << '\n';
                return EXIT_BAD_INPUT;
            }
        }
    } else if (description.value().i == 1) {
        // The level's own proven solution, where the platform takes it.
        for (const SimpleCubeDescriptor& cube : description.value().cu) {
            const CubeInstruction instruction = ToCubeInstruction(cube.i);
            if (instruction != CubeInstruction::None) {
                (void)board.PlaceInstruction(cube.p.x, cube.p.z, instruction);
            }
        }
    }

    std::ostringstream out;
    Printer printer(out);
    RunState state = RunRules::Start(board);
    const RunOutcome outcome = RunRules::AdvanceToEnd(board, state, &printer);
    out << "outcome: " << OutcomeName(outcome) << ' ' << std::fixed << std::setprecision(3)
        << state.time << '\n';
    std::cout << out.str();
    return EXIT_OK;
}

const bool registered = CliRegistry::Add(
    {std::string(NAME), "LEVEL_STRING|- [--solution \"x,z,i;x,z,i;...\"]",
     "runs a level without a window with the given instructions (by default the level's own "
     "solution) and prints each landing, teleport and rewind, then the outcome and its time",
     Run});

}  // namespace
}  // namespace vexlo::cli
