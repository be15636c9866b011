/*
 * Converts level descriptions to level strings and back. Writing goes from ToJson to StringZipper,
 * and reading unzips the string and hands the JSON to JsonReader, a strict parser made for this
 * one record. Inside the reader a problem is thrown as ParseFailure; FromJson turns it into an
 * Error, and Deserialize turns an Error into a log entry and a null pointer. The writer emits
 * every key because the reader refuses a record in which one is missing.
 */
#include "core/level/level_serializer.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

#include "core/level/string_zipper.hpp"
#include "core/platform/logs.hpp"
#include "core/util/rounding.hpp"
#include "core/util/utf8.hpp"

namespace vexlo {

namespace {

// ---- Writer ----

void AppendInt(std::string& out, std::int64_t value) {
    // A 64-bit integer needs at most 20 characters with its sign, so the conversion cannot run out
    // of room and ec needs no check.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// Escapes quotes, backslashes and control characters; other bytes, those of multi-byte UTF-8
// sequences included, are copied unchanged.
void AppendEscapedText(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += HEX[byte >> 4];
                    out += HEX[byte & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Text that is not valid UTF-8 goes through ToValidUtf8 first, because ReadStringBody rejects such
// bytes and the level could not be read back.
void AppendText(std::string& out, std::string_view text) {
    if (IsValidUtf8(text)) {
        AppendEscapedText(out, text);
    } else {
        AppendEscapedText(out, ToValidUtf8(text));
    }
}

void AppendVector(std::string& out, const IntVector3& v) {
    out += "{\"x\":";
    AppendInt(out, v.x);
    out += ",\"y\":";
    AppendInt(out, v.y);
    out += ",\"z\":";
    AppendInt(out, v.z);
    out += '}';
}

void AppendBounds(std::string& out, const LevelBounds& b) {
    out += "{\"mx\":";
    AppendInt(out, b.mx);
    out += ",\"mz\":";
    AppendInt(out, b.mz);
    out += ",\"Mx\":";
    AppendInt(out, b.Mx);
    out += ",\"Mz\":";
    AppendInt(out, b.Mz);
    out += '}';
}

// Fields with the value 0 are written too, since ReadCube requires all six keys.
void AppendCube(std::string& out, const SimpleCubeDescriptor& cube) {
    out += "{\"p\":";
    AppendVector(out, cube.p);
    out += ",\"e\":";
    AppendInt(out, cube.e);
    out += ",\"f\":";
    AppendInt(out, cube.f);
    out += ",\"i\":";
    AppendInt(out, cube.i);
    out += ",\"d\":";
    AppendVector(out, cube.d);
    out += ",\"c\":";
    AppendVector(out, cube.c);
    out += '}';
}

// ---- Reader ----

// Thrown inside the reader only; FromJson turns it into an error message.
struct ParseFailure {
    std::string message;
};

// Bounds the recursion of SkipValue, and with it the stack that nested input can use.
constexpr int MAX_DEPTH = 64;

// A recursive-descent parser with one cursor, at_. A method that reads a value expects the cursor
// on the value's first character and leaves it just past the last one, while the callers skip the
// whitespace around it. The reader keeps pointers into the text it is given, so that text must
// outlive it.
class JsonReader final {
public:
    explicit JsonReader(std::string_view text)
        : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()) {}

    LevelDescription ReadDocument() {
        LevelDescription description;
        SkipWhitespace();
        ReadDescription(description);
        SkipWhitespace();
        // The document must be a single object; text left over after it is an error.
        if (at_ != end_) Fail("unexpected characters after the JSON object");
        return description;
    }

private:
    struct PathPart {
        std::string_view key;
        // An index of 0 or more marks an array element, and -1 marks a key.
        std::int64_t index = -1;
    };

    // Reports the byte at the cursor, which is why several callers move at_ back to the offending
    // character first. A message reads like: key "cu[2].p.x": expected an integer at byte 57.
    // Since this throws, the depth_ decrements of the callers are skipped, and the reader is not
    // used again.
    [[noreturn]] void Fail(std::string_view what) const {
        std::string message;
        if (depth_ > 0) message = "key \"" + PathText() + "\": ";
        message += what;
        message += " at byte ";
        message += std::to_string(at_ - begin_);
        throw ParseFailure{std::move(message)};
    }

    std::string PathText() const {
        std::string text;
        for (std::size_t k = 0; k < depth_; ++k) {
            const PathPart& part = path_[k];
            if (part.index >= 0) {
                text += '[' + std::to_string(part.index) + ']';
            } else {
                if (!text.empty()) text += '.';
                text += part.key;
            }
        }
        return text;
    }

    void SkipWhitespace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    // The record nests four deep at most (cu, [index], p, x); unknown keys are not tracked.
    void Enter(PathPart part) { path_[depth_++] = part; }

    // Returns a zero character at the end of input, which matches none of the expected characters,
    // so callers can test for one without a bounds check. Where a zero byte and the end must be
    // told apart, at_ is compared with end_.
    char Peek() const { return at_ != end_ ? *at_ : '\0'; }

    void Expect(char ch, std::string_view what) {
        if (Peek() != ch) Fail(what);
        ++at_;
    }

    // Reads the object at the cursor: each known key goes to readField(its index), unknown keys
    // are skipped; a duplicate or missing known key fails.
    template <std::size_t N, typename ReadField>
    void ReadFields(const std::array<std::string_view, N>& keys, ReadField&& readField) {
        // One bit of `seen` is used for each key.
        static_assert(N <= 32);
        if (Peek() != '{') Fail("expected an object");
        ++at_;
        std::uint32_t seen = 0;
        SkipWhitespace();
        // An empty object still goes through the check for missing keys below.
        if (Peek() == '}') {
            ++at_;
        } else {
            for (;;) {
                SkipWhitespace();
                const std::string_view key = ReadKey();
                SkipWhitespace();
                Expect(':', "expected ':'");
                SkipWhitespace();
                std::size_t index = 0;
                while (index < N && !SameKey(keys[index], key)) ++index;
                if (index == N) {
                    // Unknown keys are not recorded in `seen`, so they may repeat.
                    SkipValue(1);
                } else {
                    if ((seen & (1u << index)) != 0) Fail("duplicate key \"" + std::string(key) + '"');
                    seen |= 1u << index;
                    // Stores the view from keys instead of the parsed `key`, which may point into
                    // scratch_ and would change when a nested key or value is decoded there.
                    Enter({keys[index]});
                    readField(index);
                    --depth_;
                }
                SkipWhitespace();
                if (Peek() == ',') {
                    ++at_;
                    // The next round insists on a key, so a comma before the closing brace fails.
                    continue;
                }
                Expect('}', "expected ',' or '}'");
                break;
            }
        }
        // Runs after the closing brace, so keys may come in any order. The first absent one in the
        // order of `keys` is reported: an object with x and z has the bits 101, and y is named.
        for (std::size_t index = 0; index < N; ++index) {
            if ((seen & (1u << index)) == 0) Fail("missing key \"" + std::string(keys[index]) + '"');
        }
    }

    // Keys are one or two letters: comparing inline beats a call to memcmp.
    static bool SameKey(std::string_view known, std::string_view key) {
        if (known.size() != key.size()) return false;
        for (std::size_t k = 0; k < key.size(); ++k) {
            if (known[k] != key[k]) return false;
        }
        return true;
    }

    void ReadDescription(LevelDescription& out) {
        // A key's position in this list is its case number in the switch below, so the two must
        // change together.
        static constexpr std::array<std::string_view, 15> KEYS = {
            "i", "t", "a", "tp", "f", "j", "r", "d", "p", "c", "ra", "b", "s", "l", "cu"};
        ReadFields(KEYS, [&](std::size_t key) {
            switch (key) {
                case 0: out.i = ReadByte(); break;
                case 1: ReadText(out.t); break;
                case 2: ReadText(out.a); break;
                case 3: out.tp = ReadByte(); break;
                case 4: out.f = ReadByte(); break;
                case 5: out.j = ReadByte(); break;
                case 6: out.r = ReadByte(); break;
                case 7: out.d = ReadInt32(); break;
                case 8: ReadVector(out.p); break;
                case 9: ReadVector(out.c); break;
                case 10: out.ra = ReadInt32(); break;
                case 11: ReadBounds(out.b); break;
                case 12: ReadVector(out.s); break;
                case 13: ReadVector(out.l); break;
                default: ReadCubes(out.cu); break;
            }
        });
    }

    void ReadVector(IntVector3& out) {
        static constexpr std::array<std::string_view, 3> KEYS = {"x", "y", "z"};
        ReadFields(KEYS, [&](std::size_t key) {
            // The same value type serves all three keys, so it is read first and then stored by
            // index.
            const std::int32_t value = ReadInt32();
            (key == 0 ? out.x : key == 1 ? out.y : out.z) = value;
        });
    }

    void ReadBounds(LevelBounds& out) {
        // The order here matches the choice of field below; the names differ by case, which
        // SameKey respects.
        static constexpr std::array<std::string_view, 4> KEYS = {"mx", "mz", "Mx", "Mz"};
        ReadFields(KEYS, [&](std::size_t key) {
            const std::int32_t value = ReadInt32();
            (key == 0 ? out.mx : key == 1 ? out.mz : key == 2 ? out.Mx : out.Mz) = value;
        });
    }

    void ReadCube(SimpleCubeDescriptor& out) {
        // As in ReadDescription, the positions are the case numbers, with the last one handled by
        // default.
        static constexpr std::array<std::string_view, 6> KEYS = {"p", "e", "f", "i", "d", "c"};
        ReadFields(KEYS, [&](std::size_t key) {
            switch (key) {
                case 0: ReadVector(out.p); break;
                case 1: out.e = ReadByte(); break;
                case 2: out.f = ReadByte(); break;
                case 3: out.i = ReadInt32(); break;
                case 4: ReadVector(out.d); break;
                default: ReadVector(out.c); break;
            }
        });
    }

    void ReadCubes(std::vector<SimpleCubeDescriptor>& out) {
        if (Peek() != '[') Fail("expected an array");
        ++at_;
        out.clear();
        SkipWhitespace();
        if (Peek() == ']') {
            ++at_;
            return;
        }
        for (;;) {
            SkipWhitespace();
            // The size before the element is added is the index that element will have.
            Enter({{}, static_cast<std::int64_t>(out.size())});
            // The reference stays valid during the call because ReadCube does not add to the
            // vector.
            ReadCube(out.emplace_back());
            --depth_;
            SkipWhitespace();
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            Expect(']', "expected ',' or ']'");
            return;
        }
    }

    static bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

    // An integer literal (optional minus, no leading zeros, no fraction or exponent) within
    // [low, high]; `range` names that interval in messages.
    std::int64_t ReadInteger(std::int64_t low, std::int64_t high, std::string_view range) {
        // Kept so that an error can point to the start of the literal, sign included.
        const char* start = at_;
        if (Peek() == '-') ++at_;
        if (!IsDigit(Peek())) {
            at_ = start;
            Fail("expected an integer");
        }
        const char* digits = at_;
        while (IsDigit(Peek())) ++at_;
        // A lone 0 passes, as does -0, which gives 0; 007 fails with the cursor on its second
        // digit.
        if (*digits == '0' && at_ - digits > 1) {
            at_ = digits + 1;
            Fail("bad number: leading zero");
        }
        // Without this test 1.5 would be taken as 1, and the error would come later as an
        // unexpected character.
        if (Peek() == '.' || Peek() == 'e' || Peek() == 'E') {
            at_ = start;
            Fail("expected an integer, got a number with a fraction or exponent");
        }
        // More than 18 digits is out of every range asked for, and 18 cannot overflow.
        const bool tooLong = at_ - digits > 18;
        // The value stays 0 when there are too many digits; tooLong alone then leads to the
        // failure below.
        std::int64_t value = 0;
        if (!tooLong) {
            // Built up as a positive number and negated at the end. The lowest int32, -2147483648,
            // passes through 2147483648, which a 64-bit value holds easily.
            for (const char* digit = digits; digit != at_; ++digit) value = value * 10 + (*digit - '0');
            if (*start == '-') value = -value;
        }
        if (tooLong || value < low || value > high) {
            // Copied before the cursor moves back, since its length is measured from at_.
            const std::string literal(start, static_cast<std::size_t>(at_ - start));
            at_ = start;
            Fail(literal + " is outside " + std::string(range));
        }
        return value;
    }

    std::int32_t ReadInt32() {
        return static_cast<std::int32_t>(ReadInteger(std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max(),
                                                     "the int32 range"));
    }

    std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadInteger(0, 255, "0..255")); }

    // Clearing first drops the default of the field, such as "untitled", because ReadStringBody
    // appends.
    void ReadText(std::string& out) {
        if (Peek() != '"') Fail("expected a text");
        out.clear();
        ReadStringBody(out);
    }

    // A key as a view of the input when it holds no escapes, else decoded into scratch_.
    std::string_view ReadKey() {
        if (Peek() != '"') Fail("expected a key in quotes");
        const char* start = at_ + 1;
        const char* scan = start;
        // Stops at non-ASCII bytes as well as at escapes, since those need the UTF-8 check in
        // ReadStringBody.
        while (scan != end_ && *scan != '"' && *scan != '\\' && static_cast<unsigned char>(*scan) >= 0x20 &&
               static_cast<unsigned char>(*scan) < 0x80) {
            ++scan;
        }
        if (scan != end_ && *scan == '"') {
            at_ = scan + 1;
            return {start, static_cast<std::size_t>(scan - start)};
        }
        // The cursor is still on the opening quote, so the key is read again from its start. The
        // returned view holds until scratch_ is next written.
        scratch_.clear();
        ReadStringBody(scratch_);
        return scratch_;
    }

    // Reads the string whose opening quote is at the cursor, decoding escapes into out.
    void ReadStringBody(std::string& out) {
        // Steps over the opening quote, which the callers have already checked.
        ++at_;
        for (;;) {
            // Characters that need no decoding are gathered into a run and appended together.
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20) {
                ++at_;
            }
            const std::string_view raw(run, static_cast<std::size_t>(at_ - run));
            // Checking run by run is enough: quotes, backslashes and control bytes are never part
            // of a multi-byte sequence, so a sequence cut off at the end of a run is invalid.
            if (!IsValidUtf8(raw)) {
                at_ = run;
                Fail("the text is not valid UTF-8");
            }
            out.append(raw);
            // The end is tested before the cursor is read again below.
            if (at_ == end_) Fail("unterminated text");
            if (*at_ == '"') {
                ++at_;
                return;
            }
            if (*at_ != '\\') Fail("control character in a text");
            ++at_;
            ReadEscape(out);
        }
    }

