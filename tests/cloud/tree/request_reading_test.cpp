/*
 * Checks how the parts of a database request are read before they reach a store: the path in the
 * target, the ordering parameters in the query, and the JSON body. Each test walks a table of
 * inputs with the expected result, where an empty optional in the path and body tables means
 * refusal. Many cases come in pairs on both sides of a limit, so a limit that moves by one fails a
 * test.
 */
#include <gtest/gtest.h>

#include "cloud/api/request_target.hpp"
#include "cloud/tree/tree_value.hpp"

namespace vexlo::cloud {
namespace {

TEST(RequestReadingTest, DatabasePathsAreDecodedAndChecked) {
    struct Case {
        std::string target;
        std::optional<std::string> path;  // none: refused
    };
    // Builds a path of 32 keys, the deepest accepted; one more key is refused. Dropping the first
    // 4 characters, "/db/", leaves the expected path.
    std::string deep = "/db";
    for (int i = 0; i < 32; ++i) deep += "/k";
    const std::vector<Case> cases = {
        {"/db/.json", ""},
        {"/db/CP.json", "CP"},
        {"/db/CP/-12/SR.json", "CP/-12/SR"},
        {"/db/CP/.json", "CP"},
        {"/db/a%20b/%C3%A9.json", "a b/é"},
        {deep + ".json", deep.substr(4)},
        {deep + "/k.json", std::nullopt},
        {"/db/CP", std::nullopt},
        {"/db/a//b.json", std::nullopt},
        {"/db/a%2Fb.json", std::nullopt},  // an escaped "/" is no separator, and no key holds it
        {"/db/a.b.json", std::nullopt},
        {"/db/a#.json", std::nullopt},
        {"/db/$a.json", std::nullopt},
        {"/db/a[0].json", std::nullopt},
        {"/db/a%00.json", std::nullopt},
        {"/db/a%7F.json", std::nullopt},
        {"/db/a%zz.json", std::nullopt},
        {"/db/a%2.json", std::nullopt},
        {"/db/%FF.json", std::nullopt},  // not UTF-8
        {"/db/" + std::string(128, 'k') + ".json", std::string(128, 'k')},
        {"/db/" + std::string(129, 'k') + ".json", std::nullopt},
        {"/db/" +
             [] {
                 // The escape stands for the two UTF-8 bytes of one character. The key thus
                 // decodes to 256 bytes but 128 characters and is accepted, which shows that the
                 // limit counts characters.
                 std::string key;
                 for (int i = 0; i < 128; ++i) key += "%C3%A9";
                 return key;
             }() +
             ".json",
         [] {
             std::string key;
             for (int i = 0; i < 128; ++i) key += "é";
             return key;
         }()},                                // 128 characters of two bytes
        {"/db/a%C2%85b.json", std::nullopt},  // a control character past ASCII
        {"/db/a%C2%A0b.json", "a\u00a0b"},
    };
    for (const Case& test : cases) {
        Result<TreePathText> path = DbPath(test.target);
        if (test.path) {
            ASSERT_TRUE(path) << test.target << ": " << path.error();
            EXPECT_EQ(path.value(), *test.path) << test.target;
        } else {
            // The message is built only when the check fails, that is, when there is a value to
            // print.
            EXPECT_FALSE(path) << test.target << " gave " << path.value();
        }
    }
}

TEST(RequestReadingTest, OrderedReadQueries) {
    struct Case {
        std::string target;
        bool ok;
        std::optional<OrderParameters> order;
    };
    // A limit must lie from 1 to 1000, needs orderBy, and may be given from one end only. With
    // orderBy alone the result is the first 1000. No parameters at all is a valid request without
    // an order, so ok and order are separate fields.
    const std::vector<Case> cases = {
        {"/db/CP.json", true, std::nullopt},
        {"/db/CP.json?orderBy=RS&limitToLast=120", true,
         OrderParameters{"RS", 120, LimitFrom::Last}},
        {"/db/CP.json?limitToFirst=1&orderBy=SR", true, OrderParameters{"SR", 1, LimitFrom::First}},
        {"/db/CP.json?orderBy=%22RS%22&limitToFirst=1000", true,
         OrderParameters{"RS", 1000, LimitFrom::First}},
        {"/db/CP.json?orderBy=RS", true, OrderParameters{"RS", 1000, LimitFrom::First}},
        {"/db/CP.json?orderBy=RS&limitToFirst=0", false, std::nullopt},
        {"/db/CP.json?orderBy=RS&limitToFirst=1001", false, std::nullopt},
        {"/db/CP.json?orderBy=RS&limitToFirst=-1", false, std::nullopt},
        {"/db/CP.json?orderBy=RS&limitToFirst=+5", false, std::nullopt},
        {"/db/CP.json?orderBy=RS&limitToFirst=5x", false, std::nullopt},
        {"/db/CP.json?orderBy=RS&limitToFirst=99999999999", false, std::nullopt},
        {"/db/CP.json?orderBy=RS&limitToFirst=1&limitToLast=1", false, std::nullopt},
        {"/db/CP.json?limitToLast=3", false, std::nullopt},
        {"/db/CP.json?orderBy=a/b&limitToLast=3", false, std::nullopt},
        {"/db/CP.json?orderBy=&limitToLast=3", false, std::nullopt},
        {"/db/CP.json?orderBy=RS&orderBy=SR", false, std::nullopt},
        {"/db/CP.json?orderBy=R%ZZ", false, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.target);
        Result<RequestTarget> target = SplitTarget(test.target);
        // A bad query may be refused while the target is split or while its parameters are read;
        // the test accepts either, as long as the case expects a refusal.
        if (!target) {
            EXPECT_FALSE(test.ok) << target.error();
            continue;
        }
        Result<std::optional<OrderParameters>> order = ReadOrderParameters(target.value().query);
        ASSERT_EQ(order.ok(), test.ok) << (order ? "accepted" : order.error());
        if (!test.ok) continue;
        ASSERT_EQ(order.value().has_value(), test.order.has_value());
        if (!test.order) continue;
        EXPECT_EQ(order.value()->orderBy, test.order->orderBy);
        EXPECT_EQ(order.value()->limit, test.order->limit);
        EXPECT_EQ(order.value()->from, test.order->from);
    }
}

TEST(RequestReadingTest, BodiesAreValuesTheTreeCanHold) {
    struct Case {
        std::string body;
        std::size_t pathDepth;
        std::optional<Json> stored;  // none: refused
    };
    // Wraps the number 1 in 31 objects. Below a path of depth 1 that makes 32 levels, which fits;
    // below depth 2 it makes 33 and is refused.
    std::string nested31;
    for (int i = 0; i < 31; ++i) nested31 += "{\"k\":";
    nested31 += "1" + std::string(31, '}');
    // Nesting this deep could exhaust the stack of a recursive parser, so it has to end in an
    // ordinary error.
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    // The stored values are those left after normalizing. In the case with a null and b holding an
    // empty c, a is dropped, c is empty and goes, b is then empty too, and the whole body becomes
    // null, the same as a deletion.
    const std::vector<Case> cases = {
        {"1", 5, 1},
        {"\"text\"", 5, "text"},
        {"true", 1, true},
        {"null", 1, nullptr},
        {"{}", 1, nullptr},
        {"{\"a\":null,\"b\":{\"c\":{}}}", 1, nullptr},
        {"{\"a\":1,\"b\":null}", 1, Json{{"a", 1}}},
        {nested31, 1, Json::parse(nested31)},  // 1 + 31 keys is 32 deep
        {nested31, 2, std::nullopt},
        {"[1,2]", 1, std::nullopt},
        {"{\"a\":[1]}", 1, std::nullopt},
        {"{\"a.b\":1}", 1, std::nullopt},
        {"{\"\":1}", 1, std::nullopt},
        {"{\"a/b\":1}", 1, std::nullopt},
        {"{\"a\":1", 1, std::nullopt},
        {"", 1, std::nullopt},
        {"1 2", 1, std::nullopt},
        {"\"\\ud800\"", 1, std::nullopt},  // a lone surrogate is no text
        {tooDeep, 0, std::nullopt},
        {"{\"s\":\"{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{\"}", 1,
         Json{{"s", "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"}}},  // brackets inside texts
    };
    for (const Case& test : cases) {
        // Cut to 60 characters because the deepest body is 200000 characters long.
        SCOPED_TRACE(test.body.substr(0, 60));
        Result<Json> value = ParseTreeValue(test.body, test.pathDepth);
        if (!test.stored) {
            EXPECT_FALSE(value) << value.value().dump();
            continue;
        }
        ASSERT_TRUE(value) << value.error();
        // Parsing decides only whether a body is accepted; nulls and empty objects are dropped by
        // the separate normalizing step, so the comparison needs both.
        EXPECT_EQ(NormalizeTreeValue(value.value()), *test.stored);
    }
}

}  // namespace
}  // namespace vexlo::cloud
