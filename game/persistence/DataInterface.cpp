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

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/storage/crypto.h"
#include "game/build_config.h"
#include "game/flow/Platform.h"
#include "game/persistence/DataInterface_Android.h"
#include "game/persistence/DataInterface_Default.h"

namespace game {

using DataInterfacePlatform::IDataInterface;
namespace crypto = engine::crypto;

namespace DataInterfacePlatform {
// The back-end of the target being run: the cloud saved game on Android, the local file elsewhere.
std::unique_ptr<IDataInterface> CreatePlatformDataInterface() {
    if (CurrentPlatform() == Platform::Android) return std::make_unique<DataInterface_Android>();
    return std::make_unique<DataInterface_Default>();
}
}  // namespace DataInterfacePlatform

namespace {

static_assert(sizeof(build::kSavePassword) == 12, "SAVE_PASSWORD must be 11 characters");
static_assert(sizeof(build::kSaveIv) == crypto::kAesBlockSize + 1, "SAVE_IV must be 16 characters");

std::unique_ptr<IDataInterface>& Current() {
    static std::unique_ptr<IDataInterface> current = std::make_unique<DataInterfacePlatform::DataInterface_Default>();
    return current;
}

std::string_view CryptPwd() { return {build::kSavePassword, sizeof(build::kSavePassword) - 1}; }

const std::vector<uint8_t>& SaveKey() {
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
        // Appended in key order straight into the object's list: indexing by name would search the
        // members written so far for each group.
        OJson groups = OJson::object();
        auto& members = groups.get_ref<OJson::object_t&>();
        members.reserve(d.ArtsByLevels->size());
        for (auto& [group, items] : *d.ArtsByLevels) members.emplace_back(std::to_string(group), OJson(items));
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
//
// The record is read member by member. A member that is missing, unknown or of the wrong type, a list
// item that is not what the list holds, and an art group other than the seven ("0" to "6") are noted as
// problems: the rest of the record loads, the member keeps its value on creation (a bad item or group is
// left out), and the caller keeps the stored text aside before it is saved over.

using Json = nlohmann::json;

[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

class Problems {
public:
    void Add(std::string what) {
        if (list_.size() < kShown) list_.push_back(std::move(what));
        ++count_;
    }
    bool any() const { return count_ > 0; }
    std::string Text() const {
        std::string text;
        for (auto& p : list_) text += (text.empty() ? "" : "; ") + p;
        if (count_ > list_.size()) text += "; and " + std::to_string(count_ - list_.size()) + " more";
        return text;
    }

private:
    static constexpr size_t kShown = 8;  // an edited file may hold thousands
    std::vector<std::string> list_;
    size_t count_ = 0;
};

// Each reader returns why the value is unusable, or null (and sets out) when it is fine.
const char* IntOf(const Json& v, int32_t& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(INT32_MAX)) return " is out of range for a 32-bit integer";
        out = static_cast<int32_t>(v.get<uint64_t>());
        return nullptr;
    }
    if (!v.is_number_integer()) return " is not an integer";
    int64_t n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return " is out of range for a 32-bit integer";
    out = static_cast<int32_t>(n);
    return nullptr;
}

const char* FloatOf(const Json& v, float& out) {
    if (!v.is_number()) return " is not a number";
    float f = static_cast<float>(v.get<double>());
    if (!std::isfinite(f)) return " is out of range for a 32-bit float";
    out = f;
    return nullptr;
}

const char* StringOf(const Json& v, std::string& out) {
    if (!v.is_string()) return " is not a string";
    out = v.get<std::string>();
    return nullptr;
}

template <class T>
void ReadMember(const Json& v, const std::string& name, T& out, const char* (*read)(const Json&, T&), Problems& problems) {
    if (const char* why = read(v, out)) problems.Add(name + why);
}

// A list member: absent when null; otherwise its items that are of the right kind, in order.
template <class T>
void ReadList(const Json& v, const std::string& name, std::optional<std::vector<T>>& out, const char* (*read)(const Json&, T&),
              Problems& problems) {
    if (v.is_null()) return;
    if (!v.is_array()) return problems.Add(name + " is not an array");
    auto& list = out.emplace();
    list.reserve(v.size());
    size_t index = 0;
    for (auto& item : v) {
        T value{};
        if (const char* why = read(item, value))
            problems.Add(name + " item " + std::to_string(index) + why);
        else
            list.push_back(std::move(value));
        ++index;
    }
}

void ReadGroups(const Json& v, std::optional<std::map<int32_t, std::vector<std::string>>>& out, Problems& problems) {
    if (v.is_null()) return;
    if (!v.is_object()) return problems.Add("ArtsByLevels is not an object");
    auto& groups = out.emplace();
    for (auto& [key, items] : v.items()) {
        if (key.size() != 1 || key[0] < '0' || key[0] >= char('0' + SaveData::kArtGroups)) {
            problems.Add("ArtsByLevels group \"" + key + "\" is not one of the seven art groups 0 to 6");
            continue;
        }
        std::optional<std::vector<std::string>> list;
        ReadList(items, "ArtsByLevels[" + key + "]", list, StringOf, problems);
        if (list) groups[key[0] - '0'] = std::move(*list);
    }
}

SaveData ParseRecord(std::string_view text, Problems& problems) {
    Json doc = Json::parse(text);  // throws parse_error with the parser's message
    if (!doc.is_object()) Bad("The JSON text is not an object");
    SaveData d;
    static constexpr const char* kMembers[] = {"LivelliVisti", "ItemSbloccati", "ArtsByLevels", "LastLevel", "GameMode",
                                               "Language",     "Sensitivity",   "MusicVolume",  "FxVolume"};
    for (auto& [name, value] : doc.items())
        if (std::find_if(std::begin(kMembers), std::end(kMembers), [&](const char* m) { return name == m; }) == std::end(kMembers))
            problems.Add("unknown member \"" + name + "\"");
    auto member = [&](const char* name) -> const Json* {
        auto it = doc.find(name);
        if (it != doc.end()) return &*it;
        problems.Add(std::string("member \"") + name + "\" is missing");
        return nullptr;
    };
    if (auto* v = member("LivelliVisti")) ReadList(*v, "LivelliVisti", d.LivelliVisti, IntOf, problems);
    if (auto* v = member("LastLevel")) ReadMember(*v, "LastLevel", d.LastLevel, IntOf, problems);
    if (auto* v = member("GameMode")) ReadMember(*v, "GameMode", d.GameMode, IntOf, problems);
    if (auto* v = member("ItemSbloccati")) ReadList(*v, "ItemSbloccati", d.ItemSbloccati, StringOf, problems);
    if (auto* v = member("ArtsByLevels")) ReadGroups(*v, d.ArtsByLevels, problems);
    if (auto* v = member("Language")) ReadMember(*v, "Language", d.Language, StringOf, problems);
    if (auto* v = member("Sensitivity")) ReadMember(*v, "Sensitivity", d.Sensitivity, FloatOf, problems);
    if (auto* v = member("MusicVolume")) ReadMember(*v, "MusicVolume", d.MusicVolume, FloatOf, problems);
    if (auto* v = member("FxVolume")) ReadMember(*v, "FxVolume", d.FxVolume, FloatOf, problems);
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

bool DataInterface::Save() {
    if (!IsReady()) return false;
    if (!Current()->Save()) return false;
    engine::Log("<color=red>Save</color>");
    return true;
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
    return crypto::Base64Encode(crypto::Aes256CbcEncrypt(SaveKey(), Iv(), crypto::AsBytes(message)));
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
    if (!crypto::Aes256CbcDecrypt(SaveKey(), Iv(), encrypted, decrypted)) {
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
        Problems problems;
        SaveDecodeResult result{ParseRecord(json, problems), SaveTextStatus::Parsed, {}};
        if (problems.any()) {
            result.status = SaveTextStatus::Partial;
            result.reason = problems.Text();
            engine::LogWarning("The stored record was read with problems (" + result.reason +
                               "); what could be read is loaded");
        } else {
            engine::Log("---- Struttura dati estrapolata correttamente dal Json");
        }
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
