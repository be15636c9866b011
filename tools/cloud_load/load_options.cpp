/*
 * Turns the command line into checked options, refusing any server that is not given as a loopback
 * address. ParseLoadOptions reads name and value pairs, hands the URL to ParseLoopbackUrl and
 * merges its host and port with the other numbers at the end. The first problem stops the parsing,
 * with its text in error.
 */
#include "load_options.hpp"

#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <string_view>

namespace vexlo::cloudload {
namespace {

// The whole text has to be the number: trailing characters, an empty text or a value too large for
// the type all fail. For the 16-bit port, 65535 passes and 65536 does not.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && stop == end && !text.empty();
}

}  // namespace

std::optional<LoadOptions> ParseLoopbackUrl(const std::string& url, std::string& error) {
    constexpr std::string_view SCHEME = "http://";
    std::string_view rest(url);
    if (!rest.starts_with(SCHEME)) {
        error = "--url must start with http://";
        return std::nullopt;
    }
    rest.remove_prefix(SCHEME.size());
    if (rest.ends_with('/')) rest.remove_suffix(1);
    std::string_view host;
    std::string_view port;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        // A bracket at the very end leaves an empty piece here, which differs from a colon, so a
        // missing port is refused as well.
        if (close == std::string_view::npos || rest.substr(close + 1, 1) != ":") {
            error = "--url needs [ADDRESS]:PORT";
            return std::nullopt;
        }
        host = rest.substr(1, close - 1);
        port = rest.substr(close + 2);
    } else {
        // Only one trailing slash was removed, so a longer path stays in the port text, such as
        // 8080/db, and fails as a number below.
        const std::size_t colon = rest.rfind(':');
        if (colon == std::string_view::npos) {
            error = "--url needs a port";
            return std::nullopt;
        }
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    boost::system::error_code failure;
    const boost::asio::ip::address address = boost::asio::ip::make_address(host, failure);
    // Only address literals: a name could resolve anywhere, and this tool floods what it reaches.
    if (failure || !address.is_loopback()) {
        error = "--url must name a loopback address (127.0.0.0/8 or [::1]), not " +
                std::string(host);
        return std::nullopt;
    }
    LoadOptions options;
    if (!ParseNumber(port, options.port) || options.port == 0) {
        error = "--url has no valid port";
        return std::nullopt;
    }
    options.host = std::string(host);
    return options;
}

std::optional<LoadOptions> ParseLoadOptions(int argc, const char* const* argv, std::string& error) {
    std::optional<LoadOptions> options;
    bool havePid = false;
    // Holds the other options apart from the URL's, so a URL given after them does not reset them
    // to their defaults.
    LoadOptions counts;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        bool good = true;
        if (name == "--url") {
            // When the option is repeated, the last URL counts.
            options = ParseLoopbackUrl(value, error);
            if (!options) return std::nullopt;
        } else if (name == "--pid") {
            good = ParseNumber(value, counts.pid) && counts.pid > 0;
            havePid = good;
        } else if (name == "--watches") {
            good = ParseNumber(value, counts.watches) && counts.watches >= 0 &&
                   counts.watches <= MAX_WATCHES;
        } else if (name == "--writers") {
            good = ParseNumber(value, counts.writers) && counts.writers >= 0 &&
                   counts.writers <= MAX_CLIENTS;
        } else if (name == "--readers") {
            good = ParseNumber(value, counts.readers) && counts.readers >= 0 &&
                   counts.readers <= MAX_CLIENTS;
        } else if (name == "--seconds") {
            // The comparisons also refuse nan and inf, which the number parser accepts for a
            // double.
            good = ParseNumber(value, counts.seconds) && counts.seconds > 0 &&
                   counts.seconds <= MAX_SECONDS;
        } else {
            error = "unknown option " + std::string(name);
            return std::nullopt;
        }
        if (!good) {
            error = "bad value for " + std::string(name) + ": " + value;
            return std::nullopt;
        }
    }
    if (!options || !havePid) {
        error = "--url and --pid are required";
        return std::nullopt;
    }
    counts.host = options->host;
    counts.port = options->port;
    return counts;
}

}  // namespace vexlo::cloudload
