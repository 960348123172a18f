// The preference store: typed values, persistence across engine instances, and damaged files set aside.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/register.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/file_io.h"
#include "engine/storage/prefs.h"
#include "engine/storage/storage_module.h"
#include "tests/support/log_capture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_access.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Prefs is used through static calls that work on the running engine's store, so the fixture needs
// only the path of its file and a way to restart the engine.
class PrefsTest : public test::EngineTest {
protected:
    std::string PrefsPath() const { return dataDir_ + "/prefs.json"; }
    // Ends the running engine (which writes the store) and starts a fresh one on the same data directory.
    void RestartEngine() {
        // Copied while the engine still exists, because the next line destroys it.
        EngineConfig config = engine_->config();
        // The old engine must be gone before the new one is made: its end writes the store, and
        // the new one has to find that file.
        engine_.reset();
        engine_ = std::make_unique<Engine>(config);
    }
    static std::string Read(const std::string& path) { return ReadWholeFile(path).contents; }
};

TEST_F(PrefsTest, AbsentKeysAndOtherTypesReadAsFallback) {
    EXPECT_EQ(Prefs::GetInt("none"), 0);
    EXPECT_EQ(Prefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(Prefs::GetString("none"), "");
    EXPECT_EQ(Prefs::GetInt("none", 7), 7);
    Prefs::SetFloat("FOV", 72.5f);
    // Reading with another type gives the fallback and does not convert: 72.5 is not cut to 72.
    EXPECT_EQ(Prefs::GetInt("FOV"), 0);
    EXPECT_EQ(Prefs::GetString("FOV", "x"), "x");
    EXPECT_EQ(Prefs::GetFloat("FOV"), 72.5f);
    Prefs::SetInt("FOV", 3);  // a key holds one value: the latest
    EXPECT_EQ(Prefs::GetFloat("FOV"), 0.0f);
    EXPECT_EQ(Prefs::GetInt("FOV"), 3);
}

TEST_F(PrefsTest, ValuesSurviveEngineRestartWithoutExplicitSave) {
    // Runs with the modules installed; the test after this one shows the same without them.
    InstallModules(*engine_, {});
    Prefs::SetInt("InvertY", 1);
    Prefs::SetInt("min", INT32_MIN);
    // 0.1 has no exact binary form, so this fails if the file holds too few digits to give back
    // the very same float.
    Prefs::SetFloat("Sensitivity", 0.1f);
    // Non-ASCII bytes, quotes and a line break all have to survive being written to JSON and read
    // back.
    Prefs::SetString("cloud", "caf\xc3\xa9 \"quoted\"\n");
    Prefs::SetString("gone", "x");
    Prefs::DeleteKey("gone");
    EXPECT_FALSE(fs::exists(PrefsPath()));  // nothing written until save or exit
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("InvertY"), 1);
    EXPECT_EQ(Prefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(Prefs::GetFloat("Sensitivity"), 0.1f);
    EXPECT_EQ(Prefs::GetString("cloud"), "caf\xc3\xa9 \"quoted\"\n");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_TRUE(Prefs::HasKey("InvertY"));
}

TEST_F(PrefsTest, EngineWithoutInstalledModulesStillKeepsValues) {
    Prefs::SetInt("a", 5);
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("a"), 5);
}

TEST_F(PrefsTest, SaveWritesAtOnceAndDeleteAllEmptiesTheFile) {
    Prefs::SetInt("a", 1);
    Prefs::Save();
    // Looks in the file itself while the engine is still running, so the value cannot have come
    // from memory or from the write at exit.
    EXPECT_NE(Read(PrefsPath()).find("\"a\""), std::string::npos);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::Save();
    EXPECT_EQ(Read(PrefsPath()).find("\"a\""), std::string::npos);
    // The ending engine writes once more, which must not bring the deleted key back.
    RestartEngine();
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    test::LogCapture log;
    Prefs::SetFloat("f", 1.0f);
    // JSON has no form for NaN or infinity. The refused value changes nothing, so "f" keeps its
    // 1.0 and "g" is never created.
    Prefs::SetFloat("f", std::nanf(""));
    Prefs::SetFloat("g", INFINITY);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
    RestartEngine();
    EXPECT_EQ(Prefs::GetFloat("f"), 1.0f);
    EXPECT_FALSE(Prefs::HasKey("g"));
}

