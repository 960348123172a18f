// The flipbooks and the texture switch.
#include "game/world/Flipbooks.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "game/world/TimedBlend.h"

namespace game {

// Animates materials in two ways: by sliding a scaled-down texture window over a grid of frames,
// or by swapping whole textures. Each component checks its settings, then starts a routine that
// advances a stored counter, wraps it, writes to the material and waits one frame period. The grid
// components share FlipbookOffset and SetScale, and both the scale and the offset must be set for
// a single cell to show. The counters are fields, so a restarted routine carries on from the last
// frame.
engine::Vec2 FlipbookOffset(int index, int columns, int rows) {
    // With 4 columns and 2 rows, index 5 lies in row 1: u is 1.25 − 1 = 0.25 and v is 0.5. The
    // integer division needs columns above 0, which callers check beforehand through
    // FlipbookSettingsValid.
    const int row = index / columns;
    return {float(index) / float(columns) - float(row), float(row) / float(rows)};
}

// Guards the divisions by columns, rows and framesPerSecond that follow in the routines; the
// component is passed only to name the culprit in the log.
bool FlipbookSettingsValid(const engine::Component& c, int columns, int rows, float framesPerSecond) {
    if (columns > 0 && rows > 0 && framesPerSecond > 0) return true;
    engine::LogError(engine::Str(c.type().name, " on \"", c.gameObject().path(), "\" needs positive columns, rows and framesPerSecond (",
                                 columns, ", ", rows, ", ", framesPerSecond, ")"));
    return false;
}

namespace {
void CheckGrid(int columns, int rows, float framesPerSecond, engine::SceneCheckReport& report) {
    if (columns <= 0) report.Problem("columns", "must be positive");
    if (rows <= 0) report.Problem("rows", "must be positive");
    if (framesPerSecond <= 0) report.Problem("framesPerSecond", "must be positive");
}

// Shrinks the visible window to one cell, 0.25 by 0.5 for a grid of 4 by 2. Without a renderer or
// material it does nothing and leaves the logging to the routine.
void SetScale(engine::Renderer* r, const std::string& property, int columns, int rows) {
    if (engine::Material* m = r ? r->material() : nullptr) m->SetTextureScale(property, {1.0f / float(columns), 1.0f / float(rows)});
}
}  // namespace

// AnimatedTextureUV.

void AnimatedTextureUV::Describe(engine::TypeBuilder<AnimatedTextureUV>& b) {
    ENGINE_FIELD(b, columns);
    ENGINE_FIELD(b, rows);
    ENGINE_FIELD(b, framesPerSecond);
    ENGINE_FIELD(b, index);
    ENGINE_FIELD(b, propertyName);
}

void AnimatedTextureUV::CheckAuthoring(const AnimatedTextureUV& a, engine::SceneCheckReport& report) {
    CheckGrid(a.columns, a.rows, a.framesPerSecond, report);
}

void AnimatedTextureUV::OnEnable() {
    rend_ = GetComponent<engine::Renderer>();
    if (!FlipbookSettingsValid(*this, columns, rows, framesPerSecond)) return;
    SetScale(rend_.get(), propertyName, columns, rows);
    // Ends a loop that may still be running; two at once would advance index twice per period.
    StopAllRoutines();
    StartRoutine(updateTiling(), "updateTiling");
}

void AnimatedTextureUV::OnDisable() { StopAllRoutines(); }

engine::Routine AnimatedTextureUV::updateTiling() {
    while (true) {
        engine::Renderer* r = rend_.get();
        engine::Material* m = r ? r->material() : nullptr;
        // The material is looked up again at every step, so losing the renderer ends the routine
        // with a log entry; the next OnEnable can start it again.
        if (!m) {
            LogMissingTarget(*this, "AnimatedTextureUV", "renderer with a material");
            co_return;
        }
        index += 1;
        // The counter moves before it is used, so a start at 0 shows frame 1 first. In a grid of 4
        // by 2, index 7 becomes 8 and wraps to 0.
        if (index >= rows * columns) index = 0;
        m->SetTextureOffset(propertyName, FlipbookOffset(index, columns, rows));
        co_await engine::WaitForSeconds(1.0f / framesPerSecond);
    }
}

// AnimazioneAcqua.

void AnimazioneAcqua::Describe(engine::TypeBuilder<AnimazioneAcqua>& b) {
    ENGINE_FIELD(b, columns);
    ENGINE_FIELD(b, rows);
    ENGINE_FIELD(b, framesPerSecond);
    ENGINE_FIELD(b, randomRange);
    ENGINE_FIELD(b, index);
    ENGINE_FIELD(b, rend);
    ENGINE_FIELD(b, DesiredTag);
}

void AnimazioneAcqua::CheckAuthoring(const AnimazioneAcqua& a, engine::SceneCheckReport& report) {
    CheckGrid(a.columns, a.rows, a.framesPerSecond, report);
    report.Require(a.rend, "rend");
}

void AnimazioneAcqua::Awake() {
    // Rounded to one decimal, halves to even (the default rounding mode).
    const float drawn = engine::Random::Range(framesPerSecond, framesPerSecond + randomRange);
    // Overwrites the authored rate: a draw of 12.34 becomes 12.3. A draw of 0.04 becomes 0, which
    // the settings check then rejects on entry.
    framesPerSecond = float(std::nearbyint(double(drawn) * 10.0) / 10.0);
}

// The water steps only after a collider with DesiredTag has entered. The settings are checked
// here, after Awake has replaced the rate.
void AnimazioneAcqua::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(DesiredTag)) return;
    if (!FlipbookSettingsValid(*this, columns, rows, framesPerSecond)) return;
    StartRoutine(updateTiling(), "updateTiling");
    SetScale(rend.get(), "_MainTex", columns, rows);
}

