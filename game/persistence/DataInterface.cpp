// The save facade, the record's JSON form and its cipher.
//
// Text form: compact JSON with the members in declaration order (ordered_json), floats as the shortest
// decimal that reads back as the same float (0.5, 1), absent lists and map as null; then AES-256-CBC with
// PKCS#7 padding and standard Base64. The key comes from the build's password by a SHA-1 chain:
// T1 = SHA-1(password), Tn = SHA-1(Tn-1); key = T100 followed by the first 12 bytes of SHA-1("1" T99).
// The vector is the build's 16-character text. Neither is ever logged.
//
// White space around a stored text is ignored (editors and copies add a final newline); inside it, the
// Base64 is strict. A stored text that is not Base64, does not decipher or is not a record takes one path: the error line
// "Errore nel ricavare la struttura dati dal Json. " with the reason, and the empty record.
#include "game/persistence/DataInterface.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/storage/crypto.h"
#include "game/build_config.h"
#include "game/persistence/DataInterface_Default.h"

namespace game {

using DataInterfacePlatform::IDataInterface;
namespace crypto = engine::crypto;

namespace DataInterfacePlatform {
// The back-end of the target being built. The Android build's cloud back-end plugs in here; until then
// every target keeps the record in the local file.
std::unique_ptr<IDataInterface> CreatePlatformDataInterface() { return std::make_unique<DataInterface_Default>(); }
}  // namespace DataInterfacePlatform

namespace {

static_assert(sizeof(build::kSavePassword) == 12, "SAVE_PASSWORD must be 11 characters");
static_assert(sizeof(build::kSaveIv) == crypto::kAesBlockSize + 1, "SAVE_IV must be 16 characters");

std::unique_ptr<IDataInterface>& Current() {
    static std::unique_ptr<IDataInterface> current = std::make_unique<DataInterfacePlatform::DataInterface_Default>();
    return current;
}

std::string_view CryptPwd() { return {build::kSavePassword, sizeof(build::kSavePassword) - 1}; }

const std::vector<uint8_t>& Key() {
    static const std::vector<uint8_t> key = DataInterface::DeriveKey(CryptPwd());
    return key;
}

std::span<const uint8_t> Iv() { return crypto::AsBytes({build::kSaveIv, crypto::kAesBlockSize}); }

// ---- JSON writing

using OJson = nlohmann::ordered_json;

OJson FloatJson(float value, const char* member) {
    if (!std::isfinite(value)) throw std::domain_error(std::string(member) + " is not a finite number");
    if (std::trunc(value) == value && std::fabs(value) < 1e15f) return static_cast<int64_t>(value);
    // The shortest text that reads back as this float, held as the double it denotes: the writer's own
    // shortest form of that double is the same digits.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double asDouble = 0;
    std::from_chars(text, end, asDouble);
    return asDouble;
}

std::string SerialiseRecord(const SaveData& d) {
    OJson j = OJson::object();
    j["LivelliVisti"] = d.LivelliVisti ? OJson(*d.LivelliVisti) : OJson(nullptr);
    j["LastLevel"] = d.LastLevel;
    j["GameMode"] = d.GameMode;
    j["ItemSbloccati"] = d.ItemSbloccati ? OJson(*d.ItemSbloccati) : OJson(nullptr);
    if (d.ArtsByLevels) {
        OJson groups = OJson::object();
        for (auto& [group, items] : *d.ArtsByLevels) groups[std::to_string(group)] = items;
        j["ArtsByLevels"] = std::move(groups);
    } else {
        j["ArtsByLevels"] = nullptr;
    }
    j["Language"] = d.Language;
    j["Sensitivity"] = FloatJson(d.Sensitivity, "Sensitivity");
    j["MusicVolume"] = FloatJson(d.MusicVolume, "MusicVolume");
    j["FxVolume"] = FloatJson(d.FxVolume, "FxVolume");
    // Texts that are not UTF-8 make the dump throw: the record is then not serialisable.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

// ---- JSON reading

using Json = nlohmann::json;

[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

int32_t ReadInt(const Json& v, const std::string& where) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= uint64_t(INT32_MAX)) return static_cast<int32_t>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        int64_t n = v.get<int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
    } else {
        Bad(where + " is not an integer");
    }
    Bad(where + " is out of range for a 32-bit integer");
}

float ReadFloat(const Json& v, const std::string& where) {
    if (!v.is_number()) Bad(where + " is not a number");
    float f = static_cast<float>(v.get<double>());
    if (!std::isfinite(f)) Bad(where + " is out of range for a 32-bit float");
    return f;
}

std::string ReadString(const Json& v, const std::string& where) {
    if (!v.is_string()) Bad(where + " is not a string");
    return v.get<std::string>();
}

std::vector<std::string> ReadStrings(const Json& v, const std::string& where) {
    if (!v.is_array()) Bad(where + " is not an array");
    std::vector<std::string> out;
    out.reserve(v.size());
    for (auto& item : v) out.push_back(ReadString(item, where + " item"));
    return out;
}

SaveData ParseRecord(std::string_view text) {
    Json doc = Json::parse(text);  // throws parse_error with the parser's message
    if (!doc.is_object()) Bad("The JSON text is not an object");
    SaveData d;
    auto member = [&](const char* name) -> const Json* {
        auto it = doc.find(name);
        return it == doc.end() ? nullptr : &*it;
    };
    if (auto* v = member("LivelliVisti"); v && !v->is_null()) {
        if (!v->is_array()) Bad("LivelliVisti is not an array");
        auto& levels = d.LivelliVisti.emplace();
        levels.reserve(v->size());
        for (auto& item : *v) levels.push_back(ReadInt(item, "LivelliVisti item"));
    }
    if (auto* v = member("LastLevel")) d.LastLevel = ReadInt(*v, "LastLevel");
    if (auto* v = member("GameMode")) d.GameMode = ReadInt(*v, "GameMode");
    if (auto* v = member("ItemSbloccati"); v && !v->is_null()) d.ItemSbloccati = ReadStrings(*v, "ItemSbloccati");
    if (auto* v = member("ArtsByLevels"); v && !v->is_null()) {
        if (!v->is_object()) Bad("ArtsByLevels is not an object");
        auto& groups = d.ArtsByLevels.emplace();
        for (auto& [key, items] : v->items()) {
            int32_t group = 0;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), group);
            if (ec != std::errc() || end != key.data() + key.size() || key.empty())
                Bad("ArtsByLevels key \"" + key + "\" is not a 32-bit integer");
            groups[group] = ReadStrings(items, "ArtsByLevels[" + key + "]");
        }
    }
    if (auto* v = member("Language")) d.Language = ReadString(*v, "Language");
    if (auto* v = member("Sensitivity")) d.Sensitivity = ReadFloat(*v, "Sensitivity");
    if (auto* v = member("MusicVolume")) d.MusicVolume = ReadFloat(*v, "MusicVolume");
    if (auto* v = member("FxVolume")) d.FxVolume = ReadFloat(*v, "FxVolume");
    return d;
}

}  // namespace

