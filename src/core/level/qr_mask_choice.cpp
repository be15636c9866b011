/*
 * Re-masks a finished QR symbol with whichever of the eight masks scores the lowest penalty.
 * ApplyLowestPenaltyMask maps the function modules, strips mask 0 from the remaining data modules,
 * then builds, labels and scores one candidate after another. Scoring adds up line runs,
 * finder-like patterns, uniform blocks and colour balance. The mask patterns sit in one table
 * shared by all calls and laid out for the largest symbol.
 */
#include "core/level/qr_mask_choice.hpp"

#include <cstdlib>

namespace vexlo {

namespace {

constexpr int MAX_SIZE = 177;  // version 40
constexpr int FORMAT_BITS_LOW = 1;  // error correction L in the format information

// The mask is a template argument, so the choice is settled at compile time and the table loops
// carry no branch for it. x is the column, y the row; mask 4 at (3, 2) gives 1 + 1, even, so that
// module flips.
template <int Mask>
bool MaskBit(int x, int y) {
    if constexpr (Mask == 0) return (x + y) % 2 == 0;
    if constexpr (Mask == 1) return y % 2 == 0;
    if constexpr (Mask == 2) return x % 3 == 0;
    if constexpr (Mask == 3) return (x + y) % 3 == 0;
    if constexpr (Mask == 4) return (x / 3 + y / 2) % 2 == 0;
    if constexpr (Mask == 5) return x * y % 2 + x * y % 3 == 0;
    if constexpr (Mask == 6) return (x * y % 2 + x * y % 3) % 2 == 0;
    return ((x + y) % 2 + x * y % 3) % 2 == 0;
}

// The eight mask patterns over the largest symbol, one byte a module, made once.
const std::vector<std::uint8_t>& MaskPatterns() {
    static const std::vector<std::uint8_t> patterns = [] {
        std::vector<std::uint8_t> all(static_cast<std::size_t>(8 * MAX_SIZE * MAX_SIZE));
        const auto fill = [&all]<int Mask>() {
            for (int y = 0; y < MAX_SIZE; ++y) {
                for (int x = 0; x < MAX_SIZE; ++x) {
                    all[static_cast<std::size_t>((Mask * MAX_SIZE + y) * MAX_SIZE + x)] =
                        MaskBit<Mask>(x, y) ? 1 : 0;
                }
            }
        };
        fill.operator()<0>();
        fill.operator()<1>();
        fill.operator()<2>();
        fill.operator()<3>();
        fill.operator()<4>();
        fill.operator()<5>();
        fill.operator()<6>();
        fill.operator()<7>();
        return all;
    }();
    return patterns;
}

// `out` = `plain` with the data modules (`data` 1) flipped where mask `mask` says so.
void Masked(int mask, const QrModules& plain, const std::vector<std::uint8_t>& data,
            QrModules& out) {
    const int n = plain.size;
    const std::uint8_t* pattern =
        MaskPatterns().data() + static_cast<std::ptrdiff_t>(mask) * MAX_SIZE * MAX_SIZE;
    for (int y = 0; y < n; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(n);
        // Pattern rows are MAX_SIZE apart whatever the symbol's size.
        const std::uint8_t* bits = pattern + static_cast<std::ptrdiff_t>(y) * MAX_SIZE;
        const std::uint8_t* from = plain.dark.data() + row;
        const std::uint8_t* isData = data.data() + row;
        std::uint8_t* to = out.dark.data() + row;
        // Relies on bytes of 0 or 1. Function modules have isData 0 and pass unchanged; a second
        // pass with the same mask restores the first input, which is how mask 0 is undone.
        for (int x = 0; x < n; ++x) to[x] = from[x] ^ (isData[x] & bits[x]);
    }
}

// Centre coordinates of the alignment patterns, the same for columns and rows. They are filled
// from the far edge back in even steps, and the first stays at 6: version 7 has size 45, count 3
// and step 16, giving 6, 22, 38. For version 32 the formula would yield 28, not the standard's 26.
std::vector<int> AlignmentPositions(int version) {
    if (version == 1) return {};
    const int size = version * 4 + 17;
    const int count = version / 7 + 2;
    const int step =
        version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> positions(static_cast<std::size_t>(count));
    positions[0] = 6;
    for (int i = count - 1, pos = size - 7; i >= 1; --i, pos -= step) {
        positions[static_cast<std::size_t>(i)] = pos;
    }
    return positions;
}

// Puts level and mask into five bits, appends the ten-bit BCH remainder and XORs the standard's
// fixed pattern; mask 0 gives 0x77C4. Both copies are written, the first stepping over row and
// column 6, which hold the timing lines.
void DrawFormatBits(QrModules& symbol, int mask) {
    const int data = FORMAT_BITS_LOW << 3 | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    const int bits = (data << 10 | rem) ^ 0x5412;
    const auto bit = [bits](int i) { return static_cast<std::uint8_t>((bits >> i) & 1); };
    const int n = symbol.size;
    for (int i = 0; i <= 5; ++i) symbol.At(8, i) = bit(i);
    symbol.At(8, 7) = bit(6);
    symbol.At(8, 8) = bit(7);
    symbol.At(7, 8) = bit(8);
    for (int i = 9; i < 15; ++i) symbol.At(14 - i, 8) = bit(i);
    for (int i = 0; i < 8; ++i) symbol.At(n - 1 - i, 8) = bit(i);
    for (int i = 8; i < 15; ++i) symbol.At(8, n - 15 + i) = bit(i);
    symbol.At(8, n - 8) = 1;
}

// Runs of five or more and finder-like patterns (dark-light-dark-light-dark in 1:1:3:1:1 with
// four units of light before or after, the quiet zone counting as light) along one line.
long LinePenalty(int n, const std::uint8_t* line) {
    // Run lengths, light first (a line starting dark starts with an empty light run), counted
    // without branches: the modules of a symbol are as good as random.
    int runs[MAX_SIZE + 2] = {};
    int count = 0;
    std::uint8_t color = 0;
    for (int i = 0; i < n; ++i) {
        count += line[i] ^ color;
        color = line[i];
        ++runs[count];
    }
    ++count;
    long penalty = 0;
    for (int i = 0; i < count; ++i) {
        // A run of 5 costs 3 and each further module 1 more. This must come before the quiet zone
        // is added, which would lengthen the end runs.
        if (runs[i] >= 5) penalty += runs[i] - 2;
    }
    // Closes a line ending dark with an empty light run, so the last run is light and can take the
    // quiet zone.
    if (color != 0) runs[count++] = 0;
    runs[0] += n;
    runs[count - 1] += n;
    // Looked at where each light run ends, over it and the six runs before it.
    for (int j = 6; j < count; j += 2) {
        const int unit = runs[j - 1];
        if (unit <= 0 || runs[j - 2] != unit || runs[j - 3] != unit * 3 || runs[j - 4] != unit ||
            runs[j - 5] != unit) {
            continue;
        }
        const int after = runs[j];
        const int before = runs[j - 6];
        // Each side with four units of light adds 40, so one pattern can cost 80.
        penalty += (after >= unit * 4 && before >= unit ? 40 : 0) +
                   (before >= unit * 4 && after >= unit ? 40 : 0);
    }
    return penalty;
}

}  // namespace

// One byte a module, 1 for the modules no mask changes.
static std::vector<std::uint8_t> FunctionModules(int version) {
    const int n = version * 4 + 17;
    std::vector<std::uint8_t> map(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    const auto mark = [&map, n](int x0, int y0, int width, int height) {
        for (int y = y0; y < y0 + height; ++y) {
            for (int x = x0; x < x0 + width; ++x) map[static_cast<std::size_t>(y * n + x)] = 1;
        }
    };
    // Finders with their separators and format modules, then the timing lines.
    mark(0, 0, 9, 9);
    mark(n - 8, 0, 8, 9);
    mark(0, n - 8, 9, 8);
    mark(6, 0, 1, n);
    mark(0, 6, n, 1);
    if (version >= 7) {
        mark(0, n - 11, 6, 3);
        mark(n - 11, 0, 3, 6);
    }
    const std::vector<int> positions = AlignmentPositions(version);
    const int last = static_cast<int>(positions.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        for (int j = 0; j <= last; ++j) {
            // These three corners belong to the finders.
            if ((i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0)) continue;
            mark(positions[static_cast<std::size_t>(i)] - 2, positions[static_cast<std::size_t>(j)] - 2,
                 5, 5);
        }
    }
    return map;
}

bool IsQrFunctionModule(int version, int x, int y) {
    const int n = version * 4 + 17;
    if (x < 0 || y < 0 || x >= n || y >= n) return false;
    return FunctionModules(version)[static_cast<std::size_t>(y * n + x)] != 0;
}

long QrPenalty(const QrModules& symbol) {
    const int n = symbol.size;
    const std::uint8_t* dark = symbol.dark.data();
    long penalty = 0;
    long darkCount = 0;
    std::vector<std::uint8_t> column(static_cast<std::size_t>(n));
    for (int y = 0; y < n; ++y) {
        const std::uint8_t* row = dark + static_cast<std::ptrdiff_t>(y) * n;
        penalty += LinePenalty(n, row);
        // The symbol is square, so step y also scores column y.
        for (int x = 0; x < n; ++x) column[static_cast<std::size_t>(x)] = dark[x * n + y];
        penalty += LinePenalty(n, column.data());
        for (int x = 0; x < n; ++x) darkCount += row[x];
        if (y + 1 == n) continue;
        const std::uint8_t* below = row + n;
        int blocks = 0;
        for (int x = 0; x + 1 < n; ++x) {
            const int d = row[x];
            // Blocks overlap: a uniform 3 x 3 area holds four and costs 12.
            blocks += ((d ^ row[x + 1]) | (d ^ below[x]) | (d ^ below[x + 1])) == 0 ? 1 : 0;
        }
        penalty += 3L * blocks;
    }
    const long total = static_cast<long>(n) * n;
    // Rounds up, then takes one off, so k counts the 5% steps exceeded away from half dark: 265
    // dark of 441 gives 890 / 441, up to 3, so k is 2. A symbol's odd module count rules out an
    // exact half, which would make k -1.
    const long k = (std::labs(darkCount * 20 - total * 10) + total - 1) / total - 1;
    return penalty + k * 10;
}

int ApplyLowestPenaltyMask(int version, QrModules& symbol) {
    const std::vector<std::uint8_t> function = FunctionModules(version);
    std::vector<std::uint8_t> data(symbol.dark.size());
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = function[i] != 0 ? 0 : 1;
    // Unmasked data modules first (mask 0 undone), then each candidate from them.
    QrModules plain = symbol;
    Masked(0, symbol, data, plain);
    int best = 0;
    long bestPenalty = -1;
    QrModules candidate = plain;
    for (int mask = 0; mask < 8; ++mask) {
        Masked(mask, plain, data, candidate);
        // Drawn before scoring because the format modules differ with the mask and count in the
        // penalty.
        DrawFormatBits(candidate, mask);
        const long penalty = QrPenalty(candidate);
        // Strictly less, so on a tie the lower mask number wins.
        if (bestPenalty < 0 || penalty < bestPenalty) {
            bestPenalty = penalty;
            best = mask;
        }
    }
    Masked(best, plain, data, symbol);
    DrawFormatBits(symbol, best);
    return best;
}

}  // namespace vexlo