    // Starts just after the backslash and appends the one character that the escape stands for.
    void ReadEscape(std::string& out) {
        if (at_ == end_) Fail("unterminated text");
        const char ch = *at_++;
        switch (ch) {
            case '"': out += '"'; return;
            case '\\': out += '\\'; return;
            case '/': out += '/'; return;
            case 'b': out += '\b'; return;
            case 'f': out += '\f'; return;
            case 'n': out += '\n'; return;
            case 'r': out += '\r'; return;
            case 't': out += '\t'; return;
            case 'u': break;
            // Steps back so that the message points to the unknown letter.
            default: --at_; Fail("bad escape in a text");
        }
        std::uint32_t code = ReadHex4();
        // The second half of a surrogate pair may not come first.
        if (code >= 0xDC00 && code <= 0xDFFF) Fail("unpaired surrogate in a text");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') Fail("unpaired surrogate in a text");
            at_ += 2;
            const std::uint32_t low = ReadHex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("unpaired surrogate in a text");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
    }

    std::uint32_t ReadHex4() {
        // With four bytes known to be left, the loop can read the cursor without testing for the
        // end.
        if (end_ - at_ < 4) Fail("bad \\u escape in a text");
        std::uint32_t code = 0;
        for (int k = 0; k < 4; ++k) {
            const char ch = *at_;
            std::uint32_t digit;
            if (ch >= '0' && ch <= '9') {
                digit = static_cast<std::uint32_t>(ch - '0');
            } else if (ch >= 'a' && ch <= 'f') {
                digit = static_cast<std::uint32_t>(ch - 'a' + 10);
            } else if (ch >= 'A' && ch <= 'F') {
                digit = static_cast<std::uint32_t>(ch - 'A' + 10);
            } else {
                Fail("bad \\u escape in a text");
            }
            // Each digit shifts the earlier ones by four bits, so 00e9 gives 14 * 16 + 9 = 233.
            code = code * 16 + digit;
            ++at_;
        }
        return code;
    }

