/*
 * Compares the project's own choice of QR mask with that of the qrcodegen encoder, and spot-checks
 * which modules count as function modules. A symbol encoded with mask 0 is copied into QrModules
 * and re-masked in place, then set against the symbol the encoder makes when it picks the mask
 * itself.
 */
#include "core/level/qr_mask_choice.hpp"

#include <gtest/gtest.h>
#include <qrcodegen.hpp>

#include <string>

#include "core/browse/built_in_levels.hpp"

namespace vexlo {
namespace {

QrModules Modules(const qrcodegen::QrCode& code) {
    const int n = code.getSize();
    QrModules symbol{n, std::vector<std::uint8_t>(static_cast<std::size_t>(n) * n)};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) symbol.At(x, y) = code.getModule(x, y) ? 1 : 0;
    }
    return symbol;
}

// Mask -1 lets the encoder choose, while 0 to 7 forces that mask. The final false stops it from
// raising the error correction level, so symbols of one text differ only through their mask.
qrcodegen::QrCode Encode(const std::string& text, int mask) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return qrcodegen::QrCode::encodeSegments({qrcodegen::QrSegment::makeBytes(bytes)},
                                             qrcodegen::QrCode::Ecc::LOW, 1, 40, mask, false);
}

// The re-masked symbol must be, module for module, what the encoder itself makes when it searches
// all eight masks: same mask, same format modules, same function modules.
TEST(QrMaskChoice, ReMaskingOneSymbolGivesTheEncodersOwnChoice) {
    std::vector<std::string> texts = {"A", "HELLO", "https://vexlo.game/", std::string(300, 'z')};
    for (const auto* list : {&StandardLevelsInfos(), &FeaturedLevelsInfos()}) {
        for (std::size_t i = 0; i < list->size(); i += 7) texts.push_back((*list)[i].descriptionCompressed);
    }
    std::uint32_t seed = 1;
    for (const int length : {17, 120, 700, 2900}) {
        std::string noise;
        for (int k = 0; k < length; ++k) {
            // The fixed seed gives the same noise on each run. The result lies between 33 and 122,
            // so the characters are printable ASCII without spaces.
            seed = seed * 1664525u + 1013904223u;
            noise.push_back(static_cast<char>(33 + (seed >> 24) % 90));
        }
        texts.push_back(noise);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const qrcodegen::QrCode chosen = Encode(text, -1);
        QrModules symbol = Modules(Encode(text, 0));
        EXPECT_EQ(ApplyLowestPenaltyMask(chosen.getVersion(), symbol), chosen.getMask());
        EXPECT_EQ(symbol.dark, Modules(chosen).dark);
    }
}

// Version 7 has 4 x 7 + 17 = 45 modules a side. Many cases sit on either side of an edge: the
// alignment pattern centred on (22, 22) reaches two modules out, so (24, 24) belongs to it and
// (25, 25) does not.
TEST(QrMaskChoice, FunctionModulesOfAVersionSevenSymbol) {
    const struct {
        int x, y;
        bool function;
    } cases[] = {
        {0, 0, true},    {8, 8, true},   {9, 9, false},  {6, 20, true},  {20, 6, true},
        {37, 8, true},   {8, 37, true},  {22, 22, true}, {24, 24, true}, {25, 25, false},
        {6, 22, true},   {22, 6, true},  {0, 34, true},  {5, 36, true},  {5, 32, false}, {6, 32, true},
        {34, 0, true},   {40, 40, true}, {41, 41, false}, {9, 21, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsQrFunctionModule(7, c.x, c.y), c.function) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace vexlo
