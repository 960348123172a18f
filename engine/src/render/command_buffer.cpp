// Recording of command lists (their execution lives in effect_chain.cpp).
#include "engine/render/command_buffer.h"

namespace engine {

// Records drawing steps as a list of commands, without touching any target itself. Each recording
// call fills the fields its operation uses and appends one command, so the order of calls is the
// order of execution. Targets are described by identifiers, which are compared by kind and then by
// the one field that kind uses.
bool RenderTargetId::SameAs(const RenderTargetId& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::None: return true;
        case Kind::Camera: return builtin == o.builtin;
        case Kind::Temporary: return name == o.name;
        case Kind::Texture: return texture == o.texture;
    }
    return false;
}

// Nothing is allocated here. A width or height of zero or less is stored as given and becomes the
// camera image's size at execution, so one list suits any resolution.
void CommandBuffer::GetTemporaryRT(std::string n, int width, int height, int depthBits, FilterMode filter, TextureFormat format) {
    Command c;
    c.op = Command::Op::GetTemporary;
    c.name = std::move(n);
    c.width = width;
    c.height = height;
    c.depthBits = depthBits;
    c.filter = filter;
    c.format = format;
    commands_.push_back(std::move(c));
}

// The name is looked up when the list runs; temporaries left unreleased are released at its end.
void CommandBuffer::ReleaseTemporaryRT(std::string n) {
    Command c;
    c.op = Command::Op::ReleaseTemporary;
    c.name = std::move(n);
    commands_.push_back(std::move(c));
}

// A null material means a plain copy, which the effect chain may replace by sharing the source's
// pixels.
void CommandBuffer::Blit(RenderTargetId source, RenderTargetId destination, std::shared_ptr<Material> material, int pass) {
    Command c;
    c.op = Command::Op::Blit;
    c.source = std::move(source);
    c.destination = std::move(destination);
    c.material = std::move(material);
    c.pass = pass;
    commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalFloat(std::string n, float v) {
    Command c;
    c.op = Command::Op::SetGlobalFloat;
    c.name = std::move(n);
    // Execution reads only x back for a float.
    c.value = Vec4(v, 0, 0, 0);
    commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalVector(std::string n, const Vec4& v) {
    Command c;
    c.op = Command::Op::SetGlobalVector;
    c.name = std::move(n);
    c.value = v;
    commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalTexture(std::string n, RenderTargetId texture) {
    Command c;
    c.op = Command::Op::SetGlobalTexture;
    c.name = std::move(n);
    c.texture = std::move(texture);
    commands_.push_back(std::move(c));
}

// Returns the first match or null. The pointer goes into the command vector, so recording another
// command may invalidate it.
const CommandBuffer::Command* CommandBuffer::Find(Command::Op op, std::string_view n) const {
    for (auto& c : commands_)
        if (c.op == op && c.name == n) return &c;
    return nullptr;
}

}  // namespace engine