class DamagedPrefs : public PrefsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedPrefs, FileIsSetAsideWithWarningAndStoreStartsEmpty) {
    const std::string damaged = GetParam();
    // The engine is already running here. The damage is still noticed because the store reads its
    // file at the first access, which is the GetInt below.
    std::ofstream(PrefsPath(), std::ios::binary) << damaged;
    test::LogCapture log;
    EXPECT_EQ(Prefs::GetInt("a"), 0);
    // Exactly one warning, whichever way the file is damaged.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    EXPECT_EQ(test::KeptCopies(dataDir_, "prefs.json"), std::vector<std::string>{damaged});
    // The damaged file is moved and not copied, which leaves the name free for the next save.
    EXPECT_FALSE(fs::exists(PrefsPath()));
    Prefs::SetInt("a", 2);
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
    // The restart reads a good file and must not set anything aside again, so there is still one
    // copy with the original bytes.
    EXPECT_EQ(test::KeptCopies(dataDir_, "prefs.json"), std::vector<std::string>{damaged});
}

// From a file with no text at all to well-formed JSON of the wrong shape. 4294967296 is 2 to the
// 32nd, too large for a 32-bit integer, and 1.5 must be refused rather than cut to 1.
INSTANTIATE_TEST_SUITE_P(Contents, DamagedPrefs,
                         ::testing::Values("", "{\"int\":{\"a\":1}", "[1,2]", "{\"int\":{\"a\":\"text\"}}",
                                           "{\"int\":{\"a\":1.5}}", "{\"int\":{\"a\":4294967296}}",
                                           "{\"float\":{\"a\":null}}", "{\"int\":[]}"));

TEST_F(PrefsTest, EachDamagedFileIsKeptUnderItsOwnName) {
    std::ofstream(PrefsPath(), std::ios::binary) << "first{";
    EXPECT_EQ(Prefs::GetInt("a"), 0);
    Prefs::SetInt("a", 1);
    RestartEngine();
    // Overwrites the good file the ended engine just wrote. The new engine has not read it yet, so
    // it meets the damage at its first access.
    std::ofstream(PrefsPath(), std::ios::binary) << "second{";
    EXPECT_EQ(Prefs::GetInt("a"), 0);
    EXPECT_EQ(test::KeptCopies(dataDir_, "prefs.json"), (std::vector<std::string>{"first{", "second{"}));
}

// A file we may not read is not damaged: it is reported and stays exactly as it is, even after a save.
TEST_F(PrefsTest, FileWithoutReadPermissionIsReportedAndLeftInPlace) {
    std::ofstream(PrefsPath(), std::ios::binary) << R"({"int": {"InvertY": 1}, "float": {}, "string": {}})";
    // Taken before the permissions go, for the comparison at the end.
    const std::string before = Read(PrefsPath());
    fs::permissions(PrefsPath(), fs::perms::none);
    test::LogCapture log;
    {
        // Limited to this block, and needed because root could otherwise read the file despite its
        // permissions.
        test::WithoutPermissionOverride restricted;
        EXPECT_EQ(Prefs::GetInt("InvertY"), 0);
        Prefs::SetInt("InvertY", 0);
        // Writing here would replace a stored InvertY of 1 with data from a store that never saw
        // it, so the save has to leave the file alone.
        Prefs::Save();
    }
    // One error in all for the read, the change and the save.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    EXPECT_TRUE(test::KeptCopies(dataDir_, "prefs.json").empty());
    fs::permissions(PrefsPath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Read(PrefsPath()), before);
}

TEST_F(PrefsTest, DataDirectoryIsTheConfiguredOneCreatedWithoutTrailingSlash) {
    EngineConfig config;
    // Neither directory exists yet, so the engine has to create both levels and drop the closing
    // slash.
    config.dataDir = dataDir_ + "/nested/dir/";
    Engine inner(config);
    EXPECT_EQ(DataDirectory(), dataDir_ + "/nested/dir");
    EXPECT_TRUE(fs::is_directory(dataDir_ + "/nested/dir"));
}

TEST_F(PrefsTest, WithoutADataDirectoryTheFolderIsNamedAfterTheApplication) {
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", dataDir_.c_str(), 1);
    EngineConfig config;
    config.appName = "walkabout";
    Engine inner(config);
    // SDL's preference path: <XDG_DATA_HOME>/<organisation>/<application>, both the name.
    EXPECT_EQ(DataDirectory(), dataDir_ + "/walkabout/walkabout");
    EXPECT_TRUE(fs::is_directory(dataDir_ + "/walkabout/walkabout"));
    // Other tests in the same process see the environment too. A variable that was unset is
    // removed again and not left empty.
    if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
