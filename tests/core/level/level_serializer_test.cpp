/*
 * Checks the way between a level record, its JSON text and the compressed level string, in both
 * directions. Level 1 from a data file is the reference: its text must survive reading and writing
 * unchanged, and altered copies of it supply many of the faulty inputs. Records built by hand add
 * teleporters, extreme numbers and awkward texts. The faulty inputs run through the layers of
 * decoding, from base64, length prefix and bzip2 down to UTF-8 and JSON, and their failure
 * messages are compared too. Record comparison leaves out the bounds, so the round trips compare
 * those separately.
 */
#include "core/level/level_serializer.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/level/string_zipper.hpp"
#include "core/platform/logs.hpp"
#include "core/util/base64.hpp"

namespace vexlo {
namespace {

// Binary mode keeps line ends as they are, which the byte-for-byte comparison needs. A file that
// does not open gives an empty string without an error here, so the trouble first shows when the
// text is parsed.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VEXLO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Read once, on the first call, and kept until the program ends, so callers may hold on to the
// reference.
const std::string& Level1Json() {
    static const std::string json = ReadFixture("level1.json");
    return json;
}

// Level 1's JSON with the first occurrence of `from` replaced.
std::string Level1With(std::string_view from, std::string_view to) {
    // A copy, because the shared text must stay intact for the other cases.
    std::string json = Level1Json();
    const std::size_t at = json.find(from);
    // EXPECT and not ASSERT, since ASSERT can only be used in functions that return nothing. If
    // the fragment is missing, the failure is recorded and the text comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) json.replace(at, from.size(), to);
    return json;
}

// Relies on the fixture being readable; the test below checks that on its own and reports the
// reader's error.
LevelDescription Level1() { return LevelSerializer::FromJson(Level1Json()).value(); }

// The four bytes that stand before the bzip2 data, lowest byte first. 601 is 0x259 and gives 59 02
// 00 00; -5 gives FB FF FF FF. The cast to unsigned makes the shift bring in zeros for negative
// lengths as well.
std::string LengthPrefix(std::int32_t n) {
    std::string prefix(4, '\0');
    for (int k = 0; k < 4; ++k) prefix[k] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * k)) & 0xFF);
    return prefix;
}

// Checks single fields before the whole text, so that two errors that cancel out in reading and
// writing still show up.
TEST(LevelSerializer, Level1ReadsAndWritesBackByteForByte) {
    Result<LevelDescription> level = LevelSerializer::FromJson(Level1Json());
    ASSERT_TRUE(level.ok()) << level.error();
    const LevelDescription& d = level.value();
    EXPECT_EQ(d.i, 1);
    EXPECT_EQ(d.t, "Level 1");
    EXPECT_EQ(d.a, "Bramwit");
    EXPECT_EQ(d.d, 750);
    EXPECT_EQ(d.p, (IntVector3{181, 650, -248}));
    EXPECT_EQ(d.c, (IntVector3{67, 0, 133}));
    EXPECT_EQ(d.ra, 149);
    EXPECT_EQ(d.b, (LevelBounds{0, 0, 2, 2}));
    EXPECT_EQ(d.s, (IntVector3{209, -21, 0}));
    EXPECT_EQ(d.l, (IntVector3{73, -21, 457}));
    // Has to stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(d.cu.size(), 4u);
    EXPECT_EQ(d.cu[1], (SimpleCubeDescriptor{{2, 0, 2}, 1, 0, 0, {}, {}}));
    EXPECT_EQ(d.cu[2].i, ToInt(CubeInstruction::Right));

    // Equal bytes also pin down the key order and the absence of spaces, not just the values.
    EXPECT_EQ(LevelSerializer::ToJson(d), Level1Json());
}

