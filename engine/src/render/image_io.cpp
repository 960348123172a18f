// Image files through stb (its implementation is compiled into libstb).
#include "src/render/image_io.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine::image_io {
namespace {
// Turns encoded image bytes into RGBA pixels and writes RGBA pixels back out as PNG. Decode reads
// a whole file and passes the bytes to DecodeMemory, which checks the limits, lets stb expand the
// pixels to four channels and ends here. stb keeps the top row first, so both reading and writing
// reverse the rows: with h = 3, source row 0 lands in row 2. This function frees stb's buffer once
// the rows are copied.
bool FromStb(unsigned char* data, int w, int h, Image& out, std::string& error) {
    if (!data) {
        const char* why = stbi_failure_reason();
        error = why ? why : "unknown image format";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&out.rgba[size_t(h - 1 - y) * row], data + size_t(y) * row, row);
    stbi_image_free(data);
    return true;
}
}  // namespace

bool Decode(const std::string& path, Image& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "file not found";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeMemory(bytes.data(), bytes.size(), out, error);
}

bool DecodeMemory(const uint8_t* data, size_t size, Image& out, std::string& error) {
    // The upper bound of 2^30 bytes also keeps the int(size) cast below in range.
    if (size == 0 || size > size_t(1) << 30) {
        error = size == 0 ? "empty file" : "file too large";
        return false;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(data, int(size), &w, &h, &n, 4);
    // A null px skips this test, so that FromStb can report stb's reason.
    if (px && (w <= 0 || h <= 0 || w > 16384 || h > 16384)) {
        stbi_image_free(px);
        error = "image too large";
        return false;
    }
    return FromStb(px, w, h, out, error);
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaBottomUp, std::string& error) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // With ec the call does not throw; if the directory is still missing, the write below fails.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> topDown(row * size_t(height));
    for (int y = 0; y < height; ++y) std::memcpy(&topDown[size_t(height - 1 - y) * row], rgbaBottomUp + size_t(y) * row, row);
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), int(row))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine::image_io
