// The stand-in's directory: damaged files answer as failures and are kept, names stay inside the
// directory, reset removes only what the stand-in keeps, and the flags' values parse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/crypto.h"
#include "engine/storage/file_io.h"
#include "tests/engine/services/stand_in_fixture.h"

namespace fs = std::filesystem;
using namespace services_test;

namespace {

std::string Read(const std::string& path) { return engine::ReadWholeFile(path).contents; }
// Replaces the whole file. The temporary stream closes at the end of the statement, so a Read that
// follows sees all the text.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
// Keeps the first half, rounded down: 11 bytes become 5.
std::string Truncated(const std::string& path) { return Read(path).substr(0, Read(path).size() / 2); }

// Truncate cuts real content short, Garbage is not JSON at all, and WrongShape parses as JSON but
// is a list.
enum class Damage { Truncate, Garbage, WrongShape };

// The operation is the request that must fail; requests the test makes before it must still
// succeed.
struct DamageCase {
    const char* name;
    const char* file;  // relative to the service directory
    Damage damage;
    ServiceOperation op;
};

class DamagedStoreTest : public StandInTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, DamagedFileIsReportedAsTheMatchingFailureAndKept) {
    const DamageCase& c = GetParam();
    {
        // This reference belongs to the engine that is replaced below, so the block ends its life
        // before that happens.
        GameServiceClient& client = SignedIn();
        Save(client, "stored text", 1000);
        client.ReportProgress("id", 100, nullptr);
        Step();
    }
    const std::string path = ServiceDir() + "/" + c.file;
    ASSERT_TRUE(fs::exists(path)) << path;
    switch (c.damage) {
        case Damage::Truncate: Put(path, Truncated(path)); break;
        case Damage::Garbage: Put(path, "\x01\x02 not json"); break;
        case Damage::WrongShape: Put(path, "[1, 2, 3]"); break;
    }
    const std::string damaged = Read(path);

    // A fresh run: a new engine and client on the same directory.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{GW_TEST_ASSETS_DIR, "", dataDir_, true});
    // The fixture's module_ still refers to the old engine's module, so the new one is fetched and
    // given the directory and latency again.
    ServicesModule& module = ServicesModule::Of(*engine_);
    module.settings().directory = ServiceDir();
    module.SetLatency(Latency::Frames(1));
    GameServices::InitializeInstance(ClientConfiguration::Builder().EnableSavedGames().Build());
    GameServices::Activate();
    GameServiceClient& client = *GameServices::Instance();
    // The SignedIn helper expects Success, but the damaged account cases need InternalError, so
    // the request is made by hand.
    Answer<SignInStatus> signIn;
    client.Authenticate(SignInPrompt::Once, signIn.Take());
    Step();
    if (c.op == ServiceOperation::SignIn) {
        EXPECT_EQ(signIn.Get(), SignInStatus::InternalError);
    } else {
        ASSERT_EQ(signIn.Get(), SignInStatus::Success);
        // Counts InternalError answers, so each branch can demand that every one of its requests
        // failed.
        int failures = 0;
        auto failed = [&](RequestStatus s) { failures += s == RequestStatus::InternalError; };
        if (c.op == ServiceOperation::LoadAchievements) {
            client.LoadAchievements([&](RequestStatus s, auto list) {
                failed(s);
                EXPECT_TRUE(list.empty());
            });
            // Progress cannot be recorded over the damaged file either, which makes the second of
            // the two failures.
            client.ReportProgress("other", 100, [&](bool ok) { failures += !ok; });
            Step();
            EXPECT_EQ(failures, 2);
        } else {
            Answer<RequestStatus, SavedGameMetadata> opened;
            // With a damaged index this request itself must fail. With only v1.bin damaged it must
            // succeed, and the failure comes from reading the data.
            Open(client, opened.Take());
            Step();
            if (c.op == ServiceOperation::Open) {
                failed(opened.Get<0>());
                // A commit cannot write over the damaged index either.
                SavedGameMetadata stale;
                // The failed open gives no usable metadata, so it is filled in by hand and marked
                // as open for the commit.
                stale.name = "saves.dat";
                stale.isOpen = true;
                client.CommitUpdate(stale, {}, {'x'}, [&](RequestStatus s, auto) { failed(s); });
                Step();
                EXPECT_EQ(failures, 2);
            } else {
                ASSERT_EQ(opened.Get<0>(), RequestStatus::Success);
                client.ReadBinaryData(opened.Get<1>(), [&](RequestStatus s, auto bytes) {
                    failed(s);
                    EXPECT_TRUE(bytes.empty());
                });
                Step();
                EXPECT_EQ(failures, 1);
            }
        }
    }
    // Compared after all requests, including those that tried to write, so a store that repaired
    // or replaced the file would fail here.
    EXPECT_EQ(Read(path), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(DamageCase{"TruncatedAccount", "account.json", Damage::Truncate, ServiceOperation::SignIn},
                      DamageCase{"AccountOfAnotherShape", "account.json", Damage::WrongShape, ServiceOperation::SignIn},
                      DamageCase{"TruncatedAchievements", "achievements.json", Damage::Truncate, ServiceOperation::LoadAchievements},
                      DamageCase{"UnparsableIndex", "savedgames/saves.dat/index.json", Damage::Garbage, ServiceOperation::Open},
                      DamageCase{"TruncatedIndex", "savedgames/saves.dat/index.json", Damage::Truncate, ServiceOperation::Open},
                      DamageCase{"TruncatedVersionData", "savedgames/saves.dat/v1.bin", Damage::Truncate, ServiceOperation::Read}),
    [](const auto& info) { return std::string(info.param.name); });

// Encoded names hold no slash and do not start with a dot, so "../outside" cannot climb out and
// ".hidden" does not become a hidden entry. Decoding must give back the exact name, and an
// ordinary name such as "saves.dat" stays unchanged.
TEST_F(StandInTest, SavedGameNamesStayInsideTheDirectory) {
    ServiceStore store(ServiceDir());
    for (std::string name : {"../outside", "..", "a/b", ".hidden", "saves.dat"}) {
        const std::string encoded = ServiceStore::EncodeName(name);
        EXPECT_EQ(encoded.find('/'), std::string::npos) << name;
        EXPECT_NE(encoded.front(), '.') << name;
        EXPECT_EQ(ServiceStore::DecodeName(encoded), name);
        StoredVersion v;
        ASSERT_TRUE(store.Commit(name, 0, 1, "", engine::crypto::AsBytes("x"), v).ok()) << name;
    }
    EXPECT_EQ(ServiceStore::EncodeName("saves.dat"), "saves.dat");
    EXPECT_FALSE(fs::exists(dataDir_ + "/outside"));
    // Names come back decoded and in byte order: the dot sorts before letters, and ".." before the
    // longer "../outside".
    EXPECT_EQ(store.SavedGameNames(), (std::vector<std::string>{"..", "../outside", ".hidden", "a/b", "saves.dat"}));
}

TEST_F(StandInTest, ResetRemovesOnlyWhatTheStandInKeeps) {
    GameServiceClient& client = SignedIn();
    Save(client, "text", 1);
    client.ReportProgress("id", 100, nullptr);
    Step();
    Put(ServiceDir() + "/notes.txt", "mine");
    ASSERT_TRUE(ServiceStore(ServiceDir()).Reset().ok());
    EXPECT_EQ(Read(ServiceDir() + "/notes.txt"), "mine");
    // One entry left means that only notes.txt remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(ServiceDir()), fs::directory_iterator()), 1);
    fs::remove(ServiceDir() + "/notes.txt");
    ASSERT_TRUE(ServiceStore(ServiceDir()).Reset().ok());
    EXPECT_FALSE(fs::exists(ServiceDir()));
}

// ---- The flags' values

struct ParseCase {
    const char* text;
    // When false, the two numbers below are not compared.
    bool valid;
    int frames;
    double seconds;
};

class LatencyParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LatencyParseTest, Parses) {
    auto got = ParseLatency(GetParam().text);
    ASSERT_EQ(got.has_value(), GetParam().valid) << GetParam().text;
    // Refused texts end here, since there is no value to look into.
    if (!got) return;
    EXPECT_EQ(got->frames, GetParam().frames);
    EXPECT_DOUBLE_EQ(got->seconds, GetParam().seconds);
}

