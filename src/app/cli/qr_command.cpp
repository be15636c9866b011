// vexlo-cli qr encode|decode: the game's QR codes of level strings, as pictures on disk.
#include <charconv>
#include <iostream>

#include "app/cli/cli_command.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_serializer.hpp"
#include "core/level/picture_decoder.hpp"
#include "core/level/picture_encoder.hpp"
#include "core/level/qr_code_utilities.hpp"
#include "engine/system/desktop_file_store.hpp"

namespace vexlo::cli {
namespace {

constexpr std::string_view NAME = "qr";

int Encode(std::span<const std::string> args) {
    if (args.size() != 2 && args.size() != 4) return UsageError(NAME);
    int margin = QRCodeUtilities::DEFAULT_QUIET_ZONE;
    if (args.size() == 4) {
        const std::string& value = args[3];
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), margin);
        if (args[2] != "--margin" || error != std::errc() || end != value.data() + value.size() ||
            margin < 0 || margin > 1000) {
            return UsageError(NAME);
        }
    }
    Result<RgbaPicture> picture = QRCodeUtilities::GenerateQRCode(args[0], margin);
    if (!picture) {
        std::cerr << "vexlo-cli qr: " << picture.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    DesktopFileStore files;
    if (Result<Done> written = files.Write(args[1], EncodePictureAsPng(picture.value()));
        !written) {
        std::cerr << "vexlo-cli qr: " << written.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    return EXIT_OK;
}

int Decode(std::span<const std::string> args) {
    if (args.size() != 1) return UsageError(NAME);
    DesktopFileStore files;
    std::optional<std::string> text;
    if (Result<std::string> bytes = files.Read(args[0])) {
        if (std::optional<RgbaPicture> picture = DecodePicture(bytes.value())) {
            text = QRCodeUtilities::DecodeQRCode(*picture);
        }
    }
    if (!text) {
        std::cerr << "no QR code found\n";
        return EXIT_BAD_INPUT;
    }
    std::cout << "text: " << *text << '\n';
    if (LevelSerializer::DeserializeOrError(*text)) {
        std::cout << "level: " << LevelHashCode(*text) << '\n';
    } else {
        std::cout << "not-a-puzzle\n";
    }
    return EXIT_OK;
}

int Run(std::span<const std::string> args) {
    if (args.empty()) return UsageError(NAME);
    if (args[0] == "encode") return Encode(args.subspan(1));
    if (args[0] == "decode") return Decode(args.subspan(1));
    return UsageError(NAME);
}

const bool registered = CliRegistry::Add(
    {std::string(NAME), "encode LEVEL_STRING OUT.png [--margin N] | decode PICTURE",
     "writes the game's QR code of a text as a PNG (one pixel per module, margin 5 by default), "
     "or reads the code of a picture and tells whether its text is a level",
     Run});

}  // namespace
}  // namespace vexlo::cli
