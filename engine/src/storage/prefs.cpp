// The preference store: one JSON file, loaded on first use, owned by the engine's StorageModule.
//
// The file holds three objects, one per value type: {"int": {...}, "float": {...}, "string": {...}}.
// A file that exists but cannot be read as that shape is renamed aside under a name of its own (see
// engine::MoveAside) with a warning and the store starts empty; if even the rename fails the store
// refuses to write, so the damaged file is never replaced by a fresh one. A file we may not read is not
// damaged: it is reported, left in place and not replaced this session.
#include "engine/storage/prefs.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/file_io.h"
#include "engine/storage/storage_module.h"
#include "src/storage/prefs_store.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
constexpr size_t kMaxFileBytes = size_t(4) << 20;  // far beyond any set of small flags

// Reads the file's JSON into values; false with a reason when it is not the expected shape.
bool ParsePrefs(const std::string& text, std::map<std::string, PrefsStore::Value, std::less<>>& values,
                std::string& reason) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        reason = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    for (auto& [section, entries] : doc.items()) {
        if (!entries.is_object()) {
            reason = "section \"" + section + "\" is not an object";
            return false;
        }
        for (auto& [key, v] : entries.items()) {
            if (section == "int" && v.is_number_integer()) {
                auto n = v.get<long long>();
                if (n < INT_MIN || n > INT_MAX || (v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX)) {
                    reason = "integer \"" + key + "\" out of range";
                    return false;
                }
                values[key] = static_cast<int>(n);
            } else if (section == "float" && v.is_number()) {
                values[key] = v.get<float>();
            } else if (section == "string" && v.is_string()) {
                values[key] = v.get<std::string>();
            } else {
                reason = "unexpected entry \"" + key + "\" in section \"" + section + "\"";
                return false;
            }
        }
    }
    return true;
}

std::string SerialisePrefs(const std::map<std::string, PrefsStore::Value, std::less<>>& values) {
    nlohmann::json doc = {{"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()},
                          {"string", nlohmann::json::object()}};
    for (auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value)) doc["int"][key] = *i;
        else if (auto* f = std::get_if<float>(&value)) doc["float"][key] = *f;
        else doc["string"][key] = std::get<std::string>(value);
    }
    // Texts that are not valid UTF-8 are written with replacement characters rather than failing the save.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

PrefsStore& Store() {
    Engine& engine = Engine::Current();
    StorageModule* module = engine.Get<StorageModule>();
    if (!module) module = engine.AddModule(std::make_unique<StorageModule>());
    return module->prefs();
}

}  // namespace

void PrefsStore::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    LoadFrom(DataDirectory() + "/" + kFileName);
}

void PrefsStore::LoadFrom(const std::string& path) {
    path_ = path;
    FileReadResult file = ReadWholeFile(path, kMaxFileBytes);
    if (file.status == ReadStatus::NotFound) return;
    std::string reason = file.error;
    if (file.status == ReadStatus::Ok && ParsePrefs(file.contents, values_, reason)) return;

    values_.clear();
    if (file.errorNumber == EACCES || file.errorNumber == EPERM) {
        // Not damaged, only closed to us: it stays as it is, and nothing replaces it this session.
        writable_ = false;
        LogError(Str("The preferences file ", path, " cannot be read (", reason,
                     "); it is left in place, and the preferences start empty and will not be saved this session"));
        return;
    }
    std::string aside, error;
    if (MoveAside(path, &aside, &error)) {
        LogWarning(Str("The preferences file ", path, " could not be read (", reason, "); it was kept as ", aside,
                       " and the preferences start empty"));
    } else {
        writable_ = false;
        LogError(Str("The preferences file ", path, " could not be read (", reason, ") nor set aside (", error,
                     "); the preferences start empty and will not be saved this session"));
    }
}

const PrefsStore::Value* PrefsStore::Find(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefsStore::Set(std::string_view key, Value value) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

bool PrefsStore::Erase(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    dirty_ = true;
    return true;
}

void PrefsStore::Clear() {
    EnsureLoaded();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void PrefsStore::Save() {
    if (!loaded_ || !dirty_) return;
    if (!writable_) {
        LogWarning(Str("Preferences not saved: ", path_, " is damaged and could not be set aside"));
        return;
    }
    std::string error;
    if (WriteFileAtomically(path_, SerialisePrefs(values_), &error))
        dirty_ = false;
    else
        LogError(Str("Preferences not saved: ", error));
}

StorageModule::StorageModule() : prefs_(std::make_unique<PrefsStore>()) {}

StorageModule::~StorageModule() { prefs_->Save(); }

int Prefs::GetInt(std::string_view key, int fallback) {
    auto* v = Store().Find(key);
    auto* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    auto* v = Store().Find(key);
    auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    auto* v = Store().Find(key);
    auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Store().Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {  // JSON has no such numbers; the file would not read back
        LogWarning(Str("Preference \"", key, "\" not set: ", value, " is not a finite number"));
        return;
    }
    Store().Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Store().Set(key, std::string(value)); }
bool Prefs::HasKey(std::string_view key) { return Store().Find(key) != nullptr; }
void Prefs::DeleteKey(std::string_view key) { Store().Erase(key); }
void Prefs::DeleteAll() { Store().Clear(); }
void Prefs::Save() { Store().Save(); }

}  // namespace engine
