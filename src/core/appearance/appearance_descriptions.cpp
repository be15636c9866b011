/*
 * Loads the colour and hat packs from JSON and applies chosen elements to an appearance. FromJson
 * reads both families through one template, which checks the packs and leaves the elements to a
 * small reader for each family. The first problem ends the load with an error that names its place
 * in the document. Stored choices take the other path: each entry is parsed, its pack is looked up
 * by identifier, and the element's colour or mesh is copied into the result. Shipped holds the
 * embedded packs, parsed once.
 */
#include "core/appearance/appearance_descriptions.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "core/appearance/appearance_entry.hpp"
#include "core/platform/logs.hpp"
#include "data/embedded.hpp"

namespace vexlo {

namespace {

using Json = nlohmann::json;

// The pointer leads into `packs` and holds only until that vector changes; null when no pack has
// the identifier.
template <typename Pack>
const Pack* FindPack(const std::vector<Pack>& packs, std::string_view packId) {
    const auto it = std::find_if(packs.begin(), packs.end(),
                                 [&](const Pack& pack) { return pack.packId == packId; });
    return it == packs.end() ? nullptr : &*it;
}

// Gives -1 for a character that is no hex digit, which no real digit yields, so callers test for a
// negative result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha keeps this 1 when the text has only six digits: the loop then runs three times, and
    // "#FF8000" gives 1, 128/255, 0 and alpha 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// `where` is a place such as "hatsPackDescriptions[0].meshesInfos[2]", so an author can find the
// faulty entry in the data.
Error Fail(const std::string& where, const std::string& what) {
    return Error{"appearance descriptions: " + where + ": " + what};
}

// Reads the packs of one family into `packs`, the elements of each through `readElement`.
template <typename Pack, typename ReadElement>
Result<Done> ReadFamily(const Json& root, const char* key, std::string_view familyWord,
                        const char* elementsKey, std::set<std::string>& seenIds,
                        std::vector<Pack>& packs, ReadElement readElement) {
    const auto member = root.find(key);
    if (member == root.end() || !member->is_array()) return Fail(key, "missing list of packs");
    for (std::size_t p = 0; p < member->size(); ++p) {
        const Json& item = (*member)[p];
        const std::string where = std::string(key) + "[" + std::to_string(p) + "]";
        if (!item.is_object()) return Fail(where, "not an object");
        const auto id = item.find("packId");
        if (id == item.end() || !id->is_string() || id->get<std::string>().empty()) {
            return Fail(where, "missing packId");
        }
        Pack pack;
        pack.packId = id->get<std::string>();
        // ApplyElement tells the families apart by this word in the identifier, so a pack without
        // it could be loaded but never applied.
        if (pack.packId.find(familyWord) == std::string::npos) {
            return Fail(where,
                        "packId \"" + pack.packId + "\" lacks \"" + std::string(familyWord) + "\"");
        }
        // "@" ends the identifier in a stored entry, so an identifier containing it would be cut
        // short when the entry is parsed. The insert reports a duplicate, and as both families
        // share `seenIds`, an identifier is unique across them too.
        if (pack.packId.find('@') != std::string::npos || !seenIds.insert(pack.packId).second) {
            return Fail(where, "packId \"" + pack.packId + "\" is not a unique plain name");
        }
        const auto elements = item.find(elementsKey);
        if (elements == item.end() || !elements->is_array() || elements->empty()) {
            return Fail(where, std::string("no ") + elementsKey);
        }
        for (std::size_t e = 0; e < elements->size(); ++e) {
            const std::string elementWhere =
                where + "." + elementsKey + "[" + std::to_string(e) + "]";
            // The reader appends to `pack` itself. Its error already names the element and is
            // passed on unchanged.
            if (Result<Done> read = readElement((*elements)[e], elementWhere, pack); !read) {
                return read;
            }
        }
        // Reached only when every element was read, so `packs` never receives a half-read pack.
        packs.push_back(std::move(pack));
    }
    return Done{};
}

}  // namespace

void AppearanceDescriptions::ApplyElement(std::string_view packId, int elementNumber,
                                          TobbleAppearance& appearance) const {
    // After this only the upper bound of the index is left to check.
    if (elementNumber < 0) return;
    const auto n = static_cast<std::size_t>(elementNumber);
    if (packId.find("colors") != std::string_view::npos) {
        const ColorsPackDescription* pack = FindPack(colorsPackDescriptions, packId);
        // Only the colour is set here and only the hat below, so choices from the two families add
        // up in one appearance.
        if (pack != nullptr && n < pack->colors.size()) appearance.color = pack->colors[n];
    } else if (packId.find("hats") != std::string_view::npos) {
        const ModelsPackDescription* pack = FindPack(hatsPackDescriptions, packId);
        if (pack != nullptr && n < pack->meshesInfos.size()) {
            appearance.hatMesh = pack->meshesInfos[n].mesh;
        }
    }
}

TobbleAppearance AppearanceDescriptions::ApplySelectedElements(
    const std::vector<std::string>& selectedElements) const {
    // Starts without colour or hat. A later valid entry of the same family replaces an earlier
    // one: "colors_pastel@0" followed by "colors_pastel@2" leaves the colour of element 2, if the
    // pack has it.
    TobbleAppearance appearance;
    for (const std::string& entry : selectedElements) {
        if (const std::optional<AppearanceEntry> parsed = ParseAppearanceEntry(entry)) {
            ApplyElement(parsed->packId, parsed->elementNumber, appearance);
        }
    }
    return appearance;
}

// Valid element numbers run from 0 to this count less one.
int AppearanceDescriptions::ElementCount(std::string_view packId) const {
    if (const ColorsPackDescription* colors = FindPack(colorsPackDescriptions, packId)) {
        return static_cast<int>(colors->colors.size());
    }
    if (const ModelsPackDescription* hats = FindPack(hatsPackDescriptions, packId)) {
        return static_cast<int>(hats->meshesInfos.size());
    }
    return 0;
}

Result<AppearanceDescriptions> AppearanceDescriptions::FromJson(std::string_view json) {
    // Malformed text gives a discarded value instead of an exception, so it is reported like the
    // other errors.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Fail("document", "not a JSON object");
    AppearanceDescriptions descriptions;
    std::set<std::string> seenIds;
    // Colours are read first, so an identifier used in both families is reported at the hat pack.
    Result<Done> colors = ReadFamily(
        root, "colorsPackDescriptions", "colors", "colors", seenIds,
        descriptions.colorsPackDescriptions,
        [](const Json& value, const std::string& where,
           ColorsPackDescription& pack) -> Result<Done> {
            const std::optional<Color> color =
                value.is_string() ? ParseHexColor(value.get<std::string>()) : std::nullopt;
            if (!color) return Fail(where, "not a \"#RRGGBB\" colour");
            pack.colors.push_back(*color);
            return Done{};
        });
    if (!colors) return Error{colors.error()};
    Result<Done> hats = ReadFamily(root, "hatsPackDescriptions", "hats", "meshesInfos", seenIds,
                                   descriptions.hatsPackDescriptions,
                                   [](const Json& value, const std::string& where,
                                      ModelsPackDescription& pack) -> Result<Done> {
                                       // For a value that is no object `mesh` is just a
                                       // placeholder; the test below checks the type first and
                                       // does not look into it.
                                       const auto mesh =
                                           value.is_object() ? value.find("mesh") : value.end();
                                       if (!value.is_object() || mesh == value.end() ||
                                           !mesh->is_string() || mesh->get<std::string>().empty()) {
                                           return Fail(where, "missing mesh");
                                       }
                                       pack.meshesInfos.push_back({mesh->get<std::string>()});
                                       return Done{};
                                   });
    if (!hats) return Error{hats.error()};
    return descriptions;
}

const AppearanceDescriptions& AppearanceDescriptions::Shipped() {
    // The local static is initialised on the first call, once even if several threads arrive
    // together, and the returned reference stays valid until the program's static objects are
    // destroyed.
    static const AppearanceDescriptions shipped = [] {
        Result<AppearanceDescriptions> parsed = FromJson(embedded::appearance_descriptions);
        if (!parsed) {
            // Bad data is logged and leaves no packs: element counts are then 0 and stored choices
            // change nothing.
            DeveloperLog::LogError(parsed.error());
            return AppearanceDescriptions{};
        }
        return std::move(parsed).value();
    }();
    return shipped;
}

}  // namespace vexlo
