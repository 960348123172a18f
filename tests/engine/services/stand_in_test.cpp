// The game-service stand-in through its client: when answers arrive, what faults do, sign-in, saved games
// and achievements, and two clients sharing one service directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/services/service_store.h"
#include "tests/engine/services/stand_in_fixture.h"

namespace fs = std::filesystem;
using namespace services_test;

namespace {

// ---- When answers arrive

struct LatencyCase {
    // The suite's name generator turns this into the last part of the test's name, so it has to be
    // unique in its list and hold only characters gtest accepts there.
    const char* name;
    Latency latency;
    // Seconds each Step advances. It decides the frame count for a latency given in seconds; a
    // latency given in frames is counted in steps.
    double dt;
    int frames;  // the answer arrives in this many frames after the request
};

class LatencyTest : public StandInTest, public ::testing::WithParamInterface<LatencyCase> {};

TEST_P(LatencyTest, AnswerArrivesAfterTheLatencyAndNeverInTheAskingFrame) {
    const LatencyCase& c = GetParam();
    // Set before the request, because a request keeps the latency in force when it was sent. The
    // ordering test below relies on the same rule.
    module_.SetLatency(c.latency);
    GameServiceClient& client = Client();
    Answer<SignInStatus> answer;
    client.Authenticate(SignInPrompt::Once, answer.Take());
    // Even with a latency of zero the callback must not run inside Authenticate itself, so a
    // caller can finish its own setup before the answer comes.
    EXPECT_EQ(answer.calls, 0);
    int frames = 0;
    // The cap of 100 frames turns an answer that never comes into a failed comparison instead of
    // an endless loop.
    while (answer.calls == 0 && frames < 100) {
        Step(c.dt);
        ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(answer.calls, 1);
}

// With 0.25 seconds at 0.1 a frame, two frames reach only 0.2 and the third passes the mark, hence
// 3. Zero frames and 0.001 seconds both give 1, since the frame after the request is the earliest
// an answer can come.
INSTANTIATE_TEST_SUITE_P(Settings, LatencyTest,
                         ::testing::Values(LatencyCase{"OneFrame", Latency::Frames(1), 1.0 / 60, 1},
                                           LatencyCase{"ZeroFramesIsTheNextFrame", Latency::Frames(0), 1.0 / 60, 1},
                                           LatencyCase{"FiveFrames", Latency::Frames(5), 1.0 / 60, 5},
                                           LatencyCase{"SecondsOfRealTime", Latency::Seconds(0.25), 0.1, 3},
                                           LatencyCase{"SecondsShorterThanAFrame", Latency::Seconds(0.001), 0.1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Steps are counted from the two requests: "fast" is due at step 1 and "slow" at step 3. "nested"
// is sent during step 1 with a latency of one frame, so it is due at step 2 and overtakes "slow",
// which was sent before it.
TEST_F(StandInTest, AnswersComeInRequestOrderAndRequestsSentFromAnAnswerWaitForALaterFrame) {
    GameServiceClient& client = SignedIn();
    module_.SetLatency(Latency::Frames(3));
    std::vector<std::string> order;
    client.ReportProgress("slow", 100, [&](bool) { order.push_back("slow"); });
    // Only requests sent from here on are affected; "slow" keeps its three frames.
    module_.SetLatency(Latency::Frames(1));
    client.ReportProgress("fast", 100, [&](bool) {
        order.push_back("fast");
        // Sends a request while answers are being handed out. It must neither be answered in the
        // same step nor disturb the answers still waiting.
        client.ReportProgress("nested", 100, [&](bool) { order.push_back("nested"); });
    });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"fast"}));
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "nested"}));
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "nested", "slow"}));
}

// ---- Faults

struct FaultCase {
    const char* name;
    ServiceOperation op;
    FaultKind kind;
    // Both status enums are stored as int so that one table can serve every operation; op tells
    // which enum the number belongs to.
    int expected;  // the SignInStatus or RequestStatus answered; -1 for no answer
};

class FaultTest : public StandInTest, public ::testing::WithParamInterface<FaultCase> {};