    // Picks the shortest of the four UTF-8 forms: 0xE9 becomes C3 A9. ReadEscape has already
    // rejected lone surrogates, and a pair reaches 0x10FFFF at most.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Checks and passes over any JSON value (the value of a key this record does not know).
    void SkipValue(int depth) {
        // The value of an unknown key has depth 1, so 64 levels pass and the 65th fails.
        if (depth > MAX_DEPTH) Fail("values nested too deeply");
        switch (Peek()) {
            case '{': {
                ++at_;
                SkipWhitespace();
                if (Peek() == '}') {
                    ++at_;
                    return;
                }
                for (;;) {
                    SkipWhitespace();
                    // Called to check the key and pass over it; the name is dropped, and repeated
                    // keys are accepted here.
                    ReadKey();
                    SkipWhitespace();
                    Expect(':', "expected ':'");
                    SkipWhitespace();
                    SkipValue(depth + 1);
                    SkipWhitespace();
                    if (Peek() == ',') {
                        ++at_;
                        continue;
                    }
                    Expect('}', "expected ',' or '}'");
                    return;
                }
            }
            case '[': {
                ++at_;
                SkipWhitespace();
                if (Peek() == ']') {
                    ++at_;
                    return;
                }
                for (;;) {
                    SkipWhitespace();
                    SkipValue(depth + 1);
                    SkipWhitespace();
                    if (Peek() == ',') {
                        ++at_;
                        continue;
                    }
                    Expect(']', "expected ',' or ']'");
                    return;
                }
            }
            case '"': {
                // Decoding the text is how its escapes and UTF-8 are checked; the result is not
                // used.
                scratch_.clear();
                ReadStringBody(scratch_);
                return;
            }
            case 't': return SkipLiteral("true");
            case 'f': return SkipLiteral("false");
            case 'n': return SkipLiteral("null");
            // The end of input and stray characters land here too, and SkipNumber reports them as
            // "expected a value".
            default: SkipNumber();
        }
    }

