// The authored colour and hat packs of the tobble, and which colour and hat a choice puts on it.
// Hats are named by a hat-model identifier ("cap", "crown", ...) that the art code turns into a
// mesh and a card picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/color.hpp"
#include "core/util/result.hpp"

namespace vexlo {

struct PackDescription {
    std::string packId;
};

struct ColorsPackDescription : PackDescription {
    std::vector<Color> colors;
};

struct MeshInfo {
    std::string mesh;  // the hat-model identifier
};

struct ModelsPackDescription : PackDescription {
    std::vector<MeshInfo> meshesInfos;
};

// What the tobble wears; none leaves the model's own colour or no hat.
struct TobbleAppearance {
    std::optional<Color> color;
    std::optional<std::string> hatMesh;

    friend bool operator==(const TobbleAppearance&, const TobbleAppearance&) = default;
};

class AppearanceDescriptions final {
  public:
    std::vector<ColorsPackDescription> colorsPackDescriptions;
    std::vector<ModelsPackDescription> hatsPackDescriptions;

    // Puts element `elementNumber` of the pack on `appearance`: a colour for a pack whose
    // identifier contains "colors", a hat for one that contains "hats". An unknown pack or an
    // element it does not have changes nothing.
    void ApplyElement(std::string_view packId, int elementNumber,
                      TobbleAppearance& appearance) const;
    // Applies each stored entry in order; malformed entries are skipped.
    TobbleAppearance ApplySelectedElements(const std::vector<std::string>& selectedElements) const;

    // Number of elements of a pack of either family, 0 for an unknown one.
    int ElementCount(std::string_view packId) const;

    // Reads the JSON of the data file; every pack needs a unique identifier with its family word
    // and at least one element.
    static Result<AppearanceDescriptions> FromJson(std::string_view json);
    // The packs shipped with the game.
    static const AppearanceDescriptions& Shipped();
};

}  // namespace vexlo
