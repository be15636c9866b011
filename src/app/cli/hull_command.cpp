// vexlo-cli hull "x,z;x,z;...": the level area of a set of platform cells.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <vector>

#include "app/cli/cli_command.hpp"
#include "core/input/level_area.hpp"

namespace vexlo::cli {
namespace {

// Drops spaces on both sides, then requires the rest to be one whole number: " 12 " gives 12,
// while "1 2", "1.5" and "" give nothing.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Cells as "x,z" pairs separated by ";"; an empty text is an empty list.
std::optional<std::vector<SimpleCubeDescriptor>> ParseCells(std::string_view text, std::string& problem) {
    // On failure returns nothing and puts the reason in `problem`, which is otherwise left alone.
    std::vector<SimpleCubeDescriptor> cubes;
    if (text.empty()) return cubes;
    for (;;) {
        // Without a further semicolon `end` is npos, and substr then takes all the remaining text
        // as the last pair.
        const std::size_t end = text.find(';');
        const std::string_view pair = text.substr(0, end);
        const std::size_t comma = pair.find(',');
        const auto x = comma == std::string_view::npos ? std::nullopt : ParseInt(pair.substr(0, comma));
        const auto z = comma == std::string_view::npos ? std::nullopt : ParseInt(pair.substr(comma + 1));
        // A semicolon at the end is refused, since "1,2;" leaves an empty pair with no comma.
        if (!x || !z) {
            problem = "bad cell '" + std::string(pair) + "', expected x,z with whole numbers";
            return std::nullopt;
        }
        cubes.push_back({{*x, 0, *z}, 0, 0, 0, {}, {}});
        if (end == std::string_view::npos) return cubes;
        text.remove_prefix(end + 1);
    }
}

// Whole values print as integers, others with up to six decimals.
std::string FormatCoordinate(float value) {
    char text[64];
    // The bound keeps the cast within the range of long long. Negative zero also takes this branch
    // and prints as 0.
    if (value == std::trunc(value) && std::fabs(value) < 1e15f) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    } else {
        // Six significant digits without trailing zeros: 2.5 prints as "2.5" and 12.34567 as
        // "12.3457".
        std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    }
    return text;
}

std::string FormatFixed(float value) {
    char text[64];
    // Adding 0.0f turns negative zero into positive zero and leaves other values unchanged.
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value + 0.0f));  // no "-0.000000"
    return text;
}

int Run(std::span<const std::string> args) {
    if (args.size() != 1) return UsageError("hull");
    std::string problem;
    const auto cubes = ParseCells(args[0], problem);
    if (!cubes) {
        std::cerr << "vexlo-cli hull: " << problem << '\n';
        return EXIT_BAD_INPUT;
    }
    LevelArea area;
    // Fills in the hull points, centre and radius that are printed below, so it must run first. An
    // empty argument reaches it as an empty list of cells.
    area.CalculateHullPointsCenterAndRadius(*cubes);
    std::string hull;
    for (const Vector3& point : area.hullPoints) {
        if (!hull.empty()) hull += ';';
        hull += FormatCoordinate(point.x) + ',' + FormatCoordinate(point.z);
    }
    std::cout << "hull: " << hull << '\n'
              << "center: " << FormatFixed(area.center.x) << ' ' << FormatFixed(area.center.y) << ' '
              << FormatFixed(area.center.z) << '\n'
              << "radius: " << FormatFixed(area.radius) << '\n';
    return EXIT_OK;
}

const bool registered = CliRegistry::Add(
    {"hull", "\"x,z;x,z;...\"", "prints the level-area hull, centre and radius of platform cells", Run});

}  // namespace
}  // namespace vexlo::cli