// Two teleporters that name each other as partner and share a colour, with wood before them and
// the end after them. The flags tp and f are set by hand to agree with the platforms. The
// comparison test changes this record field by field, so its changes must differ from the values
// here.
LevelDescription WithTeleportersAndWood() {
    LevelDescription d;
    d.t = "Portals";
    d.tp = 1;
    d.f = 1;
    d.cu = {
        {{1, 0, 0}, 0, 1, 0, {}, {}},
        {{2, 0, 0}, 0, 0, 0, {0, 0, 3}, {100, 85, 31}},
        {{0, 0, 3}, 0, 0, 0, {2, 0, 0}, {100, 85, 31}},
        {{0, 0, 4}, 1, 0, 0, {}, {}},
    };
    // Smallest x and z, then largest x and z. The platforms span x from 0 to 2; z reaches from 0
    // to 4.
    d.b = {0, 0, 2, 4};
    return d;
}

// Puts both ends of the int32 range into one vector and the largest byte, 255, into a platform, so
// that a narrower type or a lost sign anywhere on the way would show.
LevelDescription WithNegativesAndExtremes() {
    LevelDescription d;
    d.i = 1;
    d.j = 1;
    d.r = 1;
    d.d = -1;
    d.p = {INT32_MIN, -650, INT32_MAX};
    d.c = {-67, 0, -133};
    d.ra = -149;
    d.b = {-3, -2, 0, 0};
    d.s = {-209, -21, 0};
    d.cu = {{{-3, 0, -2}, 0, 255, 6, {}, {}}, {{-1, 0, 0}, 1, 0, 5, {}, {}}};
    return d;
}

// The title mixes characters that have a short JSON escape with two control characters that have
// none, and ends in a slash. The author holds characters of two, three and four bytes in UTF-8.
LevelDescription WithAwkwardTexts() {
    LevelDescription d;
    d.t = "say \"hi\" \\ back\\slash\ttab\nline\x01\x1f/";
    d.a = "caf\xC3\xA9 \xE3\x81\x82 \xF0\x9F\x90\xB8";
    return d;
}

// Follows each record all the way round. The string is first unzipped and compared with the JSON,
// so a failure shows whether packing or reading is at fault, and only then read back as a record.
TEST(LevelSerializer, LevelStringsRoundTrip) {
    struct Case {
        const char* name;
        LevelDescription description;
    };
    const Case cases[] = {
        {"level 1", Level1()},
        {"new record, no platforms", LevelDescription{}},
        {"teleporters and wood", WithTeleportersAndWood()},
        {"negative and extreme values", WithNegativesAndExtremes()},
        {"quotes, escapes and non-ASCII texts", WithAwkwardTexts()},
    };
    for (const Case& c : cases) {
        const std::string levelString = LevelSerializer::GetLevelSerialization(c.description);
        EXPECT_EQ(StringZipper::UnzipString(levelString).value(), LevelSerializer::ToJson(c.description))
            << c.name;
        std::shared_ptr<LevelDescription> back = LevelSerializer::Deserialize(levelString);
        // The pointer is null when reading fails, so the test must stop before it is used.
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_TRUE(back->IsSameAs(c.description)) << c.name;
        // Needed on its own because IsSameAs ignores the bounds.
        EXPECT_EQ(back->b, c.description.b) << c.name;
    }
}

