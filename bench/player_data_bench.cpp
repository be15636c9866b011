// Saving and loading a well-used player-data file, crypto, compression and the disk included: the
// save writes a temporary file, flushes it and renames it over the old one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/data/player_data_file.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/string_zipper.hpp"
#include "engine/system/desktop_file_store.hpp"

namespace {

using vexlo::PlayerData;

// A level string like the editor's: the description's JSON with 8 to 22 platforms, zipped.
std::string LevelString(std::mt19937& random, int index) {
    auto coordinate = [&] { return std::to_string(static_cast<int>(random() % 9) - 2); };
    const int platforms = 8 + static_cast<int>(random() % 15);
    std::string json =
        "{\"i\":1,\"t\":\"My level " + std::to_string(index) +
        "\",\"a\":\"Bramwit\",\"tp\":0,\"f\":1,\"j\":0,\"r\":0,\"d\":750,"
        "\"p\":{\"x\":181,\"y\":650,\"z\":-248},\"c\":{\"x\":67,\"y\":0,\"z\":133},\"ra\":" +
        std::to_string(150 + random() % 300) +
        ",\"b\":{\"mx\":-2,\"mz\":-2,\"Mx\":6,\"Mz\":6},\"s\":{\"x\":209,\"y\":-21,\"z\":0},"
        "\"l\":{\"x\":73,\"y\":-21,\"z\":457},\"cu\":[";
    for (int k = 0; k < platforms; ++k) {
        if (k > 0) json += ',';
        json += "{\"p\":{\"x\":" + coordinate() + ",\"y\":0,\"z\":" + coordinate() +
                "},\"e\":" + (k == platforms - 1 ? "1" : "0") +
                ",\"f\":" + std::to_string(random() % 3 == 0) +
                ",\"i\":" + std::to_string(random() % 7) +
                ",\"d\":{\"x\":0,\"y\":0,\"z\":0},\"c\":{\"x\":0,\"y\":0,\"z\":0}}";
    }
    json += "]}";
    return vexlo::StringZipper::ZipString(json);
}

PlayerData LargeRecord() {
    std::mt19937 random(7);
    PlayerData data;
    for (int k = 0; k < 60; ++k) data.levelsCleared.push_back(static_cast<std::int32_t>(random()));
    for (int k = 0; k < 100; ++k) data.levelsCreated.push_back(LevelString(random, k));
    for (int k = 0; k < 100; ++k) data.levelsScanned.push_back(LevelString(random, 100 + k));
    for (int k = 0; k < 200; ++k) {
        const std::string& level = k < 100 ? data.levelsCreated[k] : data.levelsScanned[k - 100];
        auto& solution = data.playerSolutions.dictionary[vexlo::LevelHashCode(level)];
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
        if (!bytes || !files.WriteAtomically(file.path, bytes.value()))
            state.SkipWithError("save failed");
        size = bytes.value().size();
    }
    state.counters["file_bytes"] = static_cast<double>(size);
    state.counters["json_bytes"] = static_cast<double>(vexlo::PlayerDataToJson(data).size());
}
BENCHMARK(BM_SavePlayerData_Large)->Unit(benchmark::kMillisecond);

void BM_LoadPlayerData_Large(benchmark::State& state) {
    ScratchFile file;
    vexlo::DesktopFileStore files;
    if (!files.WriteAtomically(file.path, vexlo::PlayerDataFile::Encode(LargeRecord()).value())) {
        state.SkipWithError("setup failed");
        return;
    }
    for (auto _ : state) {
        vexlo::Result<std::string> bytes = files.Read(file.path);
        vexlo::Result<PlayerData> data = vexlo::PlayerDataFile::Decode(bytes.value());
        if (!data || data.value().levelsCreated.size() != 100) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadPlayerData_Large)->Unit(benchmark::kMillisecond);

}  // namespace
