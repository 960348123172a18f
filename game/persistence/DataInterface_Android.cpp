// The cloud saved-game back-end.
//
// Every service answer goes through Guarded(), which drops it when this back-end no longer exists (the
// facade replaced it). Two fall-backs keep a good copy from being lost: a cloud copy that does not load
// gives way to the local copy, and a stored text that cannot be produced (a record that does not
// serialise) is neither committed nor written over the local copy. A local copy that did not load is kept
// under "saves.dat.unreadable" before the first save replaces it.
#include "game/persistence/DataInterface_Android.h"

#include <chrono>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "game/persistence/DataInterface.h"

namespace game::DataInterfacePlatform {

namespace services = engine::services;
using services::GameServices;
using services::RequestStatus;

namespace {

constexpr const char* kUnreadableLocalCopyKey = "saves.dat.unreadable";

std::string LocalDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

template <class F>
auto Guarded(const std::shared_ptr<char>& alive, F f) {
    return [alive = std::weak_ptr<char>(alive), f = std::move(f)](auto&&... args) mutable {
        if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

bool DataInterface_Android::HasLocalUser() {
    auto* client = GameServices::Instance();
    return client && client->localUser();
}

void DataInterface_Android::Initialize() {
    if (!HasLocalUser()) {
        engine::LogError("Saved game non esiste");
        _saveGameData.clear();
        _isInitialized = true;
        return;
    }
    GameServices::Instance()->OpenWithAutomaticConflictResolution(
        kSavedGameName, services::DataSource::ReadCacheOrNetwork, services::ConflictStrategy::LongestPlaytime,
        Guarded(alive_, [this](RequestStatus status, const services::SavedGameMetadata& opened) { OnOpenedForLoad(status, opened); }));
}

void DataInterface_Android::OnOpenedForLoad(RequestStatus status, const services::SavedGameMetadata& opened) {
    auto* client = GameServices::Instance();
    if (status != RequestStatus::Success || !client) {
        _isInitialized = true;
        return;
    }
    client->ReadBinaryData(opened, Guarded(alive_, [this](RequestStatus read, std::vector<uint8_t> bytes) {
                               if (read == RequestStatus::Success) _saveGameData = std::move(bytes);
                               _isInitialized = true;
                           }));
}

void DataInterface_Android::Load() {
    if (IsReady()) return;
    std::optional<SaveData> loaded;
    if (HasLocalUser() && !_saveGameData.empty()) {
        std::string cloud(_saveGameData.begin(), _saveGameData.end());
        SaveDecodeResult result = DataInterface::DecodeSaveText(cloud, true);
        if (result.status != SaveTextStatus::Unreadable)
            loaded = std::move(result.data);
        else
            engine::LogWarning("The cloud saved game does not load; the local copy is used instead");
    }
    if (!loaded) {
        std::string local = GetString(kLocalCopyKey);
        SaveDecodeResult result = DataInterface::DecodeSaveText(local, true);
        if (result.status == SaveTextStatus::Unreadable) SetString(kUnreadableLocalCopyKey, local);
        loaded = std::move(result.data);
    }
    if (_data)
        *_data = std::move(*loaded);  // the record object itself stays the same
    else
        _data.emplace(std::move(*loaded));
    _areDataLoaded = true;
}

bool DataInterface_Android::Save() {
    if (!IsReady()) return false;
    if (!HasLocalUser()) {
        engine::Log("Non autenticato, local save");
        LocalSave();
        return true;
    }
    GameServices::Instance()->OpenWithAutomaticConflictResolution(
        kSavedGameName, services::DataSource::ReadCacheOrNetwork, services::ConflictStrategy::LongestPlaytime,
        Guarded(alive_, [this](RequestStatus status, const services::SavedGameMetadata& opened) { OnOpenedForSave(status, opened); }));
    return true;
}

void DataInterface_Android::OnOpenedForSave(RequestStatus status, const services::SavedGameMetadata& opened) {
    auto* client = GameServices::Instance();
    if (status != RequestStatus::Success || !client) {
        engine::Log("Errore apertura salvataggio cloud, local save");
        LocalSave();
        return;
    }
    // The record as it is now, so changes made since the save was asked for are included.
    std::string text = DataInterface::GetJsonFromData(*_data, true);
    if (text.empty()) return;  // not serialisable (logged): neither copy is replaced
    _saveGameData.assign(text.begin(), text.end());
    services::SavedGameMetadataUpdate update;
    update.totalTimePlayed = opened.totalTimePlayed + std::chrono::milliseconds(int64_t(engine::Time::RealtimeSinceStartup() * 1000.0));
    update.description = "Saved game at " + LocalDateTime();
    client->CommitUpdate(opened, update, _saveGameData,
                         Guarded(alive_, [this](RequestStatus committed, const services::SavedGameMetadata&) { OnCommitted(committed); }));
}

void DataInterface_Android::OnCommitted(RequestStatus status) {
    LocalSave();
    engine::Log(status == RequestStatus::Success ? "Salvato sul cloud" : "Errore salvataggio cloud, local save");
}

void DataInterface_Android::LocalSave() {
    std::string text = DataInterface::GetJsonFromData(*_data, true);
    if (text.empty()) return;  // not serialisable (logged): the local copy stays as it is
    SetString(kLocalCopyKey, text);
    engine::Prefs::Save();
}

std::string DataInterface_Android::GetString(const std::string& key) { return engine::Prefs::GetString(key); }
void DataInterface_Android::SetString(const std::string& key, const std::string& value) { engine::Prefs::SetString(key, value); }
int DataInterface_Android::GetInt(const std::string& key) { return engine::Prefs::GetInt(key); }
void DataInterface_Android::SetInt(const std::string& key, int value) { engine::Prefs::SetInt(key, value); }
bool DataInterface_Android::GetBool(const std::string& key) { return GetInt(key) == 1; }
void DataInterface_Android::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

}  // namespace game::DataInterfacePlatform
