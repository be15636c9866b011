// Saving and loading a well-used player-data file, crypto, compression and the disk included: the
// save writes a temporary file, flushes it and renames it over the old one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/data/player_data_file.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_serializer.hpp"
#include "engine/system/desktop_file_store.hpp"

namespace {

using vexlo::PlayerData;

// A level string like the editor's: 8 to 22 platforms, some wooden, some with instructions.
std::string LevelString(std::mt19937& random, int index) {
    // The remainder is 0 to 8, so coordinates run from -2 to 6, the same range as the bounds set
    // in description.b. The cast comes before the subtraction because the generator's numbers are
    // unsigned, and 0 - 2 would wrap round.
    auto coordinate = [&] { return static_cast<std::int32_t>(random() % 9) - 2; };
    vexlo::LevelDescription description;
    description.i = 1;
    description.t = "My level " + std::to_string(index);
    description.a = "Bramwit";
    description.d = 750;
    description.p = {181, 650, -248};
    description.c = {67, 0, 133};
    description.ra = 150 + static_cast<std::int32_t>(random() % 300);
    description.b = {-2, -2, 6, 6};
    description.s = {209, -21, 0};
    description.l = {73, -21, 457};
    // The remainder is 0 to 14, which gives 8 to 22 platforms.
    const int platforms = 8 + static_cast<int>(random() % 15);
    for (int k = 0; k < platforms; ++k) {
        vexlo::SimpleCubeDescriptor cube;
        // Values in braces are evaluated from left to right, so x is drawn before z with every
        // compiler and the level comes out the same.
        cube.p = {coordinate(), 0, coordinate()};
        cube.e = k == platforms - 1 ? 1 : 0;
        cube.f = random() % 3 == 0 ? 1 : 0;
        cube.i = static_cast<std::int32_t>(random() % 7);
        description.cu.push_back(cube);
    }
    // Set after the loop, once all the cubes are in the list.
    description.f = description.HasFallingWood() ? 1 : 0;
    return vexlo::LevelSerializer::GetLevelSerialization(description);
}

PlayerData LargeRecord() {
    // The seed is fixed, so each run works on the same record and timings can be compared. All the
    // loops below draw from this one generator: an extra draw anywhere changes everything that
    // comes after it.
    std::mt19937 random(7);
    PlayerData data;
    for (int k = 0; k < 60; ++k) data.levelsCleared.push_back(static_cast<std::int32_t>(random()));
    for (int k = 0; k < 100; ++k) data.levelsCreated.push_back(LevelString(random, k));
    // Numbered from 100 on, so that no title repeats one of the created levels.
    for (int k = 0; k < 100; ++k) data.levelsScanned.push_back(LevelString(random, 100 + k));
    for (int k = 0; k < 200; ++k) {
        // The first hundred solutions belong to the created levels and the rest to the scanned
        // ones: k = 150 takes levelsScanned[50].
        const std::string& level = k < 100 ? data.levelsCreated[k] : data.levelsScanned[k - 100];
        auto& solution = data.playerSolutions.dictionary[vexlo::LevelHashCode(level)];
        // Between 3 and 10 entries for each level, their last value from 1 to 6 and so never 0.
        const int count = 3 + static_cast<int>(random() % 8);
        for (int n = 0; n < count; ++n) {
            solution.i.push_back({static_cast<std::int32_t>(random() % 9) - 2,
                                  static_cast<std::int32_t>(random() % 9) - 2,
                                  1 + static_cast<std::int32_t>(random() % 6)});
        }
    }
    data.selectedAppearanceElements = {"basic_colors@3", "basic_hats@1"};
    return data;
}

// The process id in the folder's name keeps two runs at the same time apart. The destructor
// removes the folder with all its contents, also when a benchmark returns early.
struct ScratchFile {
    ScratchFile() {
        folder =
            std::filesystem::temp_directory_path() / ("vexlo-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "PlayerData").string();
    }
    ~ScratchFile() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::string path;
};

void BM_SavePlayerData_Large(benchmark::State& state) {
    const PlayerData data = LargeRecord();
    ScratchFile file;
    vexlo::DesktopFileStore files;
    std::size_t size = 0;
    for (auto _ : state) {
        vexlo::Result<std::string> bytes = vexlo::PlayerDataFile::Encode(data);
        // The bytes are only looked at when encoding worked, as the test stops at the first
        // failure.
        if (!bytes || !files.WriteAtomically(file.path, bytes.value()))
            state.SkipWithError("save failed");
        size = bytes.value().size();
    }
    state.counters["file_bytes"] = static_cast<double>(size);
    // Worked out after the loop, so this extra conversion is not timed. Beside file_bytes it shows
    // how far the saved file's size is from the plain JSON's.
    state.counters["json_bytes"] = static_cast<double>(vexlo::PlayerDataToJson(data).size());
}
BENCHMARK(BM_SavePlayerData_Large)->Unit(benchmark::kMillisecond);

void BM_LoadPlayerData_Large(benchmark::State& state) {
    ScratchFile file;
    vexlo::DesktopFileStore files;
    // The file is written once as setup; the loop times reading and decoding it.
    if (!files.WriteAtomically(file.path, vexlo::PlayerDataFile::Encode(LargeRecord()).value())) {
        state.SkipWithError("setup failed");
        return;
    }
    for (auto _ : state) {
        vexlo::Result<std::string> bytes = files.Read(file.path);
        vexlo::Result<PlayerData> data = vexlo::PlayerDataFile::Decode(bytes.value());
        // The 100 is the number of created levels in LargeRecord and must change with it. It
        // catches a decode that reports success but gives back an incomplete record.
        if (!data || data.value().levelsCreated.size() != 100) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadPlayerData_Large)->Unit(benchmark::kMillisecond);

}  // namespace
