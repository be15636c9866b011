/*
 * Keeps the player's record in memory and carries it to and from one encrypted file. Create runs
 * StartUp, which settles saveDataPath_ and fills playerData_ before the caller gets the object.
 * Later operations edit playerData_ and mostly set saveRequested_, which a successful
 * SavePlayerDataActual clears. Levels are known by the hash of their level string, which links the
 * lists, the solutions and the game manager's cache; editing a created level can change that hash,
 * so its entries then have to move. Cloud writes wait in the same record until they are
 * acknowledged.
 */
#include "core/data/player_data_save_load.hpp"

#include <algorithm>

#include "core/community/cloud_paths.hpp"
#include "core/data/player_data_file.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_serializer.hpp"
#include "core/platform/logs.hpp"

namespace vexlo {

namespace {

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T>
void RemoveAll(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// The search resumes behind the inserted text, so a replacement that contains the token is not
// expanded again. With token "PLAYER_ID" and replacement "u1", "a/PLAYER_ID/b" matches at 2,
// becomes "a/u1/b", and the next search starts at 4. The token must not be empty, since an empty
// one matches at every position.
std::string ReplaceAll(std::string text, std::string_view token, std::string_view replacement) {
    for (std::size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + replacement.size())) {
        text.replace(at, token.size(), replacement);
    }
    return text;
}

}  // namespace

PlayerDataSaveLoad::PlayerDataSaveLoad(Services services) : services_(std::move(services)) {}

Result<std::unique_ptr<PlayerDataSaveLoad>> PlayerDataSaveLoad::Create(Services services) {
    // The constructor is private, which rules out std::make_unique. If StartUp fails, the
    // half-started object is destroyed here and the caller sees only the error.
    std::unique_ptr<PlayerDataSaveLoad> playerDataSaveLoad(
        new PlayerDataSaveLoad(std::move(services)));
    Result<Done> started = playerDataSaveLoad->StartUp();
    if (!started) return Error{started.error()};
    return playerDataSaveLoad;
}

std::string PlayerDataSaveLoad::FilePath() const {
    return JoinPath(saveDataPath_, PlayerDataFileName);
}

// Tries the stored folder first, and a file there decides the outcome: if it cannot be read,
// start-up fails and no other folder is tried. Without such a file, the persistent data folder and
// then the writable internal folder get their turn.
Result<Done> PlayerDataSaveLoad::StartUp() {
    PlayerPreferences& preferences = services_.preferences;
    saveDataPath_ = preferences.GetInternalDataPath();
    if (services_.files.Exists(FilePath())) return LoadPlayerData();

    Result<Done> ready = LoadOrCreateIn(preferences.persistentDataPath());
    if (!ready) {
        const std::string internalPath = services_.internalPath.GetWritableInternalPath();
        if (internalPath.empty()) return Error{ready.error() + "; no other folder to fall back on"};
        ready = LoadOrCreateIn(internalPath);
        if (!ready) return ready;
    }
    // Stored only after a load or write has succeeded. LoadOrCreateIn left saveDataPath_ at the
    // folder that worked, so the next start looks there first.
    preferences.SetInternalDataPath(saveDataPath_);
    return Done{};
}

Result<Done> PlayerDataSaveLoad::LoadOrCreateIn(const std::string& folder) {
    // Has to be set before the calls below, because FilePath() builds its result from it. It keeps
    // this folder even when they fail.
    saveDataPath_ = folder;
    // The stored folder can be stale (preferences reset, data moved); a file found here is the
    // player's and is never replaced by a fresh record.
    if (services_.files.Exists(FilePath())) return LoadPlayerData();
    playerData_ = PlayerData{};
    return SavePlayerDataActual();
}

Result<Done> PlayerDataSaveLoad::LoadPlayerData() {
    Result<std::string> bytes = services_.files.Read(FilePath());
    if (!bytes) return Error{"cannot load the player data: " + bytes.error()};
    Result<PlayerData> decoded = PlayerDataFile::Decode(bytes.value());
    if (decoded) {
        playerData_ = std::move(decoded).value();
        saveRequested_ = false;
        return Done{};
    }
    DeveloperLog::LogError(decoded.error());
    playerData_ = PlayerData{};
    // The unreadable file is set aside before the save below, which writes to the same path and
    // would otherwise replace it.
    Result<std::string> aside = SetFileAside(services_.files, FilePath(), UNREADABLE_SUFFIX,
                                             services_.clock.NowUnixSeconds());
    if (!aside) {
        DeveloperLog::LogError("Could not keep the unreadable player data aside: " + aside.error());
        // Nothing is written in this case, so start-up goes on with the empty record in memory
        // while the unreadable file is still in its place.
        return Done{};
    }
    // The result of the save that follows is dropped on purpose: a failure is logged there and
    // leaves saveRequested_ up, and the game can run on the empty record.
    DeveloperLog::Log("The unreadable player data was kept as " + aside.value());
    (void)SavePlayerDataActual();
    return Done{};
}

Result<Done> PlayerDataSaveLoad::SavePlayerDataActual() {
    Result<std::string> bytes = PlayerDataFile::Encode(playerData_);
    // An encoding error takes the same path as a write error, and the existing file is not touched
    // because WriteAtomically is not called.
    Result<Done> written = bytes ? services_.files.WriteAtomically(FilePath(), bytes.value())
                                 : Result<Done>(Error{bytes.error()});
    if (!written) {
        saveRequested_ = true;
        DeveloperLog::LogError("Could not save the player data: " + written.error());
        return written;
    }
    saveRequested_ = false;
    return Done{};
}

// Hashes the strings one by one until one matches, so the cost grows with the list. Callers must
// test for a negative result before using it as an index.
int PlayerDataSaveLoad::GetLevelIndexInList(const std::vector<std::string>& levels,
                                            std::int32_t levelHashCode) {
    for (std::size_t index = 0; index < levels.size(); ++index) {
        if (LevelHashCode(levels[index]) == levelHashCode) return static_cast<int>(index);
    }
    return -1;
}

bool PlayerDataSaveLoad::IsLevelCleared(std::int32_t levelHashCode) const {
    return Contains(playerData_.levelsCleared, levelHashCode);
}

void PlayerDataSaveLoad::SetLevelCleared() {
    const std::int32_t levelHashCode = services_.gameManager.currentLevelHashCode;
    // A level cleared again stops here, so it is neither counted twice nor able to open the rating
    // panel.
    if (IsLevelCleared(levelHashCode)) return;
    playerData_.levelsCleared.push_back(levelHashCode);
    // Together with the check in SetLevelUnlocked, this keeps a level from being listed as both
    // unlocked and cleared.
    RemoveAll(playerData_.levelsUnlocked, levelHashCode);
    RequestSavePlayerData();
    // The level just added already counts: with a threshold of 24, the 24th cleared level opens
    // the panel. Each newly cleared level after it does so again while the preference still reads
    // 0.
    if (GetLevelsClearedNumber() >= services_.minLevelForPrompt &&
        services_.preferences.store().GetInt(RATE_PANEL_OPEN_ONCE) == 0 && openRatePanel_) {
        openRatePanel_();
    }
}

std::int32_t PlayerDataSaveLoad::GetLevelsClearedNumber() const {
    return static_cast<std::int32_t>(playerData_.levelsCleared.size());
}

bool PlayerDataSaveLoad::IsLevelUnlocked(std::int32_t levelHashCode) const {
    return Contains(playerData_.levelsUnlocked, levelHashCode);
}

// With saveFile false the change stays in memory until a save is made for another reason.
void PlayerDataSaveLoad::SetLevelUnlocked(std::int32_t levelHashCode, bool saveFile) {
    if (IsLevelUnlocked(levelHashCode) || IsLevelCleared(levelHashCode)) return;
    playerData_.levelsUnlocked.push_back(levelHashCode);
    if (saveFile) RequestSavePlayerData();
}

bool PlayerDataSaveLoad::IsFeaturedLevelSeen(std::int32_t levelHashCode) const {
    return Contains(playerData_.featuredLevelsSeen, levelHashCode);
}

void PlayerDataSaveLoad::SetFeaturedLevelSeen(std::int32_t levelHashCode) {
    if (!IsFeaturedLevelSeen(levelHashCode))
        playerData_.featuredLevelsSeen.push_back(levelHashCode);
}

void PlayerDataSaveLoad::MakeCurrent(const std::string& levelString,
                                     const LevelDescription& description) {
    GameManagerState& gameManager = services_.gameManager;
    const std::int32_t levelHashCode = LevelHashCode(levelString);
    // The cache and the current level share this one copy, and the caller's description is not
    // kept.
    auto current = std::make_shared<LevelDescription>(description);
    gameManager.currentLevelHashCode = levelHashCode;
    gameManager.levelsLoaded[levelHashCode] = current;
    gameManager.currentLevelDescription = std::move(current);
}

void PlayerDataSaveLoad::ForgetLevel(std::int32_t levelHashCode) {
    services_.gameManager.levelsLoaded.erase(levelHashCode);
    playerData_.playerSolutions.dictionary.erase(levelHashCode);
}

void PlayerDataSaveLoad::AddNewCreatedLevel(const LevelDescription& newLevelDescription) {
    levelSerialization_ = LevelSerializer::GetLevelSerialization(newLevelDescription);
    // A level with the same serialization is not stored twice, but it still becomes the current
    // level below.
    if (!Contains(playerData_.levelsCreated, levelSerialization_)) {
        playerData_.levelsCreated.push_back(levelSerialization_);
        RequestSavePlayerData();
    }
    MakeCurrent(levelSerialization_, newLevelDescription);
}

// Replaces the level at its place in the list, so the order of the created levels stays the same.
// Does nothing when the current level is not a created one. Unless forceSave is set, it also
// returns early when the cached description equals the new one.
void PlayerDataSaveLoad::ReplaceCurrentCreatedLevel(const LevelDescription& newLevelDescription,
                                                    bool keepPlayerSolution, bool forceSave) {
    GameManagerState& gameManager = services_.gameManager;
    const std::int32_t oldHashCode = gameManager.currentLevelHashCode;
    const int index = GetLevelIndexInList(playerData_.levelsCreated, oldHashCode);
    if (index < 0) return;
    if (!forceSave) {
        auto cached = gameManager.levelsLoaded.find(oldHashCode);
        if (cached != gameManager.levelsLoaded.end() && cached->second &&
            cached->second->IsSameAs(newLevelDescription)) {
            return;
        }
    }
    levelSerialization_ = LevelSerializer::GetLevelSerialization(newLevelDescription);
    const std::int32_t newHashCode = LevelHashCode(levelSerialization_);
    playerData_.levelsCreated[static_cast<std::size_t>(index)] = levelSerialization_;
    // Must come before MakeCurrent: if both hashes are equal, erasing afterwards would drop the
    // new cache entry.
    gameManager.levelsLoaded.erase(oldHashCode);
    MakeCurrent(levelSerialization_, newLevelDescription);

    auto& solutions = playerData_.playerSolutions.dictionary;
    auto oldSolution = solutions.find(oldHashCode);
    // The old solution is copied to the new hash only if it is wanted and exists; otherwise the
    // board's instructions are saved instead. That callback needs MakeCurrent to have run, because
    // SaveCurrentLevelPlayerSolution files a solution under the current level's hash.
    if (keepPlayerSolution && oldSolution != solutions.end()) {
        solutions[newHashCode] = oldSolution->second;
    } else if (saveBoardSolution_) {
        saveBoardSolution_();
    }
    // With equal hashes the entry under the old code is the one to keep, so it is erased only when
    // the code has changed.
    if (oldHashCode != newHashCode) solutions.erase(oldHashCode);
    RequestSavePlayerData();
}

void PlayerDataSaveLoad::DeleteCreatedLevel(std::int32_t levelHashCode) {
    const int index = GetLevelIndexInList(playerData_.levelsCreated, levelHashCode);
    if (index < 0) return;
    playerData_.levelsCreated.erase(playerData_.levelsCreated.begin() + index);
    ForgetLevel(levelHashCode);
    RequestSavePlayerData();
}

// An unknown hash code gives an empty string.
std::string PlayerDataSaveLoad::GetCreatedLevelSerialization(std::int32_t levelHashCode) const {
    const int index = GetLevelIndexInList(playerData_.levelsCreated, levelHashCode);
    return index < 0 ? std::string() : playerData_.levelsCreated[static_cast<std::size_t>(index)];
}

void PlayerDataSaveLoad::AddNewScannedLevel(std::string_view levelDescriptionCompressed) {
    const std::string levelString(levelDescriptionCompressed);
    if (!Contains(playerData_.levelsScanned, levelString))
        playerData_.levelsScanned.push_back(levelString);
    RequestSavePlayerData();
}

void PlayerDataSaveLoad::DeleteScannedLevel(std::int32_t levelHashCode) {
    const int index = GetLevelIndexInList(playerData_.levelsScanned, levelHashCode);
    if (index < 0) return;
    playerData_.levelsScanned.erase(playerData_.levelsScanned.begin() + index);
    // Unlike a created level, a scanned one also loses its cleared mark, which lowers
    // GetLevelsClearedNumber. Scanned again, it starts as uncleared.
    RemoveAll(playerData_.levelsCleared, levelHashCode);
    ForgetLevel(levelHashCode);
    RequestSavePlayerData();
}

bool PlayerDataSaveLoad::HasCurrentLevelPlayerSolution(std::int32_t levelHashcode) const {
    const auto& solutions = playerData_.playerSolutions.dictionary;
    auto at = solutions.find(levelHashcode);
    return at != solutions.end() && !at->second.i.empty();
}

const PlayerDataSaveLoad::PlayerSolution* PlayerDataSaveLoad::GetCurrentLevelPlayerSolution()
    const {
    const std::int32_t levelHashCode = services_.gameManager.currentLevelHashCode;
    if (!HasCurrentLevelPlayerSolution(levelHashCode)) return nullptr;
    // Points into the record itself, so the pointer must not be used after the entry is erased,
    // for instance by deleting the level.
    return &playerData_.playerSolutions.dictionary.at(levelHashCode);
}

void PlayerDataSaveLoad::SaveCurrentLevelPlayerSolution(const PlayerSolution& playerSolution) {
    if (playerSolution.i.empty()) return;
    playerData_.playerSolutions.dictionary[services_.gameManager.currentLevelHashCode] =
        playerSolution;
    RequestSavePlayerData();
}

// Keeps one choice per family of packs, where a family is every entry containing packsCommonWord.
// With the word "Ship" and the entries "ShipA@1" and "TrailB@0", choosing element 2 of "ShipC"
// leaves "TrailB@0" and "ShipC@2".
void PlayerDataSaveLoad::SaveSelectedAppearanceElement(std::string_view packsCommonWord,
                                                       std::string_view packId,
                                                       std::int32_t elementNumber) {
    auto& elements = playerData_.selectedAppearanceElements;
    const std::string entry = std::string(packId) +
                              std::string(selectedAppearanceElementsSeparator) +
                              std::to_string(elementNumber);
    if (Contains(elements, entry)) return;
    // Runs backwards so that an erase shifts only entries already checked. The test comes before
    // the decrement, so the unsigned index ends at 0 without wrapping.
    for (std::size_t index = elements.size(); index-- > 0;) {
        if (elements[index].find(packsCommonWord) != std::string::npos) {
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    elements.push_back(entry);
    RequestSavePlayerData();
}

// The text is queued with PLAYER_ID_TOKEN still in it, so a request can be stored before anyone
// has signed in. Empty and already queued requests are ignored.
void PlayerDataSaveLoad::AddUnsentCloudRequest(std::string_view request) {
    const std::string path(request);
    if (path.empty() || Contains(playerData_.unsentCloudRequests, path)) return;
    playerData_.unsentCloudRequests.push_back(path);
    RequestSavePlayerData();
}

void PlayerDataSaveLoad::SendUnsentCloudRequests() {
    CloudConnection& cloud = services_.cloud;
    if (!cloud.IsReady()) return;
    const std::string userId = cloud.SignedInUserId();
    if (userId.empty()) return;
    // The id becomes part of the database path below, so one that does not fit leaves the whole
    // queue untouched.
    if (!cloud_paths::IsCloudUserId(userId)) {
        DeveloperLog::LogError(
            "The signed-in user id cannot stand in a database path; queued writes wait");
        return;
    }
    // A request leaves the queue only once the server has it, so a write lost on the way is sent
    // again after the next sign-in.
    for (const std::string& request : playerData_.unsentCloudRequests) {
        const std::string path = ReplaceAll(request, PLAYER_ID_TOKEN, userId);
        // The callback owns copies of both strings but holds a plain pointer to this object, which
        // must therefore outlive the pending writes.
        cloud.SetIntValue(path, 1, [this, request, path](bool acknowledged) {
            if (!acknowledged) return;
            // The mark uses the path with the real user id, while the queue entry below is found
            // by its text with the token.
            services_.preferences.store().SetInt(path, 1);
            auto& queue = playerData_.unsentCloudRequests;
            // Looked up by value because the queue may have changed since sending; the request may
            // already be gone if it was sent twice.
            const auto at = std::find(queue.begin(), queue.end(), request);
            if (at == queue.end()) return;
            queue.erase(at);
            RequestSavePlayerData();
        });
    }
}

}  // namespace vexlo
