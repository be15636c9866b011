// The load tool floods what it reaches, so it must refuse every address off the loopback, and its
// counts stay within their bounds.
#include <gtest/gtest.h>

#include <vector>

#include "load_options.hpp"

namespace vexlo::cloudload {
namespace {

TEST(LoadOptions, TakesOnlyLoopbackAddressLiterals) {
    struct Case {
        const char* url;
        const char* host;  // nullptr: refused
        int port;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8787", "127.0.0.1", 8787},
        {"http://127.0.0.1:8787/", "127.0.0.1", 8787},
        {"http://127.45.6.7:1", "127.45.6.7", 1},
        {"http://[::1]:9000", "::1", 9000},
        {"http://localhost:8787", nullptr, 0},  // a name may resolve anywhere
        {"http://10.0.0.1:8787", nullptr, 0},
        {"http://0.0.0.0:8787", nullptr, 0},
        {"http://[::]:8787", nullptr, 0},
        {"http://[::ffff:8.8.8.8]:80", nullptr, 0},
        {"http://128.0.0.1:80", nullptr, 0},
        {"https://127.0.0.1:8787", nullptr, 0},
        {"http://127.0.0.1", nullptr, 0},
        {"http://127.0.0.1:0", nullptr, 0},
        {"http://127.0.0.1:65536", nullptr, 0},
        {"http://127.0.0.1:80x", nullptr, 0},
        {"http://127.0.0.1:80/db", nullptr, 0},
        {"http://[::1:80", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<LoadOptions> options = ParseLoopbackUrl(c.url, error);
        if (c.host == nullptr) {
            EXPECT_FALSE(options) << c.url;
            // A refusal must also say why, so an empty error fails the test.
            EXPECT_FALSE(error.empty()) << c.url;
        } else {
            // Fatal, because the next lines read through the optional. The host comes back without
            // its brackets, so [::1] gives ::1.
            ASSERT_TRUE(options) << c.url << ": " << error;
            EXPECT_EQ(options->host, c.host);
            EXPECT_EQ(options->port, c.port);
        }
    }
}

TEST(LoadOptions, ReadsCountsWithinTheirBounds) {
    struct Case {
        std::vector<const char*> arguments;
        bool good;
    };
    // The address and the pid are both required, the rest is optional. Zero watches are allowed
    // but zero seconds are not, and 20001 watches, -1 writers or 301 seconds fall outside the
    // bounds. A flag without its value or an unknown flag fails the whole parse.
    const Case cases[] = {
        {{"--url", "http://127.0.0.1:8787", "--pid", "42"}, true},
        {{"--url", "http://127.0.0.1:8787", "--pid", "42", "--watches", "0", "--writers", "1000",
          "--seconds", "0.5"},
         true},
        {{"--url", "http://127.0.0.1:8787"}, false},
        {{"--pid", "42"}, false},
        {{"--url", "http://127.0.0.1:8787", "--pid", "0"}, false},
        {{"--url", "http://127.0.0.1:8787", "--pid", "42", "--watches", "20001"}, false},
        {{"--url", "http://127.0.0.1:8787", "--pid", "42", "--writers", "-1"}, false},
        {{"--url", "http://127.0.0.1:8787", "--pid", "42", "--seconds", "301"}, false},
        {{"--url", "http://127.0.0.1:8787", "--pid", "42", "--seconds", "0"}, false},
        {{"--url", "http://127.0.0.1:8787", "--pid", "42", "--seconds"}, false},
        {{"--url", "http://127.0.0.1:8787", "--pid", "42", "--loud", "1"}, false},
    };
    for (const Case& c : cases) {
        // Slot 0 holds the program name, as in main, so the arguments proper start at 1.
        std::vector<const char*> argv = {"vexlo-cloud-load"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string error;
        std::optional<LoadOptions> options =
            ParseLoadOptions(static_cast<int>(argv.size()), argv.data(), error);
        // With more than five entries, argv[5] is the first flag after the address and pid, which
        // tells those cases apart in the message. Shorter lists have no such slot and print
        // argv[1].
        EXPECT_EQ(options.has_value(), c.good) << (argv.size() > 5 ? argv[5] : argv[1]) << " " << error;
    }
    // The table above checks acceptance alone, so one good parse is read back value by value here.
    std::vector<const char*> argv = {"vexlo-cloud-load", "--url", "http://127.0.0.1:8787", "--pid",
                                     "42", "--watches", "5", "--seconds", "2.5"};
    std::string error;
    std::optional<LoadOptions> options =
        ParseLoadOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->pid, 42);
    EXPECT_EQ(options->watches, 5);
    // No --writers was given, so this is the default.
    EXPECT_EQ(options->writers, 64);
    EXPECT_DOUBLE_EQ(options->seconds, 2.5);
}

}  // namespace
}  // namespace vexlo::cloudload
