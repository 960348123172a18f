// What a field codec may ask of the scene-file reader.
#pragma once

#include <string>

namespace engine {

class ReferenceCodecBase;
class GameObject;

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Reports a problem with the field being read; the codec then returns false.
    virtual void Fail(std::string problem) = 0;
    // A reference to an object of this file, resolved once every object exists. Path from the file's root
    // (the template's root inside a template); typeName may be empty.
    virtual void DeferReference(void* field, const ReferenceCodecBase& codec, std::string path, std::string typeName) = 0;
    // A template file named by an object-reference field: loaded now (relative to the assets directory).
    virtual GameObject* Template(const std::string& relativePath) = 0;
    virtual const std::string& fileName() const = 0;
};

}  // namespace engine
