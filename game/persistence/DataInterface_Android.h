// The cloud back-end of the Android configuration: the record lives in the game service's saved game
// "saves.dat", with a copy of the same stored text in the preference store under "saves.dat".
//
// The cloud copy is read once, at Initialize; Load prefers it to the local copy whenever it holds
// anything. Every save opens the saved game, commits the record's stored text with the played time and a
// description, and then writes the local copy, whatever the service answered.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/game_service.h"
#include "game/persistence/IDataInterface.h"

namespace game::DataInterfacePlatform {

class DataInterface_Android : public IDataInterface {
public:
    static constexpr const char* kSavedGameName = "saves.dat";
    static constexpr const char* kLocalCopyKey = "saves.dat";

    bool IsInitialized() const override { return _isInitialized; }
    bool IsReady() const override { return _isInitialized && _areDataLoaded; }
    SaveData* Data() override { return _data ? &*_data : nullptr; }

    // Opens and reads the cloud saved game; initialized once that has finished, successfully or not.
    void Initialize() override;
    // The cloud copy when there is one, the local copy otherwise.
    void Load() override;
    // Starts a save; true when one was started (the service's answers come later).
    bool Save() override;

    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool GetBool(const std::string& key) override;  // true only when the stored integer is exactly 1
    void SetBool(const std::string& key, bool value) override;  // stores 1 or 0
    int GetInt(const std::string& key);
    void SetInt(const std::string& key, int value);

    // The bytes read from the cloud at start-up, later the bytes last sent.
    const std::vector<uint8_t>& saveGameData() const { return _saveGameData; }

private:
    // Whether the client offers a local user object (not whether sign-in succeeded).
    static bool HasLocalUser();
    void OnOpenedForLoad(engine::services::RequestStatus status, const engine::services::SavedGameMetadata& opened);
    void OnOpenedForSave(engine::services::RequestStatus status, const engine::services::SavedGameMetadata& opened);
    void OnCommitted(engine::services::RequestStatus status);
    void LocalSave();

    bool _isInitialized = false;
    bool _areDataLoaded = false;
    std::optional<SaveData> _data;
    std::vector<uint8_t> _saveGameData;
    // Answers that arrive after this back-end has been replaced are dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game::DataInterfacePlatform
