// vexlo-cli text KEY [LANGUAGE]: prints the localized text of a key.
#include <charconv>
#include <iostream>
#include <optional>

#include "app/cli/cli_command.hpp"
#include "core/data/preference_store.hpp"
#include "core/i18n/language.hpp"
#include "core/i18n/localization_manager.hpp"

namespace vexlo::cli {

namespace {

std::optional<Language> ParseLanguage(std::string_view text) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return LanguageFromNumber(number);
}

int RunText(std::span<const std::string> args) {
    if (args.empty() || args.size() > 2) return UsageError("text");
    Language language = Language::English;
    if (args.size() == 2) {
        const auto parsed = ParseLanguage(args[1]);
        if (!parsed) {
            std::cerr << "vexlo-cli text: '" << args[1]
                      << "' is not a game language (English 10, French 14, German 15, Italian 21, "
                         "Japanese 22, Portuguese 28, Spanish 34)\n";
            return EXIT_BAD_INPUT;
        }
        language = *parsed;
    }
    // A fresh store with nothing chosen yet starts the manager in the device language.
    MemoryPreferenceStore preferences;
    const LocalizationManager manager(preferences, language);
    const LocalizedText* row = manager.GetLocalizedTextObject(args[0]);
    if (row == nullptr) {
        std::cerr << "vexlo-cli text: no text has the key '" << args[0]
                  << "' (keys are case-sensitive)\n";
        return EXIT_BAD_INPUT;
    }
    std::cout << row->GetLocalizedText() << '\n';
    return EXIT_OK;
}

const bool registered =
    CliRegistry::Add({"text", "KEY [LANGUAGE]",
                      "prints the text of KEY in LANGUAGE (the platform's language "
                      "number, English 10 by default)",
                      RunText});

}  // namespace

}  // namespace vexlo::cli