// Looks for exact fragments of the output. The round trip alone would also accept a different
// spelling that the reader happens to understand.
TEST(LevelSerializer, WritesTheCompactFormOfSpecialValues) {
    const std::string empty = LevelSerializer::ToJson(LevelDescription{});
    EXPECT_NE(empty.find("\"t\":\"untitled\",\"a\":\"anonymous\""), std::string::npos) << empty;
    // The last nine characters are the comma, the key, the empty brackets and the closing brace: a
    // level without platforms still writes its list, which the reader requires.
    EXPECT_EQ(empty.substr(empty.size() - 9), ",\"cu\":[]}");

    const std::string negatives = LevelSerializer::ToJson(WithNegativesAndExtremes());
    EXPECT_NE(negatives.find("\"p\":{\"x\":-2147483648,\"y\":-650,\"z\":2147483647}"), std::string::npos);
    EXPECT_NE(negatives.find("\"b\":{\"mx\":-3,\"mz\":-2,\"Mx\":0,\"Mz\":0}"), std::string::npos);

    const std::string texts = LevelSerializer::ToJson(WithAwkwardTexts());
    EXPECT_NE(texts.find(R"("t":"say \"hi\" \\ back\\slash\ttab\nline\u0001\u001f/")"), std::string::npos)
        << texts;
    EXPECT_NE(texts.find("\"a\":\"caf\xC3\xA9 \xE3\x81\x82 \xF0\x9F\x90\xB8\""), std::string::npos) << texts;
}

// The byte FF can never occur in UTF-8, and C3 at the end lacks its second byte. Each turns into
// EF BF BD, the replacement character U+FFFD, while the letters around them stay.
TEST(LevelSerializer, WritesBrokenUtf8InTextsAsReplacementCharacters) {
    LevelDescription d;
    // The literal is split because c is a hex digit and would otherwise be taken as part of the
    // escape before it.
    d.t = "ab\xFF" "c\xC3";
    const std::string json = LevelSerializer::ToJson(d);
    EXPECT_NE(json.find("\"t\":\"ab\xEF\xBF\xBD" "c\xEF\xBF\xBD\""), std::string::npos) << json;
    // The reader refuses broken UTF-8, so without the replacement a written level could not be
    // read again.
    EXPECT_TRUE(LevelSerializer::FromJson(json).ok());
}

// Key order, whitespace and unknown keys must not influence the record, so each case has to equal
// Level 1.
TEST(LevelSerializer, ReaderAcceptsAnyValidLayoutOfTheSameRecord) {
    const LevelDescription expected = Level1();
    // Level 1 again with the keys reversed at every depth and with spaces, tabs and both kinds of
    // line break between tokens. The platforms keep their order, since that order is part of the
    // record.
    const std::string spaced =
        " \n{ \"cu\" : [ {\"c\":{\"z\":0,\"y\":0,\"x\":0},\"d\":{\"x\":0,\"y\":0,\"z\":0},\"i\":0,\"f\":0,\"e\":0,"
        "\"p\":{\"x\":0,\"y\":0,\"z\":1}} ,\r\n{\"p\":{\"x\":2,\"y\":0,\"z\":2},\"e\":1,\"f\":0,\"i\":0,"
        "\"d\":{\"x\":0,\"y\":0,\"z\":0},\"c\":{\"x\":0,\"y\":0,\"z\":0}},{\"p\":{\"x\":0,\"y\":0,\"z\":2},"
        "\"e\":0,\"f\":0,\"i\":3,\"d\":{\"x\":0,\"y\":0,\"z\":0},\"c\":{\"x\":0,\"y\":0,\"z\":0}},"
        "{\"p\":{\"x\":1,\"y\":0,\"z\":2},\"e\":0,\"f\":0,\"i\":0,\"d\":{\"x\":0,\"y\":0,\"z\":0},"
        "\"c\":{\"x\":0,\"y\":0,\"z\":0}}],\t\"l\":{\"x\":73,\"y\":-21,\"z\":457},"
        "\"s\":{\"x\":209,\"y\":-21,\"z\":0},\"b\":{\"Mz\":2,\"Mx\":2,\"mz\":0,\"mx\":0},\"ra\":149,"
        "\"c\":{\"x\":67,\"y\":0,\"z\":133},\"p\":{\"x\":181,\"y\":650,\"z\":-248},\"d\":750,\"r\":0,"
        "\"j\":0,\"f\":0,\"tp\":0,\"a\":\"Bramwit\",\"t\":\"Level 1\",\"i\":1 }\n\n";
    struct Case {
        const char* name;
        std::string json;
    };
    const Case cases[] = {
        {"whitespace and reversed key order", spaced},
        {"unknown keys of every kind", Level1With("\"ra\":149", "\"ra\":149,\"zz\":{\"deep\":[1,-2.5e+3,true,false,"
                                                                "null,\"\\u00e9\\\"\",{},[]]},\"Ra\":\"x\"")},
        {"unknown key inside a platform", Level1With("\"e\":1,", "\"e\":1,\"extra\":[0],")},
        {"escaped key and escaped text",
         Level1With("\"t\":\"Level 1\"", "\"\\u0074\":\"\\u004cevel\\u00201\"")},
        {"minus zero", Level1With("\"y\":0", "\"y\":-0")},
    };
    for (const Case& c : cases) {
        Result<LevelDescription> read = LevelSerializer::FromJson(c.json);
        ASSERT_TRUE(read.ok()) << c.name << ": " << read.error();
        EXPECT_TRUE(read.value().IsSameAs(expected)) << c.name;
        EXPECT_EQ(read.value().b, expected.b) << c.name;
    }
}

// Covers the short escapes and then characters of two, three and four bytes. The last one needs
// two escapes: d83d and dc38 combine to 0x10000 + (0x3D << 10) + 0x38 = 0x1F438, which is F0 9F 90
// B8 in UTF-8.
TEST(LevelSerializer, ReaderDecodesEscapesIncludingSurrogatePairs) {
    Result<LevelDescription> read = LevelSerializer::FromJson(
        Level1With("\"Bramwit\"", R"("\"\\\/\b\f\n\r\t\u00e9\u3042\ud83d\udc38")"));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().a, "\"\\/\b\f\n\r\t\xC3\xA9\xE3\x81\x82\xF0\x9F\x90\xB8");
}

// Each case changes one thing in a fresh copy, so a field left out of the comparison fails under
// its own name. Only the change of bounds must go unnoticed.
TEST(LevelSerializer, IsSameAsComparesEveryFieldButTheBounds) {
    const LevelDescription base = WithTeleportersAndWood();
    struct Case {
        const char* name;
        std::function<void(LevelDescription&)> change;
        bool same;
    };
    const Case cases[] = {
        {"bounds only", [](LevelDescription& d) { d.b = {-9, -9, 9, 9}; }, true},
        {"title in another case", [](LevelDescription& d) { d.t = "portals"; }, false},
        {"author", [](LevelDescription& d) { d.a = "Anonymous"; }, false},
        {"solution flag", [](LevelDescription& d) { d.i = 1; }, false},
        {"teleport flag", [](LevelDescription& d) { d.tp = 0; }, false},
        {"falling flag", [](LevelDescription& d) { d.f = 0; }, false},
        {"jump flag", [](LevelDescription& d) { d.j = 1; }, false},
        {"rewind flag", [](LevelDescription& d) { d.r = 1; }, false},
        {"camera distance", [](LevelDescription& d) { d.d = 1; }, false},
        {"camera position", [](LevelDescription& d) { d.p.y = 1; }, false},
        {"area centre", [](LevelDescription& d) { d.c.x = 1; }, false},
        {"area radius", [](LevelDescription& d) { d.ra = 1; }, false},
        {"small lily", [](LevelDescription& d) { d.s.z = 1; }, false},
        {"large lily", [](LevelDescription& d) { d.l.x = 1; }, false},
        {"one platform fewer", [](LevelDescription& d) { d.cu.pop_back(); }, false},
        {"platform order", [](LevelDescription& d) { std::swap(d.cu[0], d.cu[3]); }, false},
        {"teleport colour", [](LevelDescription& d) { d.cu[1].c.z = 30; }, false},
        {"partner cell", [](LevelDescription& d) { d.cu[2].d.x = 1; }, false},
        {"instruction", [](LevelDescription& d) { d.cu[0].i = 1; }, false},
        {"end mark", [](LevelDescription& d) { d.cu[3].e = 0; }, false},
    };
    for (const Case& c : cases) {
        LevelDescription changed = base;
        c.change(changed);
        EXPECT_EQ(changed.IsSameAs(base), c.same) << c.name;
        // Asked from both sides, since the answer must not depend on which record does the
        // comparing.
        EXPECT_EQ(base.IsSameAs(changed), c.same) << c.name;
    }
}

// Every way a level string can be bad, at each layer of the decoding.
struct BadInput {
    const char* name;
    std::string levelString;
    // Only a part of the message, so that the wording around it can change without touching the
    // table.
    const char* message;  // a fragment of the expected failure message
};

// Each input is sound in the layers above the one it is meant to fail in. Otherwise an earlier
// check would refuse it, and the expected message would never appear.
std::vector<BadInput> BadLevelStrings() {
    // Cutting off the four length bytes leaves the bare bzip2 data, which the cases below put
    // behind a prefix of their own.
    const std::string bzip = Base64Decode(StringZipper::ZipString(Level1Json())).value().substr(4);
    const auto size = static_cast<std::int32_t>(Level1Json().size());
    // Packs any text correctly, so that an error inside it is met only after unpacking.
    auto zipped = [](const std::string& json) { return StringZipper::ZipString(json); };
    std::string deep;
    // One hundred open brackets, never closed: the depth limit has to stop the reader before it
    // comes to the missing ends.
    for (int k = 0; k < 100; ++k) deep += '[';
    // Positions count from 0. Level 1's text takes up bytes 0 to 600, so in the case of trailing
    // garbage the space is byte 601 and the x, which gets reported, byte 602. Paths count
    // platforms from 0 too: the first \"e\":1 belongs to the end platform, hence cu[1], and after
    // a trailing comma the reader looks for a fifth platform, cu[4]. A misspelt \"mZ\" is passed
    // over as unknown, so what gets reported is the missing \"Mz\".
    return {
        {"not base64", "not a level string!", "not base64"},
        {"empty text", "", "too short"},
        {"too short for a length", Base64Encode("ab"), "too short"},
        {"negative length", Base64Encode(LengthPrefix(-5) + bzip), "out of range"},
        {"huge length", Base64Encode(LengthPrefix(INT32_MAX) + bzip), "out of range"},
        {"damaged bzip2", Base64Encode(LengthPrefix(size) + "BZh9" + std::string(40, 'Q')), "damaged bzip2"},
        {"truncated bzip2", Base64Encode(LengthPrefix(size) + bzip.substr(0, bzip.size() / 2)), "ends early"},
        {"fewer bytes than announced", Base64Encode(LengthPrefix(size + 1) + bzip), "fewer than"},
        {"not UTF-8", zipped("{\"t\":\"\xC3(\"}"), "not valid UTF-8"},
        {"not JSON", zipped("level one"), "expected an object at byte 0"},
        {"empty JSON text", zipped(""), "expected an object at byte 0"},
        {"an array", zipped("[]"), "expected an object"},
        {"trailing garbage", zipped(Level1Json() + " x"), "unexpected characters after the JSON object at byte 602"},
        {"two objects", zipped(Level1Json() + "{}"), "unexpected characters"},
        {"truncated JSON", zipped(Level1Json().substr(0, 300)), "at byte 300"},
        {"text for an integer", zipped(Level1With("\"d\":750", "\"d\":\"750\"")), "key \"d\": expected an integer"},
        {"integer for a text", zipped(Level1With("\"Level 1\"", "1")), "key \"t\": expected a text"},
        {"null for an integer", zipped(Level1With("\"ra\":149", "\"ra\":null")), "key \"ra\": expected an integer"},
        {"boolean for a byte", zipped(Level1With("\"tp\":0", "\"tp\":false")), "key \"tp\": expected an integer"},
        {"fraction", zipped(Level1With("\"d\":750", "\"d\":7.5")), "fraction or exponent"},
        {"exponent", zipped(Level1With("\"d\":750", "\"d\":75e1")), "fraction or exponent"},
        {"leading zero", zipped(Level1With("\"d\":750", "\"d\":0750")), "leading zero"},
        {"array for a vector", zipped(Level1With("{\"x\":181,\"y\":650,\"z\":-248}", "[181,650,-248]")),
         "key \"p\": expected an object"},
        {"object for the platforms", zipped(Level1With("\"cu\":[", "\"cu\":{")),
         "key \"cu\": expected an array"},
        {"number for a platform", zipped(Level1With("\"cu\":[", "\"cu\":[7,")), "key \"cu[0]\": expected an object"},
        {"wrong type deep inside", zipped(Level1With("\"e\":1,\"f\":0,\"i\":0,\"d\":{\"x\":0",
                                                     "\"e\":1,\"f\":0,\"i\":0,\"d\":{\"x\":[]")),
         "key \"cu[1].d.x\": expected an integer"},
        {"missing record key", zipped(Level1With("\"ra\":149,", "")), "missing key \"ra\""},
        {"missing bounds key", zipped(Level1With("\"Mz\":2", "\"mZ\":2")), "key \"b\": missing key \"Mz\""},
        {"missing platform key", zipped(Level1With("\"i\":3,", "")), "key \"cu[2]\": missing key \"i\""},
        {"missing vector key", zipped(Level1With("{\"x\":2,\"y\":0,\"z\":2}", "{\"x\":2,\"z\":2}")),
         "key \"cu[1].p\": missing key \"y\""},
        {"empty object", zipped("{}"), "missing key \"i\""},
        {"above int32", zipped(Level1With("\"d\":750", "\"d\":2147483648")), "2147483648 is outside the int32 range"},
        {"below int32", zipped(Level1With("\"x\":181", "\"x\":-2147483649")),
         "key \"p.x\": -2147483649 is outside the int32 range"},
        {"beyond int64", zipped(Level1With("\"d\":750", "\"d\":123456789012345678901234567890")),
         "outside the int32 range"},
        {"byte above 255", zipped(Level1With("\"i\":1", "\"i\":256")), "key \"i\": 256 is outside 0..255"},
        {"negative byte", zipped(Level1With("\"e\":1", "\"e\":-1")), "key \"cu[1].e\": -1 is outside 0..255"},
        {"duplicate key", zipped(Level1With("\"a\":", "\"t\":\"again\",\"a\":")), "duplicate key \"t\""},
        {"control character in a text", zipped(Level1With("Level 1", "Level\n1")), "control character"},
        {"bad escape", zipped(Level1With("Level 1", "Level\\q1")), "bad escape"},
        {"short unicode escape", zipped(Level1With("Level 1", "\\u12")), "bad \\u escape"},
        {"lone high surrogate", zipped(Level1With("Level 1", "\\ud83d!")), "unpaired surrogate"},
        {"lone low surrogate", zipped(Level1With("Level 1", "\\udc38")), "unpaired surrogate"},
        {"unterminated text", zipped("{\"t\":\"Level 1"), "unterminated text"},
        {"missing colon", zipped(Level1With("\"i\":1", "\"i\" 1")), "expected ':'"},
        {"missing comma", zipped(Level1With(",\"t\"", " \"t\"")), "expected ',' or '}'"},
        {"trailing comma", zipped(Level1With("}]}", "},]}")), "key \"cu[4]\": expected an object"},
        {"bad literal in an unknown key", zipped(Level1With("\"ra\":149", "\"ra\":149,\"zz\":tru")),
         "expected a value"},
        {"bad number in an unknown key", zipped(Level1With("\"ra\":149", "\"ra\":149,\"zz\":1.")), "bad number"},
        {"deep nesting in an unknown key", zipped(Level1With("\"ra\":149", "\"ra\":149,\"zz\":" + deep)),
         "nested too deeply"},
        {"unquoted key", zipped(Level1With("\"ra\":149", "ra:149")), "expected a key in quotes"},
    };
}

// Runs each bad string through both forms of the decoder. Deserialize returns null and writes one
// crash report line; DeserializeOrError returns the same message and writes nothing.
TEST(LevelSerializer, DeserializeRejectsEveryKindOfBadInputWithOneCrashReportLine) {
    const std::string good = LevelSerializer::GetLevelSerialization(Level1());
    for (const BadInput& bad : BadLevelStrings()) {
        // Made anew for each input, so the counts below start from zero.
        ScopedLogCapture logs;
        EXPECT_EQ(LevelSerializer::Deserialize(bad.levelString), nullptr) << bad.name;
        // Stops the test when there is no line, as the next statement reads the first one.
        ASSERT_EQ(logs.crashReport.lines.size(), 1u) << bad.name;
        const std::string& line = logs.crashReport.lines[0];
        // Searching backwards from position 0 can match only there, so this asks whether the line
        // begins with the prefix.
        EXPECT_EQ(line.rfind("Error deserializing the level description: ", 0), 0u) << bad.name;
        EXPECT_NE(line.find(bad.message), std::string::npos) << bad.name << ": " << line;
        EXPECT_TRUE(logs.developer.lines.empty()) << bad.name;

        Result<LevelDescription> direct = LevelSerializer::DeserializeOrError(bad.levelString);
        ASSERT_FALSE(direct.ok()) << bad.name;
        // The logged line must be exactly the prefix plus the returned error, which keeps the two
        // forms from drifting apart.
        EXPECT_EQ(line, std::string(LevelSerializer::DESERIALIZE_ERROR_PREFIX) + direct.error()) << bad.name;
        EXPECT_EQ(logs.crashReport.lines.size(), 1u) << bad.name << ": the error form must not log";

        // A failure leaves nothing behind that could spoil the next level.
        std::shared_ptr<LevelDescription> next = LevelSerializer::Deserialize(good);
        ASSERT_NE(next, nullptr) << bad.name;
        EXPECT_TRUE(next->IsSameAs(Level1())) << bad.name;
        // Still the one line from the bad input: a successful read adds nothing.
        EXPECT_EQ(logs.crashReport.lines.size(), 1u) << bad.name;
    }
}

// Here the bytes do not pass through the level string first, so the reader has to notice the bad
// byte by itself. It can then name the key that holds the text.
TEST(LevelSerializer, ReaderRejectsInvalidUtf8InTextsItReadsDirectly) {
    Result<LevelDescription> read = LevelSerializer::FromJson(Level1With("Bramwit", "Bram\xFFwit"));
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("key \"a\": the text is not valid UTF-8"), std::string::npos) << read.error();
}

// Halves go to the even neighbour: 0.5 becomes 0, while 1.5 and 2.5 both become 2, and the
// negative halves mirror this. Values beyond the int32 range, such as 1e20, stop at its nearest
// end.
TEST(LevelSerializer, ConvertsBetweenWorldAndCellVectors) {
    struct Case {
        Vector3 world;
        IntVector3 cell;
    };
    const Case cases[] = {
        {{0.5f, 1.5f, 2.5f}, {0, 2, 2}},
        {{-0.5f, -1.5f, -2.5f}, {0, -2, -2}},
        {{0.49f, 0.51f, -0.51f}, {0, 1, -1}},
        {{1e20f, -1e20f, 0.0f}, {INT32_MAX, INT32_MIN, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSerializer::ConvertToIntVector3(c.world), c.cell) << c.world.x;
    }
    EXPECT_EQ(LevelSerializer::ConvertIntVector3ToVector3({181, -650, 0}), (Vector3{181.0f, -650.0f, 0.0f}));
    EXPECT_EQ(LevelSerializer::ConvertBoolToByte(false), 0);
    EXPECT_EQ(LevelSerializer::ConvertBoolToByte(true), 1);
}

}  // namespace
}  // namespace vexlo
