// The preference store behind engine::Prefs: the values, where they live on disk, and whether they changed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Finds the value of a key, loading the file on first use; null when absent.
    const Value* Find(std::string_view key);
    void Set(std::string_view key, Value value);
    bool Erase(std::string_view key);
    void Clear();
    // Writes the file when something changed; a failed write is logged and retried on the next call.
    void Save();

private:
    void EnsureLoaded();
    void LoadFrom(const std::string& path);

    std::map<std::string, Value, std::less<>> values_;
    std::string path_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool writable_ = true;  // false when a damaged file could not be set aside: it must not be overwritten
};

}  // namespace engine
