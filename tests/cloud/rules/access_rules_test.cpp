#include "cloud/rules/access_rules.hpp"

#include <gtest/gtest.h>

#include "tests/cloud/level_fixture.hpp"

namespace vexlo::cloud {
namespace {

using Json = nlohmann::json;

TEST(AccessRulesTest, WhoMayReadAndWriteWhat) {
    const std::string level = testing::Level1String();
    ASSERT_FALSE(level.empty());
    const std::optional<std::string> me = "me";
    const std::optional<std::string> nobody;
    struct Case {
        const char* name;
        Access access;
        std::string path;
        std::optional<std::string> uid;
        Json value;
        Decision expected;
    };
    const std::vector<Case> cases = {
        {"anyone reads CP", Access::Read, "CP", nobody, nullptr, Decision::Allow},
        {"anyone reads below CP", Access::Read, "CP/-12/SR", nobody, nullptr, Decision::Allow},
        {"a lookalike of CP is no CP", Access::Read, "CPX", me, nullptr, Decision::Forbidden},
        {"nobody reads the root", Access::Read, "", me, nullptr, Decision::Forbidden},
        {"a user reads their own node", Access::Read, "U/me", me, nullptr, Decision::Allow},
        {"and below it", Access::Read, "U/me/CP/5/R", me, nullptr, Decision::Allow},
        {"not another user's", Access::Read, "U/you/CP", me, nullptr, Decision::Forbidden},
        {"not all users", Access::Read, "U", me, nullptr, Decision::Forbidden},
        {"own node without a token", Access::Read, "U/me", nobody, nullptr, Decision::NeedsUser},
        {"nobody reads NEW", Access::Read, "NEW/me", me, nullptr, Decision::Forbidden},
        {"played mark", Access::Write, "U/me/CP/5/P", me, 1, Decision::Allow},
        {"hints mark, negative hash", Access::Write, "U/me/CP/-2147483648/H", me, 1,
         Decision::Allow},
        {"solved mark", Access::Write, "U/me/CP/2147483647/S", me, 1, Decision::Allow},
        {"mark of 2", Access::Write, "U/me/CP/5/P", me, 2, Decision::Forbidden},
        {"mark as text", Access::Write, "U/me/CP/5/S", me, "1", Decision::Forbidden},
        {"mark as 1.0", Access::Write, "U/me/CP/5/S", me, 1.0, Decision::Forbidden},
        {"mark deleted", Access::Write, "U/me/CP/5/S", me, nullptr, Decision::Forbidden},
        {"rating 1", Access::Write, "U/me/CP/5/R", me, 1, Decision::Allow},
        {"rating 5", Access::Write, "U/me/CP/5/R", me, 5, Decision::Allow},
        {"rating 0", Access::Write, "U/me/CP/5/R", me, 0, Decision::Forbidden},
        {"rating 6", Access::Write, "U/me/CP/5/R", me, 6, Decision::Forbidden},
        {"rating 4.5", Access::Write, "U/me/CP/5/R", me, 4.5, Decision::Forbidden},
        {"another user's mark", Access::Write, "U/you/CP/5/P", me, 1, Decision::Forbidden},
        {"a mark without a token", Access::Write, "U/me/CP/5/P", nobody, 1, Decision::NeedsUser},
        {"hash past 32 bits", Access::Write, "U/me/CP/2147483648/P", me, 1, Decision::Forbidden},
        {"hash with a leading zero", Access::Write, "U/me/CP/05/P", me, 1, Decision::Forbidden},
        {"hash minus zero", Access::Write, "U/me/CP/-0/P", me, 1, Decision::Forbidden},
        {"hash with a plus", Access::Write, "U/me/CP/+5/P", me, 1, Decision::Forbidden},
        {"unknown mark", Access::Write, "U/me/CP/5/X", me, 1, Decision::Forbidden},
        {"the marks' node whole", Access::Write, "U/me/CP/5", me, Json{{"P", 1}},
         Decision::Forbidden},
        {"statistics are the server's", Access::Write, "CP/5/SR", me, 1, Decision::Forbidden},
        {"a put under NEW", Access::Write, "NEW/me/k", me, level, Decision::Forbidden},
        {"a level sent", Access::Push, "NEW/me", me, level, Decision::Allow},
        {"a level sent for another user", Access::Push, "NEW/you", me, level, Decision::Forbidden},
        {"a level sent deeper", Access::Push, "NEW/me/x", me, level, Decision::Forbidden},
        {"not a level string", Access::Push, "NEW/me", me, "hello", Decision::Forbidden},
        {"a level as an object", Access::Push, "NEW/me", me, Json{{"l", level}},
         Decision::Forbidden},
        {"a level sent without a token", Access::Push, "NEW/me", nobody, level,
         Decision::NeedsUser},
        {"a push under CP", Access::Push, "CP", me, 1, Decision::Forbidden},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Authorize(test.access, test.path, test.uid, test.value), test.expected)
            << test.name;
    }
}

}  // namespace
}  // namespace vexlo::cloud
