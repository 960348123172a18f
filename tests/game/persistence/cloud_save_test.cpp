// The cloud saved-game back-end against the stand-in: which copy loads, what each save writes and logs,
// saves in quick succession, and what the service is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/storage/crypto.h"
#include "engine/storage/file_io.h"
#include "game/build_config.h"
#include "game/persistence/DataInterface_Android.h"
#include "tests/game/support/android_fixture.h"
#include "tests/support/log_capture.h"

namespace fs = std::filesystem;
using namespace game;
using namespace engine::services;
using test::UserKind;

namespace {

// The preferences key of the local copy. The cloud saved game has the same name, but the store
// calls below spell it out, so a change here does not reach them.
constexpr const char* kLocalKey = "saves.dat";

// Sets up the cloud copy and the local copy independently, boots the record through the client and
// then looks at both places directly. Copies are compared as encoded text, so a test also notices
// when the two places hold different bytes for what should be one record.
class CloudSaveTest : public test::AndroidTest {
protected:
    // The level goes into two fields, so records of different levels differ in both: Record(5) has
    // LastLevel 5 and the one item "quadro 5".
    static SaveData Record(int lastLevel) {
        SaveData d = SaveData::Empty();
        d.LastLevel = lastLevel;
        d.ItemSbloccati = {"quadro " + std::to_string(lastLevel)};
        return d;
    }
    // The form in which both copies are stored. The equality checks rely on the same record giving
    // the same text each time.
    static std::string Text(const SaveData& d) { return DataInterface::GetJsonFromData(d, true); }
    // What a save left in the cloud: the current version's text (empty when none).
    std::string CloudText() {
        // Looks up the game's versions first, then reads the bytes of the winning one. A failure
        // at either step also gives the empty string, so an empty result alone does not tell a
        // missing save from an unreadable one.
        StoredSavedGame game;
        if (!Store().ReadSavedGame("saves.dat", game).ok()) return {};
        // With several heads, this picks the one with the longest played time; the quick
        // succession test depends on that choice.
        const StoredVersion* v = ServiceStore::Winner(game, ConflictStrategy::LongestPlaytime);
        std::vector<uint8_t> bytes;
        if (!v || !Store().Read("saves.dat", v->version, bytes).ok()) return {};
        return {bytes.begin(), bytes.end()};
    }
    // Commits straight to the store without going through the client. Call it before StartClient,
    // so that the copy is there when the record loads. A failed assertion leaves only this helper,
    // and the calling test goes on.
    void PutCloud(const std::string& text, int64_t playedMs = 1000) {
        StoredVersion v;
        ASSERT_TRUE(Store().Commit("saves.dat", 0, playedMs, "before", engine::crypto::AsBytes(text), v).ok());
    }
    static std::string LocalCopy() { return engine::Prefs::GetString(kLocalKey); }
    // Saves and steps until the chain has ended (its last log line).
    void SaveAndWait(test::LogCapture& log) {
        DataInterface::Save();
        // Save returns before the cloud has answered, so frames must pass until one of the four
        // closing lines appears. The log must not already hold such a line from an earlier save,
        // or the wait would end at once.
        StepUntil([&] {
            for (const char* end : {"Salvato sul cloud", "Errore salvataggio cloud, local save",
                                    "Errore apertura salvataggio cloud, local save", "Non autenticato, local save"})
                if (log.Count(end)) return true;
            return false;
        });
    }
};

// Loading alone writes nothing: both copies are still empty after the boot, and only the save
// creates them.
TEST_F(CloudSaveTest, NoCloudSaveAndNoLocalCopyGiveTheEmptyRecordAndTheFirstSaveCreatesBoth) {
    StartClient(UserKind::SignedIn);
    SaveData* data = BootData();
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, SaveData::Empty());
    EXPECT_EQ(CloudText(), "");
    EXPECT_EQ(LocalCopy(), "");

