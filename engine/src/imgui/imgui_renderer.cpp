// ImGui's draw lists through our GL device: the interface shader, one stream of vertices per list,
// scissors for the clip rectangles.
#include "src/imgui/imgui_renderer.h"

#include <imgui.h>

#include <cstring>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "src/render/gl.h"
#include "src/render/gpu.h"
#include "src/render/program.h"

namespace engine {

// Turns ImGui's finished draw data into GL draws. BuildFontTexture runs with the ImGui context
// current and gives ImGui the address of the atlas texture as its id; Draw casts such ids back to
// textures. Draw makes its GL objects on first use and again when the device generation changes,
// then sends the lists one after another through the same two buffers. It writes its own
// projection into the shared frame constants, which still hold it when Draw returns.
ImGuiRenderer::ImGuiRenderer() = default;

ImGuiRenderer::~ImGuiRenderer() {
    // GL names mean something only in the device that made them, so each is passed with the
    // generation it was created in.
    gpu::DeleteVertexArray(vao_, generation_);
    gpu::DeleteBuffer(vbo_, generation_);
    gpu::DeleteBuffer(ibo_, generation_);
}

Texture2D* ImGuiRenderer::BuildFontTexture() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // ImGui's rows run from the top; texel row 0 is where its v = 0 is, so they go in unchanged.
    font_ = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
    // Four bytes per pixel, matching the RGBA32 data asked for above.
    std::memcpy(font_->rawData().data(), pixels, size_t(w) * size_t(h) * 4);
    font_->SetWrapMode(WrapMode::Clamp);
    font_->Apply();
    // ImGui keeps only the bare address, so font_ must hold the texture for as long as draw data
    // may refer to it.
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_.get()));
    return font_.get();
}

void ImGuiRenderer::Draw(ImDrawData& data, RenderTexture& target) {
    if (!gpu::HasDevice() || data.CmdListsCount == 0) return;
    // A new device generation makes the old names useless, so all three objects are generated and
    // the vertex layout is recorded again.
    if (generation_ != gpu::Generation() || !vao_) {
        generation_ = gpu::Generation();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        gpu::BindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const GLsizei s = sizeof(ImDrawVert);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
        // ImDrawVert has only a position, a texture coordinate and a colour, so nothing feeds slot
        // 1.
        glDisableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
        glEnableVertexAttribArray(3);
        // GL_TRUE maps the colour bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    }
    if (!material_) material_ = std::make_shared<Material>(gpu::BuiltinShader("UI/Default"));
    const int w = target.width(), h = target.height();
    gpu::BindFramebuffer(target.NativeFramebuffer());
    gpu::SetViewport(0, 0, w, h);
    FrameConstants& fc = CurrentConstants();
    fc.view = Mat4(1);
    // ImGui counts y down from the top.
    fc.proj = glm::ortho(0.0f, float(w), float(h), 0.0f, -1.0f, 1.0f);
    fc.viewProj = fc.proj;
    fc.targetSize = Vec4(float(w), float(h), 1.0f / float(w), 1.0f / float(h));
    TouchConstants();
    gpu::SetBlend(BlendMode::Alpha);
    // What is drawn later lies on top, so the order of lists and commands decides, not depth.
    gpu::SetDepth(false, CompareFunction::Always, false);
    gpu::SetCull(CullMode::Off);
    ShaderProgram& prog = material_->shader()->Program(0);
    gpu::BindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const ImVec2 origin = data.DisplayPos;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Replaces the whole buffer for each list, so lists can differ in size and index offsets
        // start from 0 again.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size * int(sizeof(ImDrawVert))), list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.IdxBuffer.Size * int(sizeof(ImDrawIdx))), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker and not a real function, so it must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = cmd.ClipRect.x - origin.x, y0 = cmd.ClipRect.y - origin.y;
            const float x1 = cmd.ClipRect.z - origin.x, y1 = cmd.ClipRect.w - origin.y;
            // An empty clip rectangle shows nothing, and a negative scissor size is an error in
            // GL.
            if (x1 <= x0 || y1 <= y0) continue;
            // Scissors count from the bottom, clip rectangles from the top. In a target 1080 high,
            // a clip from y = 100 to 300 starts at 780 and is 200 high.
            gpu::SetScissor(true, int(x0), int(float(h) - y1), int(x1 - x0), int(y1 - y0));
            auto* tex = static_cast<Texture*>(cmd.GetTexID());
            // A command without a texture gets the white one.
            prog.Use(material_.get(), tex ? tex : Texture2D::White().get());
            prog.SetObjectToWorld(Mat4(1));
            // The index width is a compile-time choice in ImGui, so the GL type is taken from its
            // size.
            const GLenum type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
            // No vertex offsets (GLES 3.0 has no base-vertex draws): ImGui keeps each list's indices in range.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), type, reinterpret_cast<void*>(size_t(cmd.IdxOffset) * sizeof(ImDrawIdx)));
            ++gpu::Stats().drawCalls;
            gpu::Stats().triangles += int64_t(cmd.ElemCount / 3);
        }
    }
    // Otherwise the last clip rectangle would also cut whatever is drawn next.
    gpu::SetScissor(false);
}

}  // namespace engine
