// The local-file back-end: the record as "saves.dat" in the data directory, flags in the preference store.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/persistence/IDataInterface.h"

namespace game::DataInterfacePlatform {

class DataInterface_Default : public IDataInterface {
public:
    static constexpr const char* kFileName = "saves.dat";
    // No record comes near this; a larger "saves.dat" is not read at all.
    static constexpr size_t kMaxFileBytes = size_t(4) << 20;

    bool IsInitialized() const override { return _isInitialized; }
    bool IsReady() const override { return _isInitialized && _areDataLoaded; }
    bool AreDataLoaded() const { return _areDataLoaded; }
    SaveData* Data() override { return _data ? &*_data : nullptr; }

    void Initialize() override;
    // Reads "saves.dat": the empty record when it is missing or empty, and, with the decode error line,
    // when it is unreadable in any way (not a regular file, no permission, an input/output error, larger
    // than kMaxFileBytes, not a stored record). An unreadable file is kept aside before the first save.
    void Load() override;
    // Writes "saves.dat" atomically; throws std::runtime_error when the file cannot be written, leaving
    // the previous file in place.
    bool Save() override;

    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool GetBool(const std::string& key) override;  // true only when the stored integer is exactly 1
    void SetBool(const std::string& key, bool value) override;  // stores 1 or 0
    int GetInt(const std::string& key);
    void SetInt(const std::string& key, int value);

    // The data directory's "saves.dat".
    static std::string FilePath();
    // The file's whole content; the empty text, with the warning "File not found", when it is missing.
    // Throws std::runtime_error when it exists but cannot be read.
    std::string ReadFromFile();
    // Replaces the file's whole content with text (through a temporary file, so never half-written).
    void WriteToFile(const std::string& text);

private:
    void KeepUnreadableText();

    bool _isInitialized = false;
    bool _areDataLoaded = false;
    std::optional<SaveData> _data;
    std::optional<std::string> _unreadableText;  // what "saves.dat" held when it failed to load
    bool _moveAsideOnSave = false;                // "saves.dat" could not be read at all: rename it aside
};

}  // namespace game::DataInterfacePlatform
