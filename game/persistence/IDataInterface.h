// The storage back-end behind DataInterface: one per platform, chosen when the program is built.
#pragma once

#include <string>

#include "game/persistence/SaveData.h"

namespace game::DataInterfacePlatform {

class IDataInterface {
public:
    virtual ~IDataInterface() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsReady() const = 0;
    // The live record once loaded, null before; the same object for the back-end's whole life.
    virtual SaveData* Data() = 0;

    virtual void Initialize() = 0;
    virtual void Load() = 0;
    // Writes the record; true when it was written (false when not ready or when it could not be serialised).
    virtual bool Save() = 0;

    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool GetBool(const std::string& key) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
};

}  // namespace game::DataInterfacePlatform
