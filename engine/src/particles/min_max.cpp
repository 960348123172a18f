// One-or-random settings: evaluation and their scene-file forms.
#include "engine/particles/min_max.h"

#include <nlohmann/json.hpp>

#include "engine/scene/load_context.h"

namespace engine {
namespace {

// Reads and writes a number setting in its short forms, and also accepts an object with named
// members.
struct CurveCodec final : Codec {
    std::string TypeName() const override { return "number or [min, max]"; }
    bool Read(void* p, const Json& j, LoadContext& ctx) const override {
        auto& c = *static_cast<MinMaxCurve*>(p);
        if (j.is_number()) {
            c = MinMaxCurve(j.get<float>());
            return true;
        }
        // An array of another length, or one with anything but numbers, falls through to the error
        // at the end.
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            c = MinMaxCurve(j[0].get<float>(), j[1].get<float>());
            return true;
        }
        if (j.is_object()) {
            // Members that are not named keep their current values. They are set as they are met,
            // so a bad one later on leaves the earlier ones changed.
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string& k = it.key();
                const Json& v = it.value();
                // The type and range checks are part of each condition, so a known name with a
                // wrong value, such as mode 2 or a text as the constant, also ends in the "bad
                // member" error.
                if (k == "mode" && v.is_number_integer() && (v.get<int>() == 0 || v.get<int>() == 1)) c.mode = MinMaxCurve::Mode(v.get<int>());
                else if (k == "constant" && v.is_number()) c.constant = v.get<float>();
                else if (k == "constantMin" && v.is_number()) c.constantMin = v.get<float>();
                else if (k == "constantMax" && v.is_number()) c.constantMax = v.get<float>();
                else {
                    ctx.Fail("bad member \"" + k + "\" of a number setting (mode 0 or 1, constant, constantMin, constantMax)");
                    return false;
                }
            }
            return true;
        }
        ctx.Fail("expected a number, [min, max] or {\"mode\", \"constant\", \"constantMin\", \"constantMax\"}");
        return false;
    }
    // Writes a plain number in constant mode and [min, max] otherwise, both of which Read accepts.
    // Only the values the current mode uses are saved; the others are lost on a round trip.
    void Write(const void* p, Json& out) const override {
        auto& c = *static_cast<const MinMaxCurve*>(p);
        if (c.mode == MinMaxCurve::Mode::Constant) out = c.constant;
        else out = Json::array({c.constantMin, c.constantMax});
    }
    // The clone context is not needed, as assignment copies the whole setting.
    void Copy(void* d, const void* s, const CloneContext&) const override { *static_cast<MinMaxCurve*>(d) = *static_cast<const MinMaxCurve*>(s); }
};

// Colour settings have a short form, a bare colour as array or string, and a long form, an object
// with named members.
struct GradientSettingCodec final : Codec {
    std::string TypeName() const override { return "colour setting"; }
    bool Read(void* p, const Json& j, LoadContext& ctx) const override {
        auto& g = *static_cast<MinMaxGradient*>(p);
        const Codec& color = FieldCodec<Color>::Get();
        if (j.is_array() || j.is_string()) {
            // Read into a local first, so a colour that fails to parse leaves the setting
            // unchanged.
            Color c;
            if (!color.Read(&c, j, ctx)) return false;
            g = MinMaxGradient(c);
            return true;
        }
        if (!j.is_object()) {
            ctx.Fail("expected a colour or {\"mode\", \"color\", \"colorMin\", \"colorMax\", \"gradient\"}");
            return false;
        }
        // Only members present in the object are replaced. Reading stops at the first one that
        // fails, and those before it stay set.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const Json& v = it.value();
            bool ok = true;
            if (k == "mode") {
                // The integer test comes first so that get<int>() is only called on an integer;
                // the range test then keeps the cast below within the four modes.
                ok = v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 3;
                if (ok) g.mode = MinMaxGradient::Mode(v.get<int>());
                else ctx.Fail("mode must be 0 (colour), 1 (two colours), 2 (gradient) or 3 (random from gradient)");
            } else if (k == "color") ok = color.Read(&g.color, v, ctx);
            else if (k == "colorMin") ok = color.Read(&g.colorMin, v, ctx);
            else if (k == "colorMax") ok = color.Read(&g.colorMax, v, ctx);
            else if (k == "gradient") ok = FieldCodec<Gradient>::Get().Read(&g.gradient, v, ctx);
            else {
                ctx.Fail("unknown member \"" + k + "\" of a colour setting");
                ok = false;
            }
            if (!ok) return false;
        }
        return true;
    }
    void Write(const void* p, Json& out) const override {
        auto& g = *static_cast<const MinMaxGradient*>(p);
        const Codec& color = FieldCodec<Color>::Get();
        // The most compact form, which Read takes back through its array or string branch.
        if (g.mode == MinMaxGradient::Mode::Color) {
            color.Write(&g.color, out);
            return;
        }
        out = Json::object();
        // Any other mode writes all members, including those it does not use, so they survive
        // saving and loading, unlike the unused values of a MinMaxCurve.
        out["mode"] = int(g.mode);
        // Indexing with a new name adds an empty member, which the codec then fills in place.
        color.Write(&g.color, out["color"]);
        color.Write(&g.colorMin, out["colorMin"]);
        color.Write(&g.colorMax, out["colorMax"]);
        FieldCodec<Gradient>::Get().Write(&g.gradient, out["gradient"]);
    }
    void Copy(void* d, const void* s, const CloneContext&) const override {
        *static_cast<MinMaxGradient*>(d) = *static_cast<const MinMaxGradient*>(s);
    }
};

}  // namespace

// One shared codec, made on the first call and kept until the program ends. A static inside the
// function avoids depending on the order in which globals are initialised.
const Codec& FieldCodec<MinMaxCurve>::Get() {
    static CurveCodec codec;
    return codec;
}

// Shared and made on first use, like the MinMaxCurve codec.
const Codec& FieldCodec<MinMaxGradient>::Get() {
    static GradientSettingCodec codec;
    return codec;
}

// Two inputs drive the colour: `t` is the position along the gradient, and `r` is the caller's
// random number. Only Gradient mode looks at `t`, so in the random modes the colour stays the same
// for as long as the caller passes the same `r`.
Color MinMaxGradient::Evaluate(float t, float r) const {
    switch (mode) {
        case Mode::Color: return color;
        // Any blend of the two colours can come out, not just one or the other: an `r` of 0.25
        // lies a quarter of the way from `colorMin` to `colorMax`.
        case Mode::TwoColors: return math::Lerp(colorMin, colorMax, r);
        case Mode::Gradient: return gradient.Evaluate(t);
        // The same gradient as above, but the random number picks the place in it.
        case Mode::RandomColor: return gradient.Evaluate(r);
    }
    // Reached only if `mode` holds a value outside the four cases.
    return color;
}

}  // namespace engine