// A bare number or one ending in "f" counts whole frames, so "1.5" is refused. With "s" it counts
// seconds and may have a fraction: "0.5s" gives 0 frames and 0.5 seconds. Negative amounts and a
// suffix without a number are refused.
INSTANTIATE_TEST_SUITE_P(Texts, LatencyParseTest,
                         ::testing::Values(ParseCase{"3", true, 3, 0}, ParseCase{"0", true, 0, 0}, ParseCase{"4f", true, 4, 0},
                                           ParseCase{"0.5s", true, 0, 0.5}, ParseCase{"2s", true, 0, 2}, ParseCase{"", false, 0, 0},
                                           ParseCase{"-1", false, 0, 0}, ParseCase{"1.5", false, 0, 0}, ParseCase{"s", false, 0, 0},
                                           ParseCase{"-2s", false, 0, 0}, ParseCase{"3x", false, 0, 0}));

TEST(FaultParse, NamesEveryOperationAndKindAndRefusesOthers) {
    EXPECT_EQ(ParseFault("signin=refuse"), (std::pair{ServiceOperation::SignIn, FaultKind::Refuse}));
    EXPECT_EQ(ParseFault("commit=never"), (std::pair{ServiceOperation::Commit, FaultKind::Never}));
    // Builds the text from the names the code itself prints and parses it back, for all 30 pairs
    // of six operations and five kinds.
    for (ServiceOperation op : {ServiceOperation::SignIn, ServiceOperation::LoadAchievements, ServiceOperation::ReportProgress,
                                ServiceOperation::Open, ServiceOperation::Read, ServiceOperation::Commit})
        for (FaultKind kind : {FaultKind::None, FaultKind::Refuse, FaultKind::Fail, FaultKind::Timeout, FaultKind::Never})
            EXPECT_EQ(ParseFault(std::string(OperationName(op)) + "=" + FaultName(kind)), (std::pair{op, kind}));
    // Both sides must be present and known, and spaces around the equals sign are not skipped.
    for (const char* bad : {"signin", "signin=", "=fail", "login=fail", "open=crash", "open = fail"})
        EXPECT_FALSE(ParseFault(bad).has_value()) << bad;
}

}  // namespace
