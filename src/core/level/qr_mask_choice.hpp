// The mask of a QR symbol chosen as the standard asks (the lowest penalty of the eight), found
// from one symbol: every candidate is that symbol with its data modules re-masked, so the
// encoder builds a symbol once instead of eight times.
#pragma once

#include <cstdint>
#include <vector>

namespace vexlo {

// A square symbol, one byte a module (1 dark), rows from the top.
struct QrModules {
    int size = 0;
    std::vector<std::uint8_t> dark;

    std::uint8_t& At(int x, int y) {
        return dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                    static_cast<std::size_t>(x)];
    }
    std::uint8_t At(int x, int y) const {
        return dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                    static_cast<std::size_t>(x)];
    }
};

// Finder, separator, timing, alignment, format and version modules: those no mask changes.
bool IsQrFunctionModule(int version, int x, int y);

// The standard's penalty score (runs, blocks, finder-like patterns, balance).
long QrPenalty(const QrModules& symbol);

// `symbol` (a version `version` symbol at error correction L drawn with mask 0) re-masked with the
// mask of lowest penalty, with its format modules; returns the mask.
int ApplyLowestPenaltyMask(int version, QrModules& symbol);

}  // namespace vexlo