// One body serves all operations: bring the client to the state the operation needs, set the
// fault, send one request, then compare the number of calls and the status with the table.
TEST_P(FaultTest, RequestAnswersWithTheFaultsStatus) {
    const FaultCase& c = GetParam();
    // Sign-in is tested on a client that has not signed in yet. The others need a signed-in
    // player, or they would be answered with AuthenticationError whatever the fault. SignedIn also
    // has to finish before the fault is set.
    GameServiceClient& client = c.op == ServiceOperation::SignIn ? Client() : SignedIn();
    module_.SetFault(c.op, c.kind);
    // Starting at -1 means that a request never answered matches the table's value for no answer.
    int got = -1, calls = 0;
    SavedGameMetadata opened;
    // Reading and committing need the metadata of an open saved game, so one is opened normally
    // first and the fault is put back once the metadata is in hand.
    if (c.op == ServiceOperation::Read || c.op == ServiceOperation::Commit) {
        module_.SetFault(c.op, FaultKind::None);
        Answer<RequestStatus, SavedGameMetadata> a;
        Open(client, a.Take());
        StepUntil([&] { return a.calls > 0; });
        // Kept outside the block because the Answer holding it ends with the block, while the
        // request below still needs the metadata.
        opened = a.Get<1>();
        module_.SetFault(c.op, c.kind);
    }
    auto status = [&](RequestStatus s) { got = int(s), ++calls; };
    switch (c.op) {
        case ServiceOperation::SignIn: client.Authenticate(SignInPrompt::Once, [&](SignInStatus s) { got = int(s), ++calls; }); break;
        case ServiceOperation::LoadAchievements: client.LoadAchievements([&](RequestStatus s, auto) { status(s); }); break;
        case ServiceOperation::ReportProgress:
            // This callback gives only a bool, so false is recorded as InternalError to fit the
            // table. A ReportProgress case can therefore expect only Success, InternalError or -1.
            client.ReportProgress("x", 100, [&](bool ok) { got = ok ? int(RequestStatus::Success) : int(RequestStatus::InternalError), ++calls; });
            break;
        case ServiceOperation::Open:
            Open(client, [&](RequestStatus s, auto) { status(s); });
            break;
        case ServiceOperation::Read: client.ReadBinaryData(opened, [&](RequestStatus s, auto) { status(s); }); break;
        case ServiceOperation::Commit: client.CommitUpdate(opened, {}, {1, 2}, [&](RequestStatus s, auto) { status(s); }); break;
    }
    // Thirty frames, half a second in all, leave time for a late or a second answer to show up,
    // and for the Never cases to prove that none does.
    Step(1.0 / 60, 30);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(calls, c.expected < 0 ? 0 : 1);
    // Holds for the Never cases too: a request that will not be answered must not stay in the
    // queue.
    EXPECT_EQ(module_.pendingAnswers(), 0u);
    if (c.kind != FaultKind::None && c.op != ServiceOperation::SignIn) {
        // A refused request changed nothing.
        ServiceStore store(ServiceDir());
        StoredSavedGame game;
        // In the Read and Commit cases the open before the fault succeeded, so NotFound also shows
        // that opening alone stores no saved game.
        EXPECT_EQ(store.ReadSavedGame("saves.dat", game).status, StoreStatus::NotFound);
        std::vector<StoredAchievement> achievements;
        // A report of 100 percent for "x" would be listed here if the fault had let it through.
        store.ReadAchievements(achievements);
        EXPECT_TRUE(achievements.empty());
    }
}

