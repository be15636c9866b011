/*
 * Tests how the program settles on its data folder: taking the option out of the command line,
 * choosing a path and creating the folder. The choice is a pure lookup through an injected
 * environment function, so the cases do not depend on the machine's own variables. Only the
 * preparing step is checked against a real disk, inside a scratch folder.
 */
#include "engine/system/data_folder.hpp"

#include <gtest/gtest.h>

#include <map>

#include "core/platform/logs.hpp"
#include "scratch_folder.hpp"

namespace vexlo {
namespace {

EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
    // The lambda owns the map, so it stays valid after this function returns. A variable set to an
    // empty string is returned as such and a missing one as nullopt, which lets the cases tell the
    // two apart.
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        auto at = variables.find(name);
        if (at == variables.end()) return std::nullopt;
        return at->second;
    };
}

TEST(DataFolder, ChoosesByPrecedence) {
    struct Case {
        const char* name;
        std::string option;
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // With every variable set, the first two cases show which source wins and not merely which one
    // is present.
    const std::map<std::string, std::string> all = {
        {"VEXLO_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}};
    // Only the two general locations get a subfolder: "/xdg" becomes "/xdg/vexlo", while the
    // option and VEXLO_DATA_DIR are used as given.
    const Case cases[] = {
        {"option first", "/opt/dir", all, "/opt/dir"},
        {"then VEXLO_DATA_DIR", "", all, "/env/dir"},
        {"then XDG_DATA_HOME",
         "",
         {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}},
         "/xdg/vexlo"},
        {"then HOME", "", {{"HOME", "/home/pat"}}, "/home/pat/.local/share/vexlo"},
        {"empty variables count as unset",
         "",
         {{"VEXLO_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/pat"}},
         "/home/pat/.local/share/vexlo"},
        {"relative XDG_DATA_HOME is ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
         "/h/.local/share/vexlo"},
        {"dots are resolved", "/a/b/../c/", {}, "/a/c/"},
    };
    for (const Case& c : cases) {
        Result<std::filesystem::path> folder =
            ChooseDataFolder(c.option, FakeEnvironment(c.environment));
        // Has to stop the test here, because a failed result has no value to read below.
        ASSERT_TRUE(folder.ok()) << c.name << ": " << folder.error();
        EXPECT_EQ(folder.value().string(), c.expected) << c.name;
    }
}

TEST(DataFolder, RelativeChoiceIsMadeAbsolute) {
    Result<std::filesystem::path> folder = ChooseDataFolder("saves", FakeEnvironment({}));
    ASSERT_TRUE(folder.ok()) << folder.error();
    EXPECT_TRUE(folder.value().is_absolute());
    EXPECT_EQ(folder.value().filename(), "saves");
}

TEST(DataFolder, WithoutHomeOrOverrideIsAnError) {
    // The relative path is ignored and HOME is missing, so no candidate is left. The message must
    // name the variable that would help the user.
    Result<std::filesystem::path> folder =
        ChooseDataFolder("", FakeEnvironment({{"XDG_DATA_HOME", "rel"}}));
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find("VEXLO_DATA_DIR"), std::string::npos) << folder.error();
}

TEST(DataFolder, PrepareCreatesMissingFoldersAndRefusesAFile) {
    testing::ScratchFolder scratch;
    // None of the three levels exists yet, so all of them have to be created.
    const auto nested = scratch / "deep/er/vexlo";
    Result<std::filesystem::path> folder = PrepareDataFolder(nested.string(), FakeEnvironment({}));
    ASSERT_TRUE(folder.ok()) << folder.error();
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    testing::WriteWholeFile(scratch / "plain", "x");
    // The path exists but is a plain file, which must be an error and not count as a folder that
    // is already there.
    EXPECT_FALSE(PrepareDataFolder((scratch / "plain").string(), FakeEnvironment({})).ok());
}

TEST(DataFolder, TakesTheOptionOutOfTheArguments) {
    struct Case {
        std::vector<std::string> args;
        std::string value;
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {{"save", "dump", "F"}, "", {"save", "dump", "F"}},
        {{"--data-dir", "/d", "save", "dump"}, "/d", {"save", "dump"}},
        {{"save", "--data-dir=/e", "dump"}, "/e", {"save", "dump"}},
    };
    for (const Case& c : cases) {
        // A copy, since the function removes the option and its value from the list it is given.
        // What remains keeps its order, so later parsing never sees the option.
        std::vector<std::string> args = c.args;
        Result<std::string> value = TakeDataDirOption(args);
        ASSERT_TRUE(value.ok()) << value.error();
        EXPECT_EQ(value.value(), c.value);
        EXPECT_EQ(args, c.rest);
    }
    // An option without a value is an error in both spellings and does not fall back to the
    // default folder.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--data-dir"}, std::vector<std::string>{"--data-dir="}}) {
        EXPECT_FALSE(TakeDataDirOption(args).ok());
    }
}

TEST(DataFolder, DesktopInternalPathIsTheDataFolder) {
    // Created before the provider, so the line is caught wherever the provider logs it.
    ScopedLogCapture logs;
    DesktopInternalPathProvider provider("/home/pat/.local/share/vexlo");
    EXPECT_EQ(provider.GetWritableInternalPath(), "/home/pat/.local/share/vexlo");
    EXPECT_EQ(logs.developer.lines,
              std::vector<std::string>{"Got internal path: /home/pat/.local/share/vexlo"});
}

}  // namespace
}  // namespace vexlo
