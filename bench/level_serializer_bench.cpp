// Level-string decoding against its floor, libbz2's own decompression of the same bytes.
#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/level/level_serializer.hpp"
#include "core/level/string_zipper.hpp"
#include "core/util/base64.hpp"

namespace {

// Read once, in binary mode so that no line ending is changed: the length of this text is what the
// decompressed size is checked against.
const std::string& Level1Json() {
    static const std::string json = [] {
        std::ifstream in(VEXLO_TEST_DATA_DIR "/level1.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    return json;
}

// Zipped from the JSON on first use, so the string and the JSON always hold the same level.
const std::string& Level1String() {
    static const std::string levelString = vexlo::StringZipper::ZipString(Level1Json());
    return levelString;
}

void BM_Bzip2Decompress_Level1(benchmark::State& state) {
    // The bzip2 stream starts after the first four decoded bytes, and libbz2 must be given the
    // stream from its beginning. Undoing the base64 here keeps it out of the timing.
    std::string bzip = vexlo::Base64Decode(Level1String()).value().substr(4);
    std::vector<char> out(vexlo::StringZipper::INITIAL_BUFFER_SIZE);
    for (auto _ : state) {
        // libbz2 reads this as the room in the buffer and overwrites it with the length written.
        // It has to be set afresh each time, or the next round would be told of a smaller buffer.
        unsigned int size = static_cast<unsigned int>(out.size());
        const int status = BZ2_bzBuffToBuffDecompress(out.data(), &size, bzip.data(),
                                                      static_cast<unsigned int>(bzip.size()), 0, 0);
        // A level whose JSON outgrows the buffer ends here too, as libbz2 then returns an error
        // instead of BZ_OK.
        if (status != BZ_OK || size != Level1Json().size()) state.SkipWithError("bzip2 failed");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Bzip2Decompress_Level1);

void BM_Deserialize_Level1(benchmark::State& state) {
    const std::string& levelString = Level1String();
    for (auto _ : state) {
        auto description = vexlo::LevelSerializer::Deserialize(levelString);
        if (description == nullptr) state.SkipWithError("deserialize failed");
        benchmark::DoNotOptimize(description);
    }
}
BENCHMARK(BM_Deserialize_Level1);

// Starts from the plain JSON instead of the level string, to set the cost of parsing beside that
// of the whole decoding.
void BM_LevelJsonRead_Level1(benchmark::State& state) {
    for (auto _ : state) {
        auto description = vexlo::LevelSerializer::FromJson(Level1Json());
        if (!description) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(description);
    }
}
BENCHMARK(BM_LevelJsonRead_Level1);

void BM_LevelJsonWrite_Level1(benchmark::State& state) {
    // Parsed once before the loop, which leaves only the writing in the time.
    const auto description = vexlo::LevelSerializer::FromJson(Level1Json()).value();
    for (auto _ : state) benchmark::DoNotOptimize(vexlo::LevelSerializer::ToJson(description));
}
BENCHMARK(BM_LevelJsonWrite_Level1);

// The way back in full, from the description to the level string; the JSON writing above is the
// figure to compare it with.
void BM_GetLevelSerialization_Level1(benchmark::State& state) {
    const auto description = vexlo::LevelSerializer::FromJson(Level1Json()).value();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vexlo::LevelSerializer::GetLevelSerialization(description));
    }
}
BENCHMARK(BM_GetLevelSerialization_Level1);

}  // namespace
