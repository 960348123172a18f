// The key-value preference store: small integers, floats and texts kept across runs.
//
// Stored as "prefs.json" in the data directory, loaded on first use, written by Save() and when the
// engine ends (StorageModule). Each key holds one value of one type; reading it as another type, or
// reading an absent key, gives the fallback (0, 0.0 or the empty text by default).
// Needs a current engine; an engine without a StorageModule gets one on first use.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store to disk now if anything changed since it was last written.
    static void Save();
};

}  // namespace engine
