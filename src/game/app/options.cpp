/*
 * Turns the command line into a GameOptions and settles which cloud address a run uses. Parsing
 * walks the arguments once and stops at the first mistake, returning a message that can be shown
 * as it is. The address is resolved separately, because it also depends on the environment and the
 * build.
 */
#include "game/app/options.hpp"

#include <algorithm>
#include <charconv>

namespace vexlo {

namespace {

// Accepts digits and nothing else: from_chars skips no spaces and takes no plus sign, and the end
// check refuses "12px". Zero, negative numbers, empty text and values too large for an int give
// nullopt.
std::optional<int> PositiveInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

Result<GameOptions> ParseGameOptions(const std::vector<std::string>& args) {
    GameOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign, so "--data-dir=a=b" becomes the name "--data-dir" and
        // the value "a=b".
        if (const std::size_t equals = name.find('=');
            name.starts_with("--") && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        // Yields the inline value or else the next argument. The latter moves i forward, so it
        // must be called once per option at most.
        auto value = [&]() -> Result<std::string> {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) return Error{name + " needs a value"};
            return args[++i];
        };
        // Writes the target after the checks, so a bad number leaves the default alone. An option
        // given twice keeps its later value.
        auto number = [&](int& into) -> Result<Done> {
            Result<std::string> text = value();
            if (!text) return Error{text.error()};
            const std::optional<int> parsed = PositiveInt(text.value());
            if (!parsed)
                return Error{name + " needs a positive whole number, not '" + text.value() + "'"};
            into = *parsed;
            return Done{};
        };
        auto text = [&](std::string& into) -> Result<Done> {
            Result<std::string> given = value();
            if (!given) return Error{given.error()};
            if (given.value().empty()) return Error{name + " needs a value"};
            into = given.value();
            return Done{};
        };
        Result<Done> done = Done{};
        if (name == "--data-dir") {
            done = text(options.dataDir);
        } else if (name == "--script") {
            done = text(options.scriptFile);
        } else if (name == "--cloud") {
            done = text(options.cloud);
        } else if (name == "--cloud-ca") {
            done = text(options.cloudCa);
        } else if (name == "--screenshot") {
            done = text(options.screenshot);
        } else if (name == "--frames") {
            done = number(options.frames);
        } else if (name == "--bench-frames") {
            done = number(options.benchFrames);
        } else if (name == "--start-level") {
            done = number(options.startLevel);
        } else if (name == "--bench-board") {
            done = number(options.benchBoard);
        } else if (name == "--window") {
            Result<std::string> size = value();
            if (!size) return Error{size.error()};
            const std::string& s = size.value();
            const std::size_t x = s.find('x');
            // "720x1280" splits at index 3 into 720 and 1280. Without an x, or with a second one
            // as in "720x1280x2", a part is missing or not a number and the size is refused.
            const auto w = x == std::string::npos ? std::nullopt
                                                  : PositiveInt(std::string_view(s).substr(0, x));
            const auto h = x == std::string::npos ? std::nullopt
                                                  : PositiveInt(std::string_view(s).substr(x + 1));
            if (!w || !h) return Error{"--window needs a size like 720x1280, not '" + s + "'"};
            options.windowWidth = *w;
            options.windowHeight = *h;
        } else if (name == "--bench-editor" && !inlineValue) {
            options.benchEditor = true;
        } else if (name == "--fixed-dt" && !inlineValue) {
            options.fixedDt = true;
        } else if (name == "--battery-saving" && !inlineValue) {
            options.batterySaving = true;
        } else if (name == "--tutorials-done" && !inlineValue) {
            options.tutorialsDone = true;
        } else {
            return Error{"unknown option " + args[i]};
        }
        if (!done) return Error{done.error()};
    }
    return options;
}

// The option wins over the environment variable, which wins over the build setting; an empty
// variable counts as unset. The source is remembered so that an error names the setting to
// correct.
Result<std::string> ResolveCloudUrl(const std::string& option, const char* environment,
                                    std::string_view buildSetting) {
    std::string url(buildSetting);
    std::string from = "the build setting VEXLO_CLOUD_URL";
    if (!option.empty()) {
        url = option;
        from = "--cloud";
    } else if (environment != nullptr && *environment != '\0') {
        url = environment;
        from = "VEXLO_CLOUD_URL";
    }
    // Tested after the choice, so "--cloud off" also overrides an address from the environment.
    // The empty result stands for no cloud.
    if (url == "off") return std::string();
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        return Error{from + " needs an http:// or https:// address or off, not '" + url + "'"};
    }
    return url;
}

// Looks at the raw arguments, so help is found in any position, even beside options that would not
// parse.
bool WantsHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace vexlo