    void SkipLiteral(std::string_view literal) {
        // The length is tested first so that the view cannot reach past the input. What follows
        // the literal is left to the caller, so truex fails there on the x.
        if (static_cast<std::size_t>(end_ - at_) < literal.size() ||
            std::string_view(at_, literal.size()) != literal) {
            Fail("expected a value");
        }
        at_ += literal.size();
    }

    void SkipNumber() {
        if (Peek() == '-') ++at_;
        if (!IsDigit(Peek())) Fail("expected a value");
        // After a leading 0 no further digits are taken, so in 01 the 1 is left over and the
        // caller fails on it.
        if (*at_++ != '0') SkipDigits();
        if (Peek() == '.') {
            ++at_;
            // A fraction needs at least one digit, and so does an exponent: 1. and 1e+ both fail.
            if (!IsDigit(Peek())) Fail("bad number");
            SkipDigits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (!IsDigit(Peek())) Fail("bad number");
            SkipDigits();
        }
    }

    void SkipDigits() {
        while (IsDigit(Peek())) ++at_;
    }

    const char* begin_;
    const char* at_;
    const char* end_;
    // Enter writes here without a bounds test, so a record that nests deeper than four needs a
    // larger array.
    std::array<PathPart, 4> path_;
    std::size_t depth_ = 0;
    // Shared by ReadKey and SkipValue; each use overwrites the text of the one before.
    std::string scratch_;
};

}  // namespace

