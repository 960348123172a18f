// Interface graphics: the coloured things drawn on a canvas (images and texts).
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class SceneCheckReport;
class Texture2D;
}  // namespace engine

namespace engine::ui {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;    // catches the pointer
    // Drawn with this material's shader and values (its main texture's scale and offset move the
    // picture); none: the interface's own. Graphics sharing a material change together.
    std::shared_ptr<Material> material;

    // The colour as drawn: the colour times the tint, alpha multiplied by the canvas groups above.
    Color drawnColor() const;
    void SetColor(const Color& c) { color = c; }
    void SetAlpha(float a) { color.a = a; }

    // A second colour multiplied into the drawn one, for the state of a control (a button's hover and
    // press colours) without touching `color`, which game code owns. White unless faded.
    Color tint() const;
    // Fades the tint to target over duration seconds of unscaled time (or game time); 0 sets it at once.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true);
    // The same for the tint's alpha only.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);

    static void Describe(TypeBuilder<Graphic>& t);

private:
    Color fadeFrom_ = Color::White(), fadeTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = true;
};

class Image : public Graphic {
public:
    std::string sprite;           // path of the sprite under the assets directory (drawing comes later)
    bool preserveAspect = false;
    float fillAmount = 1;         // 0..1, for filled images

    static void Describe(TypeBuilder<Image>& t);
    // A sprite that is not in the assets is refused.
    static void CheckAuthoring(const Image& image, SceneCheckReport& report);
};

// A texture shown whole or in part (uvRect: x, y, width, height in texture coordinates), for pictures
// that are not sprites and for materials that move their texture.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;   // none: the material's main texture, or white
    Vec4 uvRect{0, 0, 1, 1};

    static void Describe(TypeBuilder<RawImage>& t);
};

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    std::string font;             // path of the font under the assets directory; empty: the default font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Rich text: <color=red>, <b>, <i>, <size=40> (or 150%, +10, -10), <br> and the glyphs of
    // spriteAsset as <sprite=0> or <sprite name="item"> (<sprite=0 tint=1> takes the text's colour).
    // A tag it cannot read stays text, with one warning.
    bool richText = true;
    std::string spriteAsset;      // a sprite-glyph atlas under the assets directory (render/sprite_glyphs.h)

    void SetText(std::string t) { text = std::move(t); }

    static void Describe(TypeBuilder<Text>& t);
    // A font or sprite-glyph file that is not in the assets is refused.
    static void CheckAuthoring(const Text& text, SceneCheckReport& report);
};

}  // namespace engine::ui
