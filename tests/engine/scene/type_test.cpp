// Type descriptions: fields named after their members and reached through the member, whatever the layout.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

using namespace engine;

namespace {

int g_made = 0;  // instances of the described types made so far

struct Range {
    float low = 1, high = 2;
    static void Describe(StructBuilder<Range>& b) {
        ENGINE_FIELD(b, low);
        ENGINE_FIELD(b, high);
    }
};

class Gauge : public Behaviour {
public:
    Gauge() { ++g_made; }
    int shared = 3;
    static void Describe(TypeBuilder<Gauge>& t) { ENGINE_FIELD(t, shared); }
};

// A private member with a trailing '_', a structure, and a field declared in the registered base.
class LevelGauge : public Gauge {
public:
    int level() const { return level_; }
    Range range;
    static void Describe(TypeBuilder<LevelGauge>& t) {
        ENGINE_FIELD(t, level_);
        ENGINE_FIELD(t, range);
    }
private:
    int level_ = 7;
};

// The component's Object part does not start the object: another base comes first.
struct TypeListener {
    virtual ~TypeListener() = default;
    double heard = -1;
};
class ListeningGauge : public TypeListener, public Behaviour {
public:
    ListeningGauge() { ++g_made; }
    std::string tune = "la";
    static void Describe(TypeBuilder<ListeningGauge>& t) { ENGINE_FIELD(t, tune); }
};

Json Fields(const TypeInfo& type, const Object& o) {
    Json out = Json::object();
    for (const FieldInfo& f : type.fields) f.codec->Write(f.Address(&o), out[f.name]);
    return out;
}

TEST(TypeDescription, NamesFieldsAfterMembersAndReachesThemOnLiveObjects) {
    const TypeInfo& gauge = ENGINE_REGISTER(Gauge);
    const int before = g_made;
    const TypeInfo& level = ENGINE_REGISTER_DERIVED(LevelGauge, Gauge);
    const TypeInfo& listening = ENGINE_REGISTER(ListeningGauge);
    // Describing needs no instance: each registration makes only the one its defaults come from.
    EXPECT_EQ(g_made - before, 2);

    struct Case {
        const TypeInfo* type;
        std::string name;
        Json defaults;
    };
    const Case cases[] = {
        {&gauge, "Gauge", {{"shared", 3}}},
        {&level, "LevelGauge", {{"shared", 3}, {"level", 7}, {"range", {{"low", 1.0}, {"high", 2.0}}}}},
        {&listening, "ListeningGauge", {{"tune", "la"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->name, c.name);
        EXPECT_EQ(types::Find(c.name), c.type);
        ASSERT_TRUE(c.type->defaults);
        EXPECT_EQ(*c.type->defaults, c.defaults);
    }

    // Live objects whose values differ from the defaults are read through the same tables.
    LevelGauge g;
    g.shared = 11;
    g.range.high = 9;
    const Json read = Fields(level, g);
    EXPECT_EQ(read, (Json{{"shared", 11}, {"level", 7}, {"range", {{"low", 1.0}, {"high", 9.0}}}}));
    ListeningGauge l;
    l.tune = "do";
    l.heard = 4;
    EXPECT_EQ(Fields(listening, l), (Json{{"tune", "do"}}));
    EXPECT_EQ(l.heard, 4);  // the other base is left alone
}

}  // namespace
