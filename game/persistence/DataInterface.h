// The save facade: the one live SaveData record, its enciphered text form, and small named flags.
//
// Use after the boot sequence has called Initialize() and Load():
//   if (SaveData* data = DataInterface::Data()) data->LastLevel = 3;
//   DataInterface::Save();
// Before that, Data() is null, Save/SetString/SetBool do nothing, GetString is "" and GetBool false.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/IDataInterface.h"
#include "game/persistence/SaveData.h"

namespace game {

// What reading a stored text came to.
enum class SaveTextStatus {
    Parsed,      // a record was read
    Partial,     // a record was read with problems (members missing, unknown or of the wrong type, art
                 // groups other than the seven): what could be read, and the problems as the reason
    Empty,       // the text (or its plain text) was empty: the empty record
    Unreadable,  // not Base64, not decipherable or not a record: the empty record, and a reason
};

struct SaveDecodeResult {
    SaveData data;
    SaveTextStatus status = SaveTextStatus::Empty;
    std::string reason;
};

class DataInterface {
public:
    static bool IsInitialized();
    static bool IsReady();
    // The live record when ready, otherwise null. Changed in place by its users; Save writes its state.
    static SaveData* Data();

    // Starts the platform's back-end, unless the current one is already initialized.
    static void Initialize();
    // Loads the record, unless already ready.
    static void Load();
    // Writes the record when ready and logs "<color=red>Save</color>"; true when it was written. The local
    // back-end throws std::runtime_error when the file cannot be written.
    static bool Save();

    // Reads a record from its text form (enciphered when crypted); the empty record on any failure.
    static SaveData GetDataFromJson(const std::string& json, bool crypted);
    // The text form of a record (enciphered when crypted); the empty text when it cannot be serialised.
    static std::string GetJsonFromData(const SaveData& data, bool crypted);
    // AES-256-CBC then Base64, and back; the empty text maps to the empty text. Decrypt ignores white space
    // around the text (a final newline an editor adds) and throws std::invalid_argument for a text that is
    // not Base64 or does not decipher.
    static std::string Crypt(const std::string& message);
    static std::string Decrypt(const std::string& cipher);

    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);

    // GetDataFromJson with its outcome, for callers that must know whether the text was readable.
    static SaveDecodeResult DecodeSaveText(std::string_view text, bool crypted);
    // What a stored text that cannot be used comes to: the error line with the reason, and the empty record.
    static SaveDecodeResult UnreadableText(std::string reason);
    // Decrypt without throwing: false with a reason for a text that is not Base64 or does not decipher.
    static bool TryDecrypt(std::string_view cipher, std::string& plain, std::string& reason);
    // The 32-byte cipher key made from a password (SHA-1 chain, 100 rounds, extended to 32 bytes).
    static std::vector<uint8_t> DeriveKey(std::string_view password);

    // The back-end in use.
    static DataInterfacePlatform::IDataInterface& Backend();
    // Drops the live record and starts over with the given back-end (a fresh, uninitialized local one when
    // null). For tests and tools; the game itself keeps one record for the whole run.
    static void Reset(std::unique_ptr<DataInterfacePlatform::IDataInterface> backend = nullptr);
};

}  // namespace game
