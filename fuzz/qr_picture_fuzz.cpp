// Arbitrary bytes as a picture file to scan: decoding the picture, finding a code in it and
// reading its text as a level must fail cleanly; what the scan stores must decode again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/browse/level_scanner.hpp"
#include "core/level/level_serializer.hpp"

namespace {

class NullScanView final : public vexlo::LevelScanView {
  public:
    void ShowScanFailure(vexlo::ScanFailure) override {}
    void PlayTobbleSound() override {}
    void OnLevelScanned(std::int32_t, std::shared_ptr<const vexlo::LevelDescription>) override {}
};

// Reports every level as neither cleared nor unlocked and both level lists as empty, whatever was
// stored before, so each input is scanned against the same blank progress.
class NoProgress final : public vexlo::LevelProgress {
  public:
    bool IsLevelCleared(std::int32_t) const override { return false; }
    bool IsLevelUnlocked(std::int32_t) const override { return false; }
    void SetLevelUnlocked(std::int32_t, bool) override {}
    bool HasCurrentLevelPlayerSolution(std::int32_t) const override { return false; }
    void SetFeaturedLevelSeen(std::int32_t) override {}
    const std::vector<std::string>& GetLevelsCreated() const override { return none; }
    const std::vector<std::string>& GetLevelsScanned() const override { return none; }
    void DeleteCreatedLevel(std::int32_t) override {}
    void DeleteScannedLevel(std::int32_t) override {}
    std::string GetCreatedLevelSerialization(std::int32_t) const override { return {}; }
    // The two list getters return references, so the empty list has to live as long as the object;
    // a local one would dangle.
    std::vector<std::string> none;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vexlo::MemoryFileStore files;
    vexlo::GameManagerState gameManager;
    NoProgress progress;
    NullScanView view;
    // The scanner's store callback holds a reference to this vector, so it is declared first and
    // outlives the scanner.
    std::vector<std::string> stored;
    vexlo::LevelScanner scanner(
        {files, gameManager, progress, [&stored](std::string_view s) { stored.emplace_back(s); }},
        view);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vexlo::ScanOutcome outcome = scanner.OnPictureBytes(bytes);
    // This checks both directions: Added with nothing stored aborts, and so does a string stored
    // under another outcome. Two strings from one picture abort as well.
    if ((outcome == vexlo::ScanOutcome::Added) != (stored.size() == 1)) std::abort();
    // The stored text itself is decoded again, since that string is what was handed over to be
    // kept.
    for (const std::string& level : stored) {
        if (!vexlo::LevelSerializer::DeserializeOrError(level)) std::abort();
    }
    return 0;
}
