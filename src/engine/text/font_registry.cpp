/*
 * Finds the font files on disk, opens them as FreeType faces and pairs those faces into four
 * fonts. Load searches through FindFontFile, which walks the folders that FontSearchPaths::Default
 * collects from environment variables and fixed system paths. A file that cannot be found or
 * opened ends the load with an error, so a registry that Load returns has all four fonts filled.
 * The fonts share ownership of the faces.
 */
#include "engine/text/font_registry.hpp"

#include <cstdlib>
#include <string>

#include "engine/text/free_type_face.hpp"

namespace vexlo {

namespace {

constexpr std::string_view DEJAVU_PACKAGE = "fonts-dejavu-core";
constexpr std::string_view VLGOTHIC_PACKAGE = "fonts-vlgothic";
// Entries directly in a root have depth 0, and a folder at depth 4 is no longer entered, so
// root/a/b/c/d/font.ttf is still found but a file one folder deeper is not.
constexpr int ROOT_SEARCH_DEPTH = 4;
// Strokes of the Japanese plain font, thickened to sit beside DejaVu Sans Bold.
constexpr float JAPANESE_PLAIN_EMBOLDEN_EM = 0.012f;

// Splits the variable at its colons and appends `suffix` to each part. Empty parts are skipped:
// "/a::/b" with "fonts" gives /a/fonts and /b/fonts. An unset variable adds nothing.
void AddFromEnvironment(std::vector<std::filesystem::path>& out, const char* variable,
                        std::string_view suffix) {
    const char* value = std::getenv(variable);
    if (value == nullptr) return;
    std::string_view rest = value;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (!entry.empty()) out.push_back(std::filesystem::path(entry) / suffix);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

FontSearchPaths FontSearchPaths::Default() {
    FontSearchPaths paths;
    // Comes first so that a file in VEXLO_FONT_DIR wins over the installed one; FindFontFile
    // returns the first match.
    AddFromEnvironment(paths.directories, "VEXLO_FONT_DIR", "");
    paths.directories.insert(
        paths.directories.end(),
        {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/vlgothic",
         "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/vlgothic"});
    AddFromEnvironment(paths.roots, "XDG_DATA_HOME", "fonts");
    AddFromEnvironment(paths.roots, "HOME", ".local/share/fonts");
    AddFromEnvironment(paths.roots, "XDG_DATA_DIRS", "fonts");
    paths.roots.insert(paths.roots.end(), {"/usr/local/share/fonts", "/usr/share/fonts"});
    return paths;
}

Result<std::filesystem::path> FindFontFile(std::string_view fileName,
                                           std::string_view debianPackage,
                                           const FontSearchPaths& paths) {
    std::error_code error;
    for (const auto& directory : paths.directories) {
        const auto candidate = directory / fileName;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    for (const auto& root : paths.roots) {
        if (!std::filesystem::is_directory(root, error)) continue;
        // The error-code overloads keep an unreadable folder from throwing; a failure ends the
        // walk of this root, and the search goes on with the next.
        std::filesystem::recursive_directory_iterator it(
            root, std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator();
             it.increment(error)) {
            if (it.depth() >= ROOT_SEARCH_DEPTH) it.disable_recursion_pending();
            if (it->path().filename() == fileName && it->is_regular_file(error)) return it->path();
        }
        error.clear();
    }
    return Error{"The font file " + std::string(fileName) +
                 " was not found; install the Debian package " + std::string(debianPackage)};
}

Result<FontRegistry> FontRegistry::Load(const FontSearchPaths& paths) {
    struct FaceFile {
        std::string_view file;
        std::string_view package;
        FreeTypeFaceOptions options;
    };
    // The faces are picked by position below, so the order here must match. The Japanese file is
    // opened twice because emboldening is set per face, not per font.
    const FaceFile files[] = {
        {"DejaVuSans-Bold.ttf", DEJAVU_PACKAGE, {}},
        {"DejaVuSans.ttf", DEJAVU_PACKAGE, {}},
        {"VL-PGothic-Regular.ttf", VLGOTHIC_PACKAGE, {}},
        {"VL-PGothic-Regular.ttf", VLGOTHIC_PACKAGE, {JAPANESE_PLAIN_EMBOLDEN_EM}},
    };
    std::vector<std::shared_ptr<const Typeface>> faces;
    for (const FaceFile& file : files) {
        auto path = FindFontFile(file.file, file.package, paths);
        if (!path) return Error{path.error()};
        auto face = FreeTypeFace::Load(path.value(), file.options);
        if (!face)
            return Error{face.error() + "; reinstall the Debian package " +
                         std::string(file.package)};
        faces.push_back(std::move(face).value());
    }
    const auto& latinBold = faces[0];
    const auto& latin = faces[1];
    const auto& japanese = faces[2];
    const auto& japaneseBold = faces[3];
    FontRegistry registry;
    // Each face object is shared by two fonts, so an atlas keyed by face address draws its glyphs
    // once for both.
    registry.fonts_[static_cast<std::size_t>(GameFont::Plain)] =
        std::make_shared<Font>("Plain", std::vector{latinBold, japaneseBold});
    registry.fonts_[static_cast<std::size_t>(GameFont::Dialog)] =
        std::make_shared<Font>("Dialog", std::vector{latin, japanese});
    registry.fonts_[static_cast<std::size_t>(GameFont::JapanesePlain)] =
        std::make_shared<Font>("Japanese plain", std::vector{japaneseBold, latinBold});
    registry.fonts_[static_cast<std::size_t>(GameFont::JapaneseDialog)] =
        std::make_shared<Font>("Japanese dialog", std::vector{japanese, latin});
    return registry;
}

const Font& FontRegistry::font(bool japanese, bool dialog) const {
    if (japanese) return font(dialog ? GameFont::JapaneseDialog : GameFont::JapanesePlain);
    return font(dialog ? GameFont::Dialog : GameFont::Plain);
}

}  // namespace vexlo
