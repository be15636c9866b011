/*
 * Splits the text of a level collection into header fields and raw board rows in one pass over its
 * lines. A header opens a block, the following lines join the latest block, and a blank line
 * closes it, so what a line means depends on whether a block is open. The rows are not checked
 * here, and the first malformed line ends the parse with an error that carries its number.
 */
#include "board_source.hpp"

#include <sstream>
#include <stdexcept>

namespace vexlo::tools {

namespace {

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> SplitHeader(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        // For the last field `bar` is npos, and the oversized count makes substr run to the end of
        // the text.
        fields.push_back(Trim(text.substr(start, bar - start)));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

}  // namespace

Result<std::vector<BoardSource>> ParseBoardSources(const std::string& text) {
    std::vector<BoardSource> sources;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool inBoard = false;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("==", 0) == 0) {
            const std::vector<std::string> fields = SplitHeader(line.substr(2));
            if (fields.size() < 3 || fields.size() > 4 ||
                (fields.size() == 4 && fields[3] != "stripped")) {
                return Error{"line " + std::to_string(number) +
                             ": expected \"== TITLE | AUTHOR | FEATURES [| stripped]\""};
            }
            BoardSource source;
            source.title = fields[0];
            source.author = fields[1];
            try {
                const int features = std::stoi(fields[2]);
                // Thrown here to share the handler below with the exceptions std::stoi raises for
                // text that is no number or too large.
                if (features < 0 || features > 15) throw std::out_of_range("features");
                source.features = static_cast<std::uint8_t>(features);
            } catch (const std::exception&) {
                return Error{"line " + std::to_string(number) + ": bad features '" + fields[2] +
                             "'"};
            }
            source.stripped = fields.size() == 4;
            source.line = number;
            sources.push_back(std::move(source));
            inBoard = true;
            continue;
        }
        if (Trim(line).empty()) {
            inBoard = false;
            continue;
        }
        if (!inBoard) {
            // Inside a board a leading '#' is stone, so comments are recognised only while no
            // block is open.
            if (line.front() == '#') continue;
            return Error{"line " + std::to_string(number) + ": board row outside a level"};
        }
        sources.back().rows.push_back(line);
    }
    return sources;
}

}  // namespace vexlo::tools