// Writes the record without spaces and in a fixed key order. The level string is made from these
// exact bytes and LevelHashCode works on that string, so changing the order or the spacing would
// give existing levels new strings.
std::string LevelSerializer::ToJson(const LevelDescription& levelDescription) {
    const LevelDescription& d = levelDescription;
    std::string out;
    // An estimate that saves reallocations, not a limit: ten platforms and empty texts reserve
    // 1440 bytes, and the string still grows if more are needed.
    out.reserve(320 + d.t.size() + d.a.size() + d.cu.size() * 112);
    out += "{\"i\":";
    AppendInt(out, d.i);
    out += ",\"t\":";
    AppendText(out, d.t);
    out += ",\"a\":";
    AppendText(out, d.a);
    out += ",\"tp\":";
    AppendInt(out, d.tp);
    out += ",\"f\":";
    AppendInt(out, d.f);
    out += ",\"j\":";
    AppendInt(out, d.j);
    out += ",\"r\":";
    AppendInt(out, d.r);
    out += ",\"d\":";
    AppendInt(out, d.d);
    out += ",\"p\":";
    AppendVector(out, d.p);
    out += ",\"c\":";
    AppendVector(out, d.c);
    out += ",\"ra\":";
    AppendInt(out, d.ra);
    out += ",\"b\":";
    AppendBounds(out, d.b);
    out += ",\"s\":";
    AppendVector(out, d.s);
    out += ",\"l\":";
    AppendVector(out, d.l);
    out += ",\"cu\":[";
    for (std::size_t k = 0; k < d.cu.size(); ++k) {
        // Commas go before each platform but the first, so an empty list becomes [].
        if (k > 0) out += ',';
        AppendCube(out, d.cu[k]);
    }
    out += "]}";
    return out;
}

