// The settings record of the pixel and dither look, shared by the cameras that use it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace game {

class PixelNostalgiaSettings : public engine::Asset {
public:
    // Shared by every camera: the material of "Hidden/PixelNostalgia" and the threshold textures of the
    // 2×2, 3×3, 4×4 and 8×8 matrices. Both are made on first need.
    static std::shared_ptr<engine::Material> pixelNostalgiaMaterial;
    static std::array<std::shared_ptr<engine::Texture2D>, 4> bayerTextures;

    std::shared_ptr<engine::Texture2D> asciiLUT;
    int bayerIndex = 3;
    engine::Vec2 windowSize{256, 240};
    int rBitDepth = 8;
    int gBitDepth = 8;
    int bBitDepth = 8;
    int grayscaleDepth = 8;
    bool grayscale = false;
    int autoSelectSeparation = 0;
    int ditherSeparation = 256;
    bool doDithering = true;
    bool matchCameraSize = true;
    bool doAscii = false;
    bool doCRT = false;
    float scalarSize = 0.25f;
    engine::Vec2 customWindowSize{256, 240};
    int selectedSizeOption = 3;
    int selectedBitDepthOption = 0;

    // Makes the shared material from "Hidden/PixelNostalgia" (an error line when the shader is missing).
    void CreateMaterial();
    // Destroys the four shared threshold textures; the next set-up makes them again.
    void ReleaseResources();

    // Side of matrix i (2, 3, 4, 8) and its entries row by row.
    static int MatrixSize(int index);
    static const int* MatrixEntries(int index);
    // Makes the threshold texture of matrix i: every channel of pixel k holds trunc(entry k / (size² − 1) × 255).
    static std::shared_ptr<engine::Texture2D> MakeBayerTexture(int index);

    // A settings file: a JSON object with any of the fields above by name (asciiLUT aside).
    static std::shared_ptr<PixelNostalgiaSettings> Load(const std::string& relativePath);
    static std::shared_ptr<PixelNostalgiaSettings> FromJson(const std::string& text, std::string* error);
};

}  // namespace game
