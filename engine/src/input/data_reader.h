// Internal: small helpers for reading the input data files, throwing DataError with a readable problem.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine::input_data {

// Reads typed members from a parsed JSON object for the configuration parsers. The readers look
// their key up through Member, which treats an explicit null like an absent key; that then gives
// the fallback or an empty list, or an error where the key is required. A value of the wrong type
// throws even when there is a fallback. Messages name the key only, and the parser that catches
// them adds the file and entry.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The pointer leads into obj, so obj must outlive it unchanged.
inline const nlohmann::json* Member(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

inline float Number(const nlohmann::json& obj, const char* key, float fallback) {
    const nlohmann::json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) throw DataError(std::string("\"") + key + "\" must be a number");
    return v->get<float>();
}

inline int Integer(const nlohmann::json& obj, const char* key) {
    const nlohmann::json* v = Member(obj, key);
    if (!v) throw DataError(std::string("\"") + key + "\" is missing");
    // A number written as 3.0 is refused too, because the JSON library stores it as a float.
    if (!v->is_number_integer()) throw DataError(std::string("\"") + key + "\" must be an integer");
    return v->get<int>();
}

inline bool Boolean(const nlohmann::json& obj, const char* key, bool fallback) {
    const nlohmann::json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw DataError(std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
}

// Without a fallback the key is required; an empty text as fallback makes it optional.
inline std::string Text(const nlohmann::json& obj, const char* key, const char* fallback = nullptr) {
    const nlohmann::json* v = Member(obj, key);
    if (!v) {
        if (fallback) return fallback;
        throw DataError(std::string("\"") + key + "\" is missing");
    }
    if (!v->is_string()) throw DataError(std::string("\"") + key + "\" must be a text");
    return v->get<std::string>();
}

inline const nlohmann::json& Array(const nlohmann::json& obj, const char* key) {
    // Shared by all calls, so a missing list can be returned by reference and looped over without
    // a check.
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* v = Member(obj, key);
    if (!v) return empty;
    if (!v->is_array()) throw DataError(std::string("\"") + key + "\" must be a list");
    return *v;
}

inline nlohmann::json ParseObject(const std::string& text) {
    // With exceptions turned off, a syntax error gives a discarded value, which becomes our own
    // message.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw DataError("not valid JSON");
    if (!j.is_object()) throw DataError("the file must hold a JSON object");
    return j;
}

}  // namespace engine::input_data
