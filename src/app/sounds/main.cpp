// vexlo-sounds: writes the game's synthesised clips as WAV files and prints their levels, for
// listening to them and measuring them with ordinary audio tools.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "core/platform/sound_clip.hpp"
#include "engine/audio/synth/sound_bank.hpp"

namespace {

// Returns the exit code as well as printing, so main can return the call directly; 2 marks wrong
// usage, while 1 is kept for failures on disk.
int Usage() {
    std::cerr << "usage: vexlo-sounds list | vexlo-sounds export FOLDER\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    if (command != "list" && command != "export") return Usage();
    // Export needs exactly one folder, whereas extra words after list are ignored.
    if (command == "export" && argc != 3) return Usage();
    std::filesystem::path folder;
    if (command == "export") {
        folder = argv[2];
        std::error_code error;
        // A folder that already exists is not an error here, so exporting again into the same one
        // works and overwrites its files.
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::cerr << "cannot make " << folder.string() << ": " << error.message() << "\n";
            return 1;
        }
    }
    std::printf("%-22s %8s %8s %8s %8s\n", "clip", "seconds", "peak dB", "rms dB", "made ms");
    for (const vexlo::SoundClip clip : vexlo::ALL_SOUND_CLIPS) {
        // The clock stops before measuring and writing, so the last column is synthesis time
        // alone.
        const auto start = std::chrono::steady_clock::now();
        const vexlo::PcmClip pcm = vexlo::SynthesizeClip(clip);
        const auto made =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
        const vexlo::ClipLevels levels = vexlo::MeasureLevels(pcm);
        // Copied into a string because printf needs terminated text.
        const std::string name(vexlo::SoundClipName(clip));
        std::printf("%-22s %8.3f %8.2f %8.2f %8.0f\n", name.c_str(), pcm.seconds(),
                    vexlo::ToDecibels(levels.peak), vexlo::ToDecibels(levels.rms), made.count());
        if (command == "export") {
            const std::vector<std::uint8_t> wav = vexlo::EncodeWav(pcm);
            // Binary mode keeps bytes equal to a newline from being translated on Windows, which
            // would corrupt the samples.
            std::ofstream out(folder / (name + ".wav"), std::ios::binary);
            out.write(reinterpret_cast<const char*>(wav.data()),
                      static_cast<std::streamsize>(wav.size()));
            // Also catches a file that did not open, since writing to such a stream leaves it
            // failed. Clips exported earlier stay on disk.
            if (!out) {
                std::cerr << "cannot write " << (folder / (name + ".wav")).string() << "\n";
                return 1;
            }
        }
    }
    return 0;
}