// Catches the reader's own failures; other exceptions, such as running out of memory, pass through
// to the caller.
Result<LevelDescription> LevelSerializer::FromJson(std::string_view json) {
    try {
        return JsonReader(json).ReadDocument();
    } catch (ParseFailure& failure) {
        return Error{std::move(failure.message)};
    }
}

std::string LevelSerializer::GetLevelSerialization(const LevelDescription& levelDescription) {
    return StringZipper::ZipString(ToJson(levelDescription));
}

Result<LevelDescription> LevelSerializer::DeserializeOrError(
    std::string_view levelDescriptionStringCompressed) {
    Result<std::string> json = StringZipper::UnzipString(levelDescriptionStringCompressed);
    // A string that cannot be unzipped keeps the unzipper's message and never reaches the JSON
    // reader.
    if (!json) return Error{json.error()};
    return FromJson(json.value());
}

// For callers that need just a level or null: an error from DeserializeOrError and an exception
// thrown inside it both end as one log entry and a null result.
std::shared_ptr<LevelDescription> LevelSerializer::Deserialize(
    std::string_view levelDescriptionStringCompressed) {
    std::string problem;
    try {
        Result<LevelDescription> description = DeserializeOrError(levelDescriptionStringCompressed);
        if (description) return std::make_shared<LevelDescription>(std::move(description).value());
        problem = description.error();
    } catch (const std::exception& failure) {
        problem = failure.what();
    } catch (...) {
        problem = "unexpected failure";
    }
    // Building the message is inside the try as well, because joining the strings can throw too.
    try {
        CrashReportLog::Log(std::string(DESERIALIZE_ERROR_PREFIX) + problem);
    } catch (...) {  // a failing log sink must not turn a bad level into a crash
    }
    return nullptr;
}

// Rounds each component and does no scaling, so callers that store hundredths multiply by 100
// first.
IntVector3 LevelSerializer::ConvertToIntVector3(const Vector3& v) {
    return {RoundToInt(v.x), RoundToInt(v.y), RoundToInt(v.z)};
}

// The counterpart of ConvertToIntVector3, again without scaling. A float holds integers exactly up
// to 2^24, and larger ones may be rounded.
Vector3 LevelSerializer::ConvertIntVector3ToVector3(const IntVector3& iVector3) {
    return {static_cast<float>(iVector3.x), static_cast<float>(iVector3.y),
            static_cast<float>(iVector3.z)};
}

}  // namespace vexlo
