// Casts of components to their classes and interfaces, answered from the per-type memo after the first.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class Plain : public Component {};
class CastWalker : public Behaviour {
public:
    int steps = 0;
};
class Runner : public CastWalker {};
// An interface with state of its own, so that it sits at an offset inside the classes that take it.
class Noisy {
public:
    virtual ~Noisy() = default;
    double level = 0.5;
};
class Shouter : public Behaviour, public Noisy {};
class LoudRunner : public Runner, public Noisy {};

template <class T>
void* Expected(Component* c) {
    return dynamic_cast<T*>(c);
}

struct CastCase {
    const char* name;
    Component* (*make)(GameObject&);
};

template <class C>
Component* Make(GameObject& go) {
    return go.AddComponent<C>();
}

class ComponentCastTest : public test::EngineTest, public ::testing::WithParamInterface<CastCase> {};

// Every target, asked of two components of the type, twice each: the memo answers with each
// component's own address, and the same as a real cast.
TEST_P(ComponentCastTest, AgreesWithTheLanguageCastForEveryTarget) {
    GameObject* a = CreateGameObject("a");
    GameObject* b = CreateGameObject("b");
    Component* first = GetParam().make(*a);
    Component* second = GetParam().make(*b);
    for (int round = 0; round < 2; ++round)
        for (Component* c : {first, second}) {
            EXPECT_EQ(static_cast<void*>(ComponentCast<Behaviour>(c)), Expected<Behaviour>(c)) << round;
            EXPECT_EQ(static_cast<void*>(ComponentCast<CastWalker>(c)), Expected<CastWalker>(c)) << round;
            EXPECT_EQ(static_cast<void*>(ComponentCast<Runner>(c)), Expected<Runner>(c)) << round;
            EXPECT_EQ(static_cast<void*>(ComponentCast<Noisy>(c)), Expected<Noisy>(c)) << round;
            EXPECT_EQ(static_cast<void*>(ComponentCast<Shouter>(c)), Expected<Shouter>(c)) << round;
            EXPECT_EQ(static_cast<void*>(c->AsBehaviour()), Expected<Behaviour>(c)) << round;
        }
    if (auto* n = ComponentCast<Noisy>(second)) {
        EXPECT_DOUBLE_EQ(n->level, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, ComponentCastTest, ::testing::Values(
    CastCase{"Plain", &Make<Plain>}, CastCase{"Walker", &Make<CastWalker>}, CastCase{"Runner", &Make<Runner>},
    CastCase{"Shouter", &Make<Shouter>}, CastCase{"LoudRunner", &Make<LoudRunner>}),
    [](const auto& info) { return std::string(info.param.name); });

class ComponentLookupTest : public test::EngineTest {};

TEST_F(ComponentLookupTest, GetComponentFindsTheFirstOfTheTypeOrItsDescendants) {
    GameObject* go = CreateGameObject("go");
    go->AddComponent<Plain>();
    auto* walker = go->AddComponent<CastWalker>();
    auto* runner = go->AddComponent<Runner>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go->GetComponent<CastWalker>(), walker);
        EXPECT_EQ(go->GetComponent<Runner>(), runner);
        EXPECT_EQ(go->GetComponent<Noisy>(), nullptr);
        std::vector<CastWalker*> all;
        go->GetComponents(all);
        EXPECT_EQ(all, (std::vector<CastWalker*>{walker, runner}));
    }
}

// A component attached under its base's type must not teach that type what the component is: a real
// CastWalker asked afterwards is still no Runner.
TEST_F(ComponentLookupTest, AComponentAttachedUnderAnotherTypeDoesNotAnswerForThatType) {
    GameObject* odd = CreateGameObject("odd");
    Component* runnerAsWalker = odd->Attach(std::make_unique<Runner>(), TypeOf<CastWalker>());
    EXPECT_NE(ComponentCast<Runner>(runnerAsWalker), nullptr);
    GameObject* plain = CreateGameObject("plain");
    auto* walker = plain->AddComponent<CastWalker>();
    EXPECT_EQ(ComponentCast<Runner>(walker), nullptr);
    EXPECT_NE(ComponentCast<Runner>(runnerAsWalker), nullptr);
}

}  // namespace
