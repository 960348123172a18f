// The build's start-up checks: the shipped build passes; a missing boot object or component, an empty
// scene list or scenes to go to that are not in the build list are each refused, naming what is missing.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_file.h"
#include "game/flow/BuildCheck.h"
#include "tests/game/support/game_fixture.h"

namespace {

using Json = nlohmann::json;

// Runs the start-up check over the real build list and scene files with one damage per case, and
// looks for a report that names what is missing. The check reads files through a callback, so a
// case can rewrite one scene's JSON as it is read while the files on disk stay as they are. The
// undamaged build has to come out with no problem at all, which ties the reports of the other
// cases to their damage.
struct BrokenBuildCase {
    const char* name;
    const char* file;                      // the scene file changed, e.g. "scenes/Boot.json"
    std::function<void(Json&)> change;     // what is done to it
    std::function<void(std::vector<std::string>&)> changeList;
    const char* problem;                   // part of the line that names what is missing
    friend void PrintTo(const BrokenBuildCase& c, std::ostream* out) { *out << c.name; }
};

class BuildCheckTest : public test::GameTest, public ::testing::WithParamInterface<BrokenBuildCase> {
protected:
    std::vector<std::string> Check(const std::string& changedFile, const std::function<void(Json&)>& change,
                                   const std::function<void(std::vector<std::string>&)>& changeList) {
        // The list is a local copy, so emptying it for one case leaves the next untouched.
        std::vector<std::string> list = engine::scene_file::ReadBuildList();
        if (changeList) changeList(list);
        return game::CheckBuild(list, [&](const std::string& file) {
            std::string text = engine::scene_file::ReadAsset(file);
            // Only the file named by the case is parsed and written out again; the others pass
            // through as read. An empty name or an empty function means that no file is changed.
            if (file != changedFile || !change) return text;
            Json j = Json::parse(text);
            change(j);
            return j.dump();
        });
    }
};

// The object of a scene file with the given name.
Json& Object(Json& scene, const std::string& name) {
    for (Json& o : scene["objects"])
        if (o["name"] == name) return o;
    // A name that is not in the scene ends the test with an error, so a case cannot go on with
    // damage that was never done.
    throw std::runtime_error("no object " + name);
}

// Removes the first component of that type and returns at once, because erasing invalidates the
// iterator. The object is taken by reference, so the change reaches the scene that is written out.
void RemoveComponent(Json& object, const std::string& type) {
    auto& list = object["components"];
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)["type"] == type) {
            list.erase(it);
            return;
        }
}

TEST_F(BuildCheckTest, TheShippedBuildPasses) {
    EXPECT_EQ(Check("", {}, {}), std::vector<std::string>{});
}

TEST_P(BuildCheckTest, RefusesNamingWhatIsMissing) {
    const BrokenBuildCase& c = GetParam();
    std::vector<std::string> problems = Check(c.file, c.change, c.changeList);
    // Has to stop the test on an empty list, since the failure text below reads the first entry.
    ASSERT_FALSE(problems.empty());
    bool named = false;
    // One damage may bring several reports, so it is enough that one of them holds the expected
    // words.
    for (auto& p : problems) named = named || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << problems.front();
}

// "NoBootObject" takes the whole object away, while "NoBootManager" leaves it in place without its
// component. The cases that edit components[0] count on the manager being the first component of
// its object; after a reordering in the scene file they would change another one.
INSTANTIATE_TEST_SUITE_P(
    Builds, BuildCheckTest,
    ::testing::Values(
        BrokenBuildCase{"NoBootObject", "scenes/Boot.json",
                        [](Json& s) {
                            auto& list = s["objects"];
                            for (auto it = list.begin(); it != list.end(); ++it)
                                if ((*it)["name"] == "Boot") {
                                    list.erase(it);
                                    break;
                                }
                        },
                        {}, "no object holds a PlatformInitializerManager"},
        BrokenBuildCase{"NoBootManager", "scenes/Boot.json", [](Json& s) { RemoveComponent(Object(s, "Boot"), "PlatformInitializerManager"); },
                        {}, "PlatformInitializerManager"},
        BrokenBuildCase{"NoAchievementManager", "scenes/Boot.json", [](Json& s) { RemoveComponent(Object(s, "Boot"), "AchievementManager"); },
                        {}, "has no AchievementManager"},
        BrokenBuildCase{"FirstSceneNotInTheList", "scenes/Boot.json",
                        [](Json& s) { Object(s, "Boot")["components"][0]["_firstSceneToLoad"] = "Intro"; }, {}, "\"Intro\""},
        BrokenBuildCase{"EmptyGameSceneList", "scenes/Logo.json",
                        [](Json& s) { Object(s, "GameManager")["components"][0]["_gameScenes"] = Json::array(); }, {},
                        "the list of scenes is empty"},
        BrokenBuildCase{"NoGameManager", "scenes/Logo.json", [](Json& s) { RemoveComponent(Object(s, "GameManager"), "GameManager"); },
                        {}, "holds the GameManager"},
        BrokenBuildCase{"EmptyBuildList", "", {}, [](std::vector<std::string>& l) { l.clear(); }, "names no scene"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