void AnimazioneAcqua::OnTriggerExit(engine::Collider& other) {
    // The material keeps its last offset and index its value, so the next entry continues with the
    // following frame.
    if (other.CompareTag(DesiredTag)) StopAllRoutines();
}

engine::Routine AnimazioneAcqua::updateTiling() {
    while (true) {
        engine::Renderer* r = rend.get();
        engine::Material* m = r ? r->material() : nullptr;
        if (!m) {
            LogMissingTarget(*this, "AnimazioneAcqua", "rend");
            co_return;
        }
        index += 1;
        if (index >= rows * columns) index = 0;
        m->SetTextureOffset("_MainTex", FlipbookOffset(index, columns, rows));
        // The period is worked out afresh at each step, so a changed framesPerSecond counts from
        // the next wait; 10 gives 0.1 s.
        co_await engine::WaitForSeconds(1.0f / framesPerSecond);
    }
}

// AnimatedTextureSwitch.

void AnimatedTextureSwitch::Describe(engine::TypeBuilder<AnimatedTextureSwitch>& b) {
    ENGINE_FIELD(b, textures);
    ENGINE_FIELD(b, propertyName);
    ENGINE_FIELD(b, framesPerSecond);
    ENGINE_FIELD(b, i);
}

void AnimatedTextureSwitch::CheckAuthoring(const AnimatedTextureSwitch& a, engine::SceneCheckReport& report) {
    if (a.textures.empty()) report.Problem("textures", "needs at least one texture");
    if (a.framesPerSecond <= 0) report.Problem("framesPerSecond", "must be positive");
}

void AnimatedTextureSwitch::OnEnable() {
    rend_ = GetComponent<engine::Renderer>();
    // Switch falls back to element 0 and divides by framesPerSecond, so it needs a texture and a
    // positive rate.
    if (textures.empty() || framesPerSecond <= 0) {
        engine::LogError(engine::Str("AnimatedTextureSwitch on \"", gameObject().path(), "\" needs at least one texture and a positive framesPerSecond"));
        return;
    }
    StartRoutine(Switch(), "Switch");
}

engine::Routine AnimatedTextureSwitch::Switch() {
    while (true) {
        engine::Renderer* r = rend_.get();
        engine::Material* m = r ? r->material() : nullptr;
        // Checks the list again at each step, since it may have been emptied after OnEnable looked
        // at it.
        if (!m || textures.empty()) {
            LogMissingTarget(*this, "AnimatedTextureSwitch", "renderer with a material");
            co_return;
        }
        i += 1;
        // Also catches a negative i, which a scene can supply through the described field: −5
        // becomes −4, then 0. With a single texture i returns to 0 every time.
        if (i >= int(textures.size()) || i < 0) i = 0;
        m->SetTexture(propertyName, textures[size_t(i)]);
        co_await engine::WaitForSeconds(1.0f / framesPerSecond);
    }
}

}  // namespace game
