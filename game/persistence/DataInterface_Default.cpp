// The local-file back-end.
//
// "saves.dat" is replaced atomically (temporary file, then rename), so a crash mid-save leaves the old
// record. A file that did not load (not Base64, not decipherable, not a record) or loaded with problems
// (members missing, unknown or of the wrong type, art groups beyond the seven) is copied aside under a
// name of its own ("saves.dat.unreadable-<time>", see engine::KeepCopyAside) before the first save
// replaces it, so nothing recoverable is lost, however many bad files follow one another. A "saves.dat"
// that cannot be read at all (a directory, a FIFO, a device, no permission, an input/output error, far
// too large) loads as the empty record with the error line, and is renamed aside before the first save.
#include "game/persistence/DataInterface_Default.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/file_io.h"
#include "engine/storage/prefs.h"
#include "game/persistence/DataInterface.h"

namespace game::DataInterfacePlatform {

void DataInterface_Default::Initialize() { _isInitialized = true; }

void DataInterface_Default::Load() {
    if (IsReady()) return;
    engine::FileReadResult file = engine::ReadWholeFile(FilePath(), kMaxFileBytes);
    SaveDecodeResult result;
    if (file.status == engine::ReadStatus::Failed) {
        // Not even readable: the same path as a text that does not decode, and the boot goes on.
        result = DataInterface::UnreadableText("The save file cannot be read: " + file.error);
        _moveAsideOnSave = true;
    } else {
        if (file.status == engine::ReadStatus::NotFound) engine::LogWarning("File not found");
        result = DataInterface::DecodeSaveText(file.contents, true);
        // A record read with problems is kept too: the next save would write defaults over what the
        // file held.
        if (result.status == SaveTextStatus::Unreadable || result.status == SaveTextStatus::Partial)
            _unreadableText = std::move(file.contents);
    }
    if (_data)
        *_data = std::move(result.data);  // the record object itself stays the same
    else
        _data.emplace(std::move(result.data));
    _areDataLoaded = true;
}

bool DataInterface_Default::Save() {
    if (!IsReady()) return false;
    std::string text = DataInterface::GetJsonFromData(*_data, true);
    if (text.empty()) return false;  // not serialisable (logged): the file on disk stays as it is
    KeepUnreadableText();
    WriteToFile(text);
    return true;
}

void DataInterface_Default::KeepUnreadableText() {
    if (_moveAsideOnSave) {
        std::string path, error;
        std::error_code gone;
        if (!engine::MoveAside(FilePath(), &path, &error) && std::filesystem::exists(std::filesystem::symlink_status(FilePath(), gone)))
            throw std::runtime_error("Cannot keep the unreadable save aside, so saves.dat was not replaced: " + error);
        if (!path.empty()) engine::LogWarning("The unreadable save was kept as " + path);
        _moveAsideOnSave = false;
    }
    if (!_unreadableText) return;
    std::string path, error;
    if (!engine::KeepCopyAside(FilePath(), *_unreadableText, &path, &error))
        throw std::runtime_error("Cannot keep the unreadable save aside, so saves.dat was not replaced: " + error);
    engine::LogWarning("The unreadable save was kept as " + path);
    _unreadableText.reset();
}

std::string DataInterface_Default::GetString(const std::string& key) { return engine::Prefs::GetString(key); }
void DataInterface_Default::SetString(const std::string& key, const std::string& value) { engine::Prefs::SetString(key, value); }
int DataInterface_Default::GetInt(const std::string& key) { return engine::Prefs::GetInt(key); }
void DataInterface_Default::SetInt(const std::string& key, int value) { engine::Prefs::SetInt(key, value); }
bool DataInterface_Default::GetBool(const std::string& key) { return GetInt(key) == 1; }
void DataInterface_Default::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

std::string DataInterface_Default::FilePath() { return engine::DataDirectory() + "/" + kFileName; }

std::string DataInterface_Default::ReadFromFile() {
    engine::FileReadResult file = engine::ReadWholeFile(FilePath(), kMaxFileBytes);
    switch (file.status) {
        case engine::ReadStatus::Ok: return std::move(file.contents);
        case engine::ReadStatus::NotFound: engine::LogWarning("File not found"); return {};
        case engine::ReadStatus::Failed: break;
    }
    throw std::runtime_error("Cannot read the save file: " + file.error);
}

void DataInterface_Default::WriteToFile(const std::string& text) {
    std::string error;
    if (!engine::WriteFileAtomically(FilePath(), text, &error))
        throw std::runtime_error("Cannot write the save file: " + error);
}

}  // namespace game::DataInterfacePlatform