// The same fault reads differently by operation: Refuse is Canceled for sign-in but
// AuthenticationError for achievements, and Timeout is NetworkError for sign-in but TimeoutError
// for an open.
INSTANTIATE_TEST_SUITE_P(
    Operations, FaultTest,
    ::testing::Values(FaultCase{"SignInRefused", ServiceOperation::SignIn, FaultKind::Refuse, int(SignInStatus::Canceled)},
                      FaultCase{"SignInFails", ServiceOperation::SignIn, FaultKind::Fail, int(SignInStatus::InternalError)},
                      FaultCase{"SignInTimesOut", ServiceOperation::SignIn, FaultKind::Timeout, int(SignInStatus::NetworkError)},
                      FaultCase{"SignInNeverAnswers", ServiceOperation::SignIn, FaultKind::Never, -1},
                      FaultCase{"AchievementsRefused", ServiceOperation::LoadAchievements, FaultKind::Refuse, int(RequestStatus::AuthenticationError)},
                      FaultCase{"ReportFails", ServiceOperation::ReportProgress, FaultKind::Fail, int(RequestStatus::InternalError)},
                      FaultCase{"ReportNeverAnswers", ServiceOperation::ReportProgress, FaultKind::Never, -1},
                      FaultCase{"OpenFails", ServiceOperation::Open, FaultKind::Fail, int(RequestStatus::InternalError)},
                      FaultCase{"OpenTimesOut", ServiceOperation::Open, FaultKind::Timeout, int(RequestStatus::TimeoutError)},
                      FaultCase{"ReadFails", ServiceOperation::Read, FaultKind::Fail, int(RequestStatus::InternalError)},
                      FaultCase{"CommitFails", ServiceOperation::Commit, FaultKind::Fail, int(RequestStatus::InternalError)},
                      FaultCase{"CommitNeverAnswers", ServiceOperation::Commit, FaultKind::Never, -1},
                      FaultCase{"NoneAnswersNormally", ServiceOperation::Open, FaultKind::None, int(RequestStatus::Success)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Sign-in and the local user

TEST_F(StandInTest, LocalUserAppearsOnActivationAndSignInNamesThePlayer) {
    // Goes through the public entry points in the order a game uses them: the instance exists
    // after InitializeInstance, but it has no local user until Activate.
    GameServices::InitializeInstance({});
    GameServiceClient* client = GameServices::Instance();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->localUser(), nullptr);
    GameServices::Activate();
    ASSERT_NE(client->localUser(), nullptr);
    // The user object appears before anybody has signed in, so callers must check authenticated
    // and not just the pointer.
    EXPECT_FALSE(client->localUser()->authenticated);

    // Without a prompt nobody has signed in on this service yet.
    Answer<SignInStatus> silent, prompted;
    client->Authenticate(SignInPrompt::Never, silent.Take());
    StepUntil([&] { return silent.calls > 0; });
    EXPECT_EQ(silent.Get(), SignInStatus::SignInRequired);
    // A silent attempt that fails must not create the account, or the next silent attempt would
    // succeed without the player ever being asked.
    EXPECT_FALSE(fs::exists(ServiceDir() + "/account.json"));

    client->Authenticate(SignInPrompt::Once, prompted.Take());
    StepUntil([&] { return prompted.calls > 0; });
    EXPECT_EQ(prompted.Get(), SignInStatus::Success);
    EXPECT_TRUE(client->localUser()->authenticated);
    EXPECT_EQ(client->localUser()->userName, ServiceStore::kDefaultPlayerName);
    // This file outlives the client. A later sign-in with SignInPrompt::Never can succeed on the
    // same directory because of it, as the two-client test below does.
    EXPECT_TRUE(fs::exists(ServiceDir() + "/account.json"));
}

TEST_F(StandInTest, RequestsOfAPlayerNotSignedInAreRefusedAsNotAuthenticated) {
    GameServiceClient& client = Client();
    Answer<RequestStatus, SavedGameMetadata> opened;
    Answer<RequestStatus, std::vector<AchievementState>> loaded;
    Answer<bool> reported;
    Open(client, opened.Take());
    client.LoadAchievements(loaded.Take());
    client.ReportProgress("x", 100, reported.Take());
    // All three requests were sent in the same frame, and one step brings all three answers.
    Step();
    EXPECT_EQ(opened.Get<0>(), RequestStatus::AuthenticationError);
    EXPECT_EQ(loaded.Get<0>(), RequestStatus::AuthenticationError);
    EXPECT_FALSE(reported.Get());
    // The refusal comes before anything touches the disk: not even the service directory is made.
    EXPECT_FALSE(fs::exists(ServiceDir()));
}

// ---- Saved games and achievements

TEST_F(StandInTest, SavedGameOpensEmptyThenKeepsEachCommitAsAVersion) {
    GameServiceClient& client = SignedIn();
    auto [empty, fresh] = Load(client);
    EXPECT_EQ(empty, "");
    // Version 0 stands for a saved game with no commit yet; the first commit below becomes version
    // 1.
    EXPECT_EQ(fresh.version, 0u);
    EXPECT_TRUE(fresh.isOpen);

    // A stray data file left by a commit killed before its index was written is simply replaced.
    fs::create_directories(ServiceDir() + "/savedgames/saves.dat");
    // The stray file has the very name the first commit will use for its data, so that commit has
    // to overwrite it rather than fail or read "half" back.
    std::ofstream(ServiceDir() + "/savedgames/saves.dat/v1.bin") << "half";

    SavedGameMetadata first = Save(client, "first", 1000);
    EXPECT_EQ(first.version, 1u);
    EXPECT_FALSE(first.isOpen);
    auto [text, opened] = Load(client);
    EXPECT_EQ(text, "first");
    EXPECT_EQ(opened.totalTimePlayed, std::chrono::milliseconds(1000));
    EXPECT_EQ(opened.description, "test");

    // A commit closes the saved game: its metadata cannot be committed or read again.
    Answer<RequestStatus, SavedGameMetadata> again;
    Answer<RequestStatus, std::vector<uint8_t>> read;
    client.CommitUpdate(first, {}, {1}, again.Take());
    client.ReadBinaryData(first, read.Take());
    Step();
    EXPECT_EQ(again.Get<0>(), RequestStatus::BadInputError);
    EXPECT_EQ(read.Get<0>(), RequestStatus::BadInputError);

    // Old versions go, the newest stay.
    for (int i = 2; i <= 12; ++i) Save(client, "v" + std::to_string(i), 1000 * i);
    StoredSavedGame game;
    ASSERT_TRUE(ServiceStore(ServiceDir()).ReadSavedGame("saves.dat", game).ok());
    EXPECT_EQ(game.heads, (std::vector<uint64_t>{12}));
    // The expected count follows the constant, but twelve commits push version 1 out only while
    // kKeptVersions is at most 10. Raising it further needs more commits in the loop above.
    EXPECT_EQ(game.versions.size(), ServiceStore::kKeptVersions + 1);
    EXPECT_FALSE(fs::exists(ServiceDir() + "/savedgames/saves.dat/v1.bin"));
    EXPECT_EQ(Load(client).first, "v12");
}

TEST_F(StandInTest, SavedGamesNeedTheConfigurationToEnableThem) {
    // The default configuration lacks EnableSavedGames; the client is otherwise activated and
    // signed in as usual, so the missing setting is what the open runs into.
    GameServices::InitializeInstance({});
    GameServices::Activate();
    GameServiceClient& client = *GameServices::Instance();
    // A null callback is allowed: the request is carried out and its answer goes nowhere.
    client.Authenticate(SignInPrompt::Once, nullptr);
    Step();
    Answer<RequestStatus, SavedGameMetadata> opened;
    Open(client, opened.Take());
    Step();
    // Only the absence of Success is required; which error is given stays open.
    EXPECT_NE(opened.Get<0>(), RequestStatus::Success);
}

TEST_F(StandInTest, ReportedProgressIsListedAndNeverLowered) {
    GameServiceClient& client = SignedIn();
    client.ReportProgress("half", 50, nullptr);
    client.ReportProgress("done", 100, nullptr);
    // Sent after the 100 for the same achievement, in the same frame. The list must still show 100
    // and completed, so the lower value is dropped rather than stored last.
    client.ReportProgress("done", 20, nullptr);
    Answer<bool> empty;
    client.ReportProgress("", 100, empty.Take());
    Step();
    EXPECT_FALSE(empty.Get());
    Answer<RequestStatus, std::vector<AchievementState>> loaded;
    client.LoadAchievements(loaded.Take());
    Step();
    ASSERT_EQ(loaded.Get<0>(), RequestStatus::Success);
    // Keyed by id, so the order of the list does not matter, while an entry made by the empty id
    // would show up as an extra one and fail the comparison.
    std::map<std::string, std::pair<double, bool>> got;
    for (auto& a : loaded.Get<1>()) got[a.id] = {a.percentCompleted, a.completed};
    EXPECT_EQ(got, (std::map<std::string, std::pair<double, bool>>{{"done", {100, true}}, {"half", {50, false}}}));
}

// ---- Two clients sharing one directory (two processes see nothing of each other but the directory)

TEST_F(StandInTest, ConflictingCommitsFromTwoClientsSettleOnTheLongestPlayedTime) {
    GameServiceClient& here = SignedIn();
    // Built from the fixture module's settings, so both modules use the same service directory
    // while each has its own client and its own queue of answers.
    ServicesModule otherModule(module_.settings());
    otherModule.CreateClient(ClientConfiguration::Builder().EnableSavedGames().Build());
    GameServiceClient& there = *otherModule.client();
    there.Activate();
    // The second module is local to this test, so Step does not reach it and its frames are driven
    // by hand. Without that call its requests would never be answered.
    auto stepBoth = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            otherModule.GatherInput(engine::FrameTime{});
        }
    };
    there.Authenticate(SignInPrompt::Never, nullptr);  // the account made by the first sign-in
    stepBoth(1);
    ASSERT_TRUE(there.localUser()->authenticated);

    Save(here, "base", 1000);
    // Both open the same version; the longer-played one commits first, the shorter one last.
    Answer<RequestStatus, SavedGameMetadata> openHere, openThere, commitHere, commitThere;
    Open(here, openHere.Take());
    Open(there, openThere.Take());
    stepBoth(1);
    // Both clients must hold the same base version before either commits. If one opened after the
    // other's commit, its own commit would simply follow on and no conflict would arise.
    ASSERT_EQ(openHere.Get<1>().version, openThere.Get<1>().version);
    there.CommitUpdate(openThere.Get<1>(), {std::chrono::milliseconds(9000), "there"}, {'l', 'o', 'n', 'g'}, commitThere.Take());
    // Lets the 9000 ms commit land before the 5000 ms one is sent. The longer one is then not the
    // latest, and keeping it can only come from comparing the played time.
    stepBoth(1);
    here.CommitUpdate(openHere.Get<1>(), {std::chrono::milliseconds(5000), "here"}, {'s', 'h', 'o', 'r', 't'}, commitHere.Take());
    stepBoth(1);
    ASSERT_EQ(commitThere.Get<0>(), RequestStatus::Success);
    // The later commit succeeds although its base version is out of date: a conflict is stored as
    // a second head and not reported as an error to the one committing.
    ASSERT_EQ(commitHere.Get<0>(), RequestStatus::Success);

    StoredSavedGame game;
    ASSERT_TRUE(ServiceStore(ServiceDir()).ReadSavedGame("saves.dat", game).ok());
    EXPECT_EQ(game.heads.size(), 2u);  // a conflict until the next open
    auto [text, opened] = Load(here);
    EXPECT_EQ(text, "long");
    EXPECT_EQ(opened.totalTimePlayed, std::chrono::milliseconds(9000));
    // Read again from disk, because the open must also have written its decision back: one head is
    // left, the version that the open returned.
    ASSERT_TRUE(ServiceStore(ServiceDir()).ReadSavedGame("saves.dat", game).ok());
    EXPECT_EQ(game.heads, (std::vector<uint64_t>{opened.version}));
}

TEST_F(StandInTest, MostRecentlySavedStrategyKeepsTheLastCommit) {
    GameServiceClient& client = SignedIn();
    Answer<RequestStatus, SavedGameMetadata> a, b;
    // Opening twice before any commit gives two handles on the same base, which makes a conflict
    // possible with a single client.
    Open(client, a.Take());
    Open(client, b.Take());
    Step();
    client.CommitUpdate(a.Get<1>(), {std::chrono::milliseconds(9000), ""}, {'a'}, nullptr);
    // Sent second but with only 10 ms played against 9000. Choosing by played time would give "a",
    // so "b" at the end shows that the strategy passed to Load was followed.
    client.CommitUpdate(b.Get<1>(), {std::chrono::milliseconds(10), ""}, {'b'}, nullptr);
    Step();
    EXPECT_EQ(Load(client, ConflictStrategy::MostRecentlySaved).first, "b");
}

}  // namespace