// ---- Facade

IDataInterface& DataInterface::Backend() { return *Current(); }

void DataInterface::Reset(std::unique_ptr<IDataInterface> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<DataInterfacePlatform::DataInterface_Default>();
}

bool DataInterface::IsInitialized() { return Current()->IsInitialized(); }
bool DataInterface::IsReady() { return Current()->IsReady(); }
SaveData* DataInterface::Data() { return IsReady() ? Current()->Data() : nullptr; }

void DataInterface::Initialize() {
    if (Current()->IsInitialized()) return;
    Current() = DataInterfacePlatform::CreatePlatformDataInterface();
    Current()->Initialize();
}

void DataInterface::Load() {
    if (!IsReady()) Current()->Load();
}

void DataInterface::Save() {
    if (!IsReady()) return;
    if (Current()->Save()) engine::Log("<color=red>Save</color>");
}

std::string DataInterface::GetString(const std::string& key) { return IsReady() ? Current()->GetString(key) : std::string(); }
void DataInterface::SetString(const std::string& key, const std::string& value) {
    if (IsReady()) Current()->SetString(key, value);
}
bool DataInterface::GetBool(const std::string& key) { return IsReady() && Current()->GetBool(key); }
void DataInterface::SetBool(const std::string& key, bool value) {
    if (IsReady()) Current()->SetBool(key, value);
}

