/*
 * Turns the embedded text lists into level records and writes records back as lines of the same
 * format. ParseLines walks the text and passes each line that is neither blank nor a comment to
 * ParseLine, which checks every field before it returns a record. ParseLevelInfos drops everything
 * on a malformed line, while ParseEmbedded logs the problem and keeps the records read so far. The
 * accessors parse on first use and return references to the same lists from then on.
 */
#include "core/browse/built_in_levels.hpp"

#include <charconv>
#include <string>

#include "core/level/level_hash.hpp"
#include "core/platform/logs.hpp"
#include "data/embedded.hpp"

namespace vexlo {

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // check is what rejects text such as "12x". Leading spaces are not skipped and fail too.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool IsBase64Text(std::string_view text) {
    for (const char ch : text) {
        const bool base64 = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                            (ch >= '0' && ch <= '9') || ch == '+' || ch == '/' || ch == '=';
        if (!base64) return false;
    }
    return !text.empty();
}

// Splits off the next field up to a single space.
std::string_view NextField(std::string_view& rest) {
    const std::size_t space = rest.find(' ');
    // With no space left, find gives npos and substr takes the whole remainder. Two spaces in a
    // row give an empty field, which ParseNumber then rejects.
    const std::string_view field = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    return field;
}

Result<LevelInfo> ParseLine(std::string_view line, std::size_t expectedIndex) {
    std::string_view rest = line;
    const std::string_view indexField = NextField(rest);
    const std::string_view hashField = NextField(rest);
    const std::string_view featuresField = NextField(rest);
    const std::string_view levelString = rest;

    std::size_t index = 0;
    if (!ParseNumber(indexField, index))
        return Error{"bad index '" + std::string(indexField) + "'"};
    // Indices must run without gaps or repeats, so a level's index is its position in the list
    // plus 1.
    if (index != expectedIndex) {
        return Error{"index " + std::to_string(index) + " where " + std::to_string(expectedIndex) +
                     " was expected"};
    }
    LevelInfo info;
    if (!ParseNumber(hashField, info.hashcode)) {
        return Error{"bad hash code '" + std::string(hashField) + "'"};
    }
    unsigned features = 0;
    // The limit of 15 leaves room for four flag bits and keeps the cast to eight bits below
    // lossless.
    if (!ParseNumber(featuresField, features) || features > 15) {
        return Error{"bad features '" + std::string(featuresField) + "', expected 0 to 15"};
    }
    info.characteristics = static_cast<std::uint8_t>(features);
    if (!IsBase64Text(levelString)) return Error{"the level string is missing or not base64"};
    info.descriptionCompressed = std::string(levelString);
    // Catches a level string that was altered or cut but still looks like base64, or a hash copied
    // from another line.
    if (LevelHashCode(info.descriptionCompressed) != info.hashcode) {
        return Error{"hash code " + std::to_string(info.hashcode) +
                     " is not the hash of the level string (" +
                     std::to_string(LevelHashCode(info.descriptionCompressed)) + ")"};
    }
    return info;
}

// Reads lines into `infos` up to the first malformed one; returns that line's problem, if any.
std::string ParseLines(std::string_view text, std::vector<LevelInfo>& infos) {
    std::size_t lineNumber = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Counts skipped lines as well, so that the number in an error matches the line in the
        // text.
        ++lineNumber;
        // Lists with Windows line endings leave a '\r' here, which would otherwise fail the base64
        // check or make a blank line look filled.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        Result<LevelInfo> info = ParseLine(line, infos.size() + 1);
        if (!info) return "line " + std::to_string(lineNumber) + ": " + info.error();
        infos.push_back(std::move(info).value());
    }
    return {};
}

// A bad line of a shipped list is reported, and the levels before it are still offered.
std::vector<LevelInfo> ParseEmbedded(std::string_view name, std::string_view text) {
    std::vector<LevelInfo> infos;
    const std::string problem = ParseLines(text, infos);
    if (!problem.empty())
        CrashReportLog::Log("Built-in level list " + std::string(name) + ", " + problem);
    return infos;
}

}  // namespace

Result<std::vector<LevelInfo>> ParseLevelInfos(std::string_view text) {
    std::vector<LevelInfo> infos;
    std::string problem = ParseLines(text, infos);
    if (!problem.empty()) return Error{std::move(problem)};
    return infos;
}

std::string FormatLevelInfoLine(std::size_t index, const LevelInfo& levelInfo) {
    // to_string promotes the eight-bit features to int, so they are written as digits and not as a
    // character.
    return std::to_string(index) + ' ' + std::to_string(levelInfo.hashcode) + ' ' +
           std::to_string(levelInfo.characteristics) + ' ' + levelInfo.descriptionCompressed;
}

std::uint8_t CharacteristicsOf(const LevelDescription& levelDescription) {
    std::uint8_t bits = 0;
    // Only a flag of exactly 1 sets its bit; any other value counts as off.
    if (levelDescription.j == 1) bits |= LevelCharacteristic::Jump;
    if (levelDescription.tp == 1) bits |= LevelCharacteristic::Teleport;
    if (levelDescription.f == 1) bits |= LevelCharacteristic::FallingWood;
    if (levelDescription.r == 1) bits |= LevelCharacteristic::Rewind;
    return bits;
}

const std::vector<LevelInfo>& StandardLevelsInfos() {
    // A function-local static is initialised once, even when threads race to the first call, so
    // the returned reference stays valid until the program's statics are destroyed.
    static const std::vector<LevelInfo> infos =
        ParseEmbedded("campaign", embedded::campaign_levels);
    return infos;
}

const LevelInfosStorage& ShippedLevelInfosStorage() {
    // The order of the two lists must match the order of the struct's members.
    static const LevelInfosStorage storage{ParseEmbedded("featured", embedded::featured_levels),
                                           ParseEmbedded("new puzzles", embedded::new_puzzles)};
    return storage;
}

const std::vector<LevelInfo>& FeaturedLevelsInfos() {
    return ShippedLevelInfosStorage().featuredLevelsInfo;
}

const std::vector<LevelInfo>& NewPuzzles() {
    return ShippedLevelInfosStorage().newPuzzles;
}

}  // namespace vexlo
