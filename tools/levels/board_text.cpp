/*
 * Converts between boards drawn as characters and level descriptions, in both directions. Reading
 * goes through three stages: collect the cells, order them, then build the platforms and link the
 * teleporter pairs. Drawing fills a grid sized by the stored bounds, and the one-character form is
 * cut out of that text. Both directions share the palette, whose order ties a digit on the board
 * to a colour in the description.
 */
#include "board_text.hpp"

#include <algorithm>
#include <map>

namespace vexlo::tools {

namespace {

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

const std::vector<IntVector3>& TeleportPalette() {
    static const std::vector<IntVector3> palette = {
        {100, 85, 31}, {57, 93, 100}, {100, 71, 100}, {44, 100, 45}};
    return palette;
}

Result<LevelDescription> DescriptionFromRows(const std::vector<std::string>& rows) {
    struct Cell {
        int column;
        int row;  // from the top
        char kind;
    };
    std::vector<Cell> cells;
    int startColumn = -1;
    int startRow = -1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char kind = rows[r][c];
            if (kind == '.' || kind == ' ') continue;
            if (std::string("S#wE1234").find(kind) == std::string::npos) {
                return Error{std::string("unknown cell '") + kind + "'"};
            }
            if (kind == 'S') {
                if (startColumn >= 0) return Error{"more than one start platform"};
                startColumn = static_cast<int>(c);
                startRow = static_cast<int>(r);
                continue;
            }
            cells.push_back({static_cast<int>(c), static_cast<int>(r), kind});
        }
    }
    if (startColumn < 0) return Error{"no start platform"};
    // Coordinates are relative to the start, with z growing towards the top row. With the start in
    // column 2 of row 4, a cell in column 3 of row 1 becomes {1, 0, 3}.
    const auto toCell = [&](const Cell& cell) {
        return IntVector3{cell.column - startColumn, 0, startRow - cell.row};
    };
    // Nearest row first, left to right.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row > b.row : a.column < b.column;
    });

    LevelDescription level;
    // Holds indices, not references, because `level.cu` may move its elements while it grows.
    std::map<char, std::vector<std::size_t>> pairs;
    int ends = 0;
    for (const Cell& cell : cells) {
        SimpleCubeDescriptor cube;
        cube.p = toCell(cell);
        if (cell.kind == 'E') {
            cube.e = 1;
            ++ends;
        }
        if (cell.kind == 'w') cube.f = 1;
        if (cell.kind >= '1' && cell.kind <= '4') pairs[cell.kind].push_back(level.cu.size());
        level.cu.push_back(cube);
        level.b.mx = std::min(level.b.mx, cube.p.x);
        level.b.mz = std::min(level.b.mz, cube.p.z);
        level.b.Mx = std::max(level.b.Mx, cube.p.x);
        level.b.Mz = std::max(level.b.Mz, cube.p.z);
    }
    if (ends != 1) return Error{"a board needs exactly one end platform"};
    for (const auto& [number, members] : pairs) {
        if (members.size() != 2) {
            return Error{std::string("teleporter ") + number + " must occur exactly twice"};
        }
        SimpleCubeDescriptor& a = level.cu[members[0]];
        SimpleCubeDescriptor& b = level.cu[members[1]];
        // Each member stores its partner's position. That position is never the origin, which the
        // start occupies, so a non-zero `d` can mark a teleporter when the board is drawn.
        a.d = b.p;
        b.d = a.p;
        a.c = b.c = TeleportPalette()[static_cast<std::size_t>(number - '1')];
    }
    level.tp = level.HasTeleport() ? 1 : 0;
    level.f = level.HasFallingWood() ? 1 : 0;
    return level;
}

std::vector<std::string> BoardToRows(const LevelDescription& levelDescription) {
    std::vector<std::string> rows;
    const std::string text = BoardToText(levelDescription);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string row;
        // Even positions hold the platform letters and odd ones the marks, so "S^# E" gives "S#E".
        // The search for the newline always succeeds, since BoardToText ends each row with one.
        for (std::size_t k = start; k < end; k += 2) row += text[k];
        rows.push_back(row);
        start = end + 1;
    }
    return rows;
}

std::string BoardToText(const LevelDescription& levelDescription) {
    static const char MARKS[] = {' ', '^', 'v', '>', '<', 'J', 'R'};
    const LevelBounds& b = levelDescription.b;
    std::vector<std::string> grid(
        static_cast<std::size_t>(b.Mz - b.mz + 1),
        std::string(static_cast<std::size_t>(2 * (b.Mx - b.mx + 1)), ' '));
    const auto put = [&](const IntVector3& p, char kind, char mark) {
        // A platform outside the stored bounds is left out, so stale bounds give an incomplete
        // drawing. The check also keeps the indices below inside the grid.
        if (p.x < b.mx || p.x > b.Mx || p.z < b.mz || p.z > b.Mz) return;
        std::string& row = grid[static_cast<std::size_t>(b.Mz - p.z)];
        row[static_cast<std::size_t>(2 * (p.x - b.mx))] = kind;
        row[static_cast<std::size_t>(2 * (p.x - b.mx) + 1)] = mark;
    };
    for (std::string& row : grid) {
        for (std::size_t k = 0; k < row.size(); k += 2) row[k] = '.';
    }
    put({0, 0, 0}, 'S', ' ');
    for (const SimpleCubeDescriptor& cube : levelDescription.cu) {
        char kind = cube.e ? 'E' : cube.f ? 'w' : '#';
        // The teleporter test comes last and overrides the other letters. The third palette colour
        // gives '3', and a colour not in the palette gives 'T'.
        if (cube.d != IntVector3{}) {
            const auto& palette = TeleportPalette();
            const auto at = std::find(palette.begin(), palette.end(), cube.c);
            kind = at == palette.end() ? 'T' : static_cast<char>('1' + (at - palette.begin()));
        }
        const char mark = cube.i >= 0 && cube.i <= 6 ? MARKS[cube.i] : '?';
        put(cube.p, kind, mark);
    }
    std::string text;
    // Column 0 of each row is a letter or '.', so trimming removes only a blank mark at the right
    // and the columns stay aligned.
    for (const std::string& row : grid) text += Trim(row) + '\n';
    return text;
}

}  // namespace vexlo::tools