// ---- Text form

std::vector<uint8_t> DataInterface::DeriveKey(std::string_view password) {
    crypto::Bytes t = crypto::Sha1(crypto::AsBytes(password));  // T1
    crypto::Bytes previous;
    for (int n = 2; n <= 100; ++n) {
        previous = std::move(t);
        t = crypto::Sha1(previous);
    }
    // t is T100, previous is T99.
    crypto::Bytes extension{'1'};
    extension.insert(extension.end(), previous.begin(), previous.end());
    crypto::Bytes tail = crypto::Sha1(extension);
    t.insert(t.end(), tail.begin(), tail.begin() + (crypto::kAes256KeySize - crypto::kSha1Size));
    return t;
}

std::string DataInterface::Crypt(const std::string& message) {
    if (message.empty()) return {};
    return crypto::Base64Encode(crypto::Aes256CbcEncrypt(Key(), Iv(), crypto::AsBytes(message)));
}

namespace {
// What an editor or a copy leaves around a stored text (a final newline, spaces); inside it nothing is
// forgiven.
std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Deciphers into plain (a view of a reused buffer, valid until the next call on this thread).
// Keeping the buffers saves two large allocations per load, which cost as much as the cipher itself.
bool DecryptToScratch(std::string_view cipher, std::string_view& plain, std::string& reason) {
    thread_local crypto::Bytes encrypted, decrypted;
    if (!crypto::Base64Decode(cipher, encrypted)) {
        reason = "The stored text is not valid Base64";
        return false;
    }
    if (!crypto::Aes256CbcDecrypt(Key(), Iv(), encrypted, decrypted)) {
        reason = encrypted.size() % crypto::kAesBlockSize != 0 || encrypted.empty()
                     ? "The stored text does not decipher: its length is not a whole number of cipher blocks"
                     : "The stored text does not decipher: bad padding (damaged, or written under another key)";
        return false;
    }
    plain = {reinterpret_cast<const char*>(decrypted.data()), decrypted.size()};
    return true;
}
}  // namespace

bool DataInterface::TryDecrypt(std::string_view cipher, std::string& plain, std::string& reason) {
    plain.clear();
    cipher = TrimSpace(cipher);
    if (cipher.empty()) return true;
    std::string_view view;
    if (!DecryptToScratch(cipher, view, reason)) return false;
    plain.assign(view);
    return true;
}

std::string DataInterface::Decrypt(const std::string& cipher) {
    std::string plain, reason;
    if (!TryDecrypt(cipher, plain, reason)) throw std::invalid_argument(reason);
    return plain;
}

SaveDecodeResult DataInterface::DecodeSaveText(std::string_view text, bool crypted) {
    std::string_view json = text;
    if (crypted) text = json = TrimSpace(text);
    if (crypted && !text.empty()) {
        std::string reason;
        if (!DecryptToScratch(text, json, reason)) return UnreadableText(std::move(reason));
    }
    if (json.empty()) {
        engine::Log("Creata una struttura dati vuota perchè il json è vuoto");
        return {SaveData::Empty(), SaveTextStatus::Empty, {}};
    }
    try {
        SaveDecodeResult result{ParseRecord(json), SaveTextStatus::Parsed, {}};
        engine::Log("---- Struttura dati estrapolata correttamente dal Json");
        return result;
    } catch (const std::exception& e) {
        return UnreadableText(e.what());
    }
}

SaveDecodeResult DataInterface::UnreadableText(std::string reason) {
    engine::LogError("Errore nel ricavare la struttura dati dal Json. " + reason);
    return {SaveData::Empty(), SaveTextStatus::Unreadable, std::move(reason)};
}

SaveData DataInterface::GetDataFromJson(const std::string& json, bool crypted) {
    return DecodeSaveText(json, crypted).data;
}

std::string DataInterface::GetJsonFromData(const SaveData& data, bool crypted) {
    std::string json;
    try {
        json = SerialiseRecord(data);
    } catch (const std::exception&) {
        engine::LogError("---- Errore nel convertire la struttura dati in Json");
        return {};
    }
    engine::Log("---- Ricavata stringa Json dalla struttura dati");
    return crypted ? Crypt(json) : json;
}

}  // namespace game