    // BootData gives the live record, so a change made through this pointer is what the next Save
    // stores.
    data->LastLevel = 4;
    test::LogCapture log;
    SaveAndWait(log);
    EXPECT_EQ(log.Count("Salvato sul cloud"), 1);
    EXPECT_EQ(CloudText(), Text(*data));
    EXPECT_EQ(LocalCopy(), CloudText());
    StoredSavedGame game;
    ASSERT_TRUE(Store().ReadSavedGame("saves.dat", game).ok());
    // rfind with position 0 can only match at the start, so this checks the prefix and leaves the
    // rest of the description open.
    EXPECT_EQ(game.versions.back().description.rfind("Saved game at ", 0), 0u) << game.versions.back().description;

    // The local copy reached the disk at once: a start without the service finds it.
    Restart();
    SaveData* again = BootData();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->LastLevel, 4);
}

TEST_F(CloudSaveTest, CloudCopyBeatsADifferentLocalCopy) {
    engine::Prefs::SetString(kLocalKey, Text(Record(1)));
    PutCloud(Text(Record(5)));
    StartClient(UserKind::SignedIn);
    SaveData* data = BootData();
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, Record(5));
}

// Each trouble is brought about at one of three points: in the stored data, in the kind of user,
// or as a fault of the service. A new value needs its own branch in the test, otherwise the case
// runs with a healthy cloud and loads Record(6).
enum class Trouble { OpenFails, ReadFails, SignInRefused, NoLocalUser, DamagedIndex, CloudTextUnreadable };

struct FallBackCase {
    const char* name;
    Trouble trouble;
    const char* line;  // a line the start writes, or null
};

class CloudFallBackTest : public CloudSaveTest, public ::testing::WithParamInterface<FallBackCase> {};

