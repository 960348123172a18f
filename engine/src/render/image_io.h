// Internal: image files through stb_image and stb_image_write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::image_io {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // bottom row first
};

// Decodes a file into RGBA rows from the bottom; false and the reason when it cannot.
bool Decode(const std::string& path, Image& out, std::string& error);
bool DecodeMemory(const uint8_t* data, size_t size, Image& out, std::string& error);
// Writes RGBA rows (bottom row first) as a PNG, making the parent directory if needed.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaBottomUp, std::string& error);

}  // namespace engine::image_io