// The local copy is Record(2) and a readable cloud copy would be Record(6), so the loaded record
// shows which one was used.
TEST_P(CloudFallBackTest, LocalCopyLoadsWhenTheCloudCopyCannotBeHad) {
    const FallBackCase& c = GetParam();
    engine::Prefs::SetString(kLocalKey, Text(Record(2)));
    PutCloud(c.trouble == Trouble::CloudTextUnreadable ? "not a stored record" : Text(Record(6)));
    // Overwrites the index after PutCloud has created the game, with JSON cut off inside a string
    // so that it cannot parse. The temporary stream closes at the end of the statement, so the
    // damage is on disk before the client starts.
    if (c.trouble == Trouble::DamagedIndex) std::ofstream(ServiceDir() + "/savedgames/saves.dat/index.json") << "{\"name\": \"sa";
    StartClient(c.trouble == Trouble::SignInRefused ? UserKind::Guest
                : c.trouble == Trouble::NoLocalUser ? UserKind::NoLocalUser
                                                    : UserKind::SignedIn);
    // Faults are set between starting the client and booting, because the boot is what opens and
    // reads the saved game.
    if (c.trouble == Trouble::OpenFails) Services().SetFault(ServiceOperation::Open, FaultKind::Fail);
    if (c.trouble == Trouble::ReadFails) Services().SetFault(ServiceOperation::Read, FaultKind::Fail);
    test::LogCapture log;
    SaveData* data = BootData();
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, Record(2));
    if (c.line) {
        EXPECT_GE(log.Count(c.line), 1) << c.line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, CloudFallBackTest,
    ::testing::Values(FallBackCase{"OpenFails", Trouble::OpenFails, nullptr}, FallBackCase{"ReadFails", Trouble::ReadFails, nullptr},
                      FallBackCase{"SignInRefused", Trouble::SignInRefused, nullptr},
                      FallBackCase{"NoLocalUser", Trouble::NoLocalUser, "Saved game non esiste"},
                      FallBackCase{"DamagedIndex", Trouble::DamagedIndex, nullptr},
                      FallBackCase{"CloudTextUnreadable", Trouble::CloudTextUnreadable,
                                   "The cloud saved game does not load; the local copy is used instead"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fault is the pair of op and kind. The Guest and NoLocalUser cases pass FaultKind::None, so
// there the user alone makes the save fail.
struct SaveFailureCase {
    const char* name;
    UserKind user;
    ServiceOperation op;
    FaultKind kind;
    const char* line;
};

class SaveFailureTest : public CloudSaveTest, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(SaveFailureTest, FailedCloudSaveWritesTheLocalCopyWithItsMessage) {
    const SaveFailureCase& c = GetParam();
    PutCloud(Text(Record(1)));
    StartClient(c.user);
    SaveData* data = BootData();
    ASSERT_TRUE(data);
    // Set only after the boot, so the load is undisturbed and the fault meets the save.
    Services().SetFault(c.op, c.kind);
    data->LastLevel = 3;
    test::LogCapture log;
    SaveAndWait(log);
    EXPECT_EQ(log.Count(c.line), 1);
    EXPECT_EQ(log.Count("Salvato sul cloud"), 0);
    // Compared with the live record and not with Record(3): only LastLevel was changed, so a
    // record loaded from the cloud still holds the item "quadro 1".
    EXPECT_EQ(LocalCopy(), Text(*data));
    EXPECT_EQ(CloudText(), Text(Record(1)));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailureTest,
    ::testing::Values(SaveFailureCase{"OpenFails", UserKind::SignedIn, ServiceOperation::Open, FaultKind::Fail,
                                      "Errore apertura salvataggio cloud, local save"},
                      SaveFailureCase{"OpenTimesOut", UserKind::SignedIn, ServiceOperation::Open, FaultKind::Timeout,
                                      "Errore apertura salvataggio cloud, local save"},
                      SaveFailureCase{"CommitFails", UserKind::SignedIn, ServiceOperation::Commit, FaultKind::Fail,
                                      "Errore salvataggio cloud, local save"},
                      SaveFailureCase{"Guest", UserKind::Guest, ServiceOperation::Open, FaultKind::None,
                                      "Errore apertura salvataggio cloud, local save"},
                      SaveFailureCase{"NoLocalUser", UserKind::NoLocalUser, ServiceOperation::Open, FaultKind::None,
                                      "Non autenticato, local save"}),
    [](const auto& info) { return std::string(info.param.name); });

// The unreadable text counts as no record, so the game starts empty. The save then takes over the
// key, and the old text must survive under a second one.
TEST_F(CloudSaveTest, AnUnreadableLocalCopyIsKeptAsideBeforeTheFirstSaveReplacesIt) {
    engine::Prefs::SetString(kLocalKey, "not a stored record");
    StartClient(UserKind::SignedIn);
    SaveData* data = BootData();
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, SaveData::Empty());
    test::LogCapture log;
    SaveAndWait(log);
    EXPECT_EQ(LocalCopy(), Text(*data));
    EXPECT_EQ(engine::Prefs::GetString("saves.dat.unreadable"), "not a stored record");
}

TEST_F(CloudSaveTest, ARecordThatCannotBeStoredReplacesNeitherCopy) {
    engine::Prefs::SetString(kLocalKey, Text(Record(2)));
    PutCloud(Text(Record(2)));
    StartClient(UserKind::SignedIn);
    SaveData* data = BootData();
    ASSERT_TRUE(data);
    // JSON has no way to write infinity, so this record cannot be encoded.
    data->Sensitivity = std::numeric_limits<float>::infinity();
    DataInterface::Save();
    // A fixed run of frames gives a commit time to show up, since the test expects none and has no
    // closing line to wait for.
    Step(1.0 / 60, 10);
    EXPECT_EQ(Services().requestCount(ServiceOperation::Commit), 0);
    EXPECT_EQ(CloudText(), Text(Record(2)));
    EXPECT_EQ(LocalCopy(), Text(Record(2)));
}

TEST_F(CloudSaveTest, TwoSavesInQuickSuccessionKeepTheLastAnsweredLocallyAndTheLongestPlayedInTheCloud) {
    StartClient(UserKind::SignedIn);
    SaveData* data = BootData();
    ASSERT_TRUE(data);
    test::LogCapture log;
    auto committed = [&] { return log.Count("Salvato sul cloud"); };

    // The first save's commit (sent from its open's answer, at the latency then in force) is slow...
    data->LastLevel = 1;
    DataInterface::Save();
    Services().SetLatency(Latency::Frames(20));
    Step();
    // Makes sure the slow commit is already on its way before the latency drops; otherwise it
    // would go out fast and the order of the two commits would be lost.
    ASSERT_EQ(Services().requestCount(ServiceOperation::Commit), 1);
    // ...so the second save opens the same version and commits first, with the longer played time.
    Services().SetLatency(Latency::Frames(1));
    data->LastLevel = 2;
    const std::string second = Text(*data);
    DataInterface::Save();
    ASSERT_TRUE(StepUntil([&] { return committed() == 1; }));
    // The second save has been answered and the first has not, so the local copy holds level 2.
    EXPECT_EQ(LocalCopy(), second);
    ASSERT_TRUE(StepUntil([&] { return committed() == 2; }));

    StoredSavedGame game;
    ASSERT_TRUE(Store().ReadSavedGame("saves.dat", game).ok());
    ASSERT_EQ(game.heads.size(), 2u);  // the two commits conflict
    // The version written last comes from the first save, whose slow commit arrived after the
    // second one.
    const StoredVersion& last = game.versions.back();
    const StoredVersion* kept = ServiceStore::Winner(game, ConflictStrategy::LongestPlaytime);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->version, last.version);
    EXPECT_GT(kept->playedTimeMs, last.playedTimeMs);
    EXPECT_EQ(CloudText(), second);
    EXPECT_EQ(LocalCopy(), Text(*data));  // written after the last answer, with the record as it is then

    Restart();
    StartClient(UserKind::SignedIn);
    SaveData* again = BootData();
    ASSERT_TRUE(again);
    // Level 2 comes back although the other head was committed later, because the played time
    // decides and not the order of arrival.
    EXPECT_EQ(again->LastLevel, 2);
}

TEST_F(CloudSaveTest, CloudCopyIsTheStoredTextAndNothingTheServiceKeepsOrLogsShowsTheCipherSettings) {
    // Capturing starts before the client does, so the lines of the sign-in and the load are
    // checked too.
    test::LogCapture log;
    StartClient(UserKind::SignedIn);
    SaveData* data = BootData();
    ASSERT_TRUE(data);
    *data = Record(3);
    SaveAndWait(log);
    ASSERT_EQ(log.Count("Salvato sul cloud"), 1);
    // The same enciphered text the file back-end writes as "saves.dat".
    EXPECT_EQ(CloudText(), Text(Record(3)));
    EXPECT_EQ(DataInterface::DecodeSaveText(CloudText(), true).data, Record(3));
    // Writes the preferences out, so the local copy is among the files searched below.
    engine::Prefs::Save();

    const std::string password = build::kSavePassword, iv = build::kSaveIv;
    for (auto& entry : fs::recursive_directory_iterator(dataDir_)) {
        if (!entry.is_regular_file()) continue;
        const std::string content = engine::ReadWholeFile(entry.path().string()).contents;
        EXPECT_EQ(content.find(password), std::string::npos) << entry.path();
        EXPECT_EQ(content.find(iv), std::string::npos) << entry.path();
        // The quoted field name is how the record would look as plain JSON, so finding it means a
        // file was written without enciphering.
        EXPECT_EQ(content.find("\"LastLevel\""), std::string::npos) << entry.path() << " holds the record in the clear";
    }
    for (auto& line : log.lines) {
        EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(iv), std::string::npos) << line.text;
        // Even the enciphered text must stay out of the log.
        EXPECT_EQ(line.text.find(CloudText()), std::string::npos) << line.text;
    }
}

}  // namespace
