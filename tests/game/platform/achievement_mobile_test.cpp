// The Android achievement back-end against the stand-in: unlocks earned without the service are reported
// at a later start, one report per identifier in flight, failed reports, and the service's list.
#include <gtest/gtest.h>

#include "game/platform/Achievement_Mobile.h"
#include "tests/game/support/android_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;
using namespace engine::services;
using test::UserKind;

namespace {

// Fixture for the tests that play one or more starts of the game. mobile_ is assigned only in
// Boot, so a test that restarts has to call Boot again before it uses the pointer.
class AchievementMobileTest : public test::AndroidTest {
protected:
    // A start of the game: client, data, achievements.
    AchievementManager* Boot(UserKind user) {
        // The save data has to be up before the achievements: a manager initialised without it
        // gets no back-end, and the cast below would find nothing.
        StartClient(user);
        EXPECT_TRUE(BootData());
        AchievementManager* manager = BootAchievements();
        mobile_ = dynamic_cast<Achievement_Mobile*>(manager->achievementPlatform());
        EXPECT_NE(mobile_, nullptr);
        return manager;
    }
    // The completion the service holds for an identifier (-1 for none).
    double OnService(const std::string& id) {
        // Reads the service's store directly, not the game's own flags, so the two can be
        // compared. A result of -1 keeps "no entry" apart from an entry at 0 percent.
        std::vector<StoredAchievement> list;
        Store().ReadAchievements(list);
        for (auto& a : list)
            if (a.id == id) return a.percent;
        return -1;
    }
    // Counts requests made by the client. Writes made directly through Store() are not included:
    // the last test makes two of them and still expects 1.
    int Reports() { return Services().requestCount(ServiceOperation::ReportProgress); }

    Achievement_Mobile* mobile_ = nullptr;
};

struct OfflineCase {
    const char* name;
    UserKind user;
    FaultKind report;  // fault on reports during the first start
};

class OfflineUnlockTest : public AchievementMobileTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineUnlockTest, EarnedWithoutTheServiceIsReportedAtTheNextStartThatHasAUser) {
    const OfflineCase& c = GetParam();
    // Set before the start, so that no report can go out ahead of the fault.
    Services().SetFault(ServiceOperation::ReportProgress, c.report);
    AchievementManager* manager = Boot(c.user);
    Step(1.0 / 60, 5);
    manager->UnlockLevel(3);
    Step(1.0 / 60, 5);
    const std::string id = AchievementManager::LEVEL_3;
    // The two flags differ on purpose: local set and server clear is the state from which the next
    // start knows it still owes a report.
    EXPECT_TRUE(DataInterface::GetBool(id + "_unlocked_local"));
    EXPECT_FALSE(DataInterface::GetBool(id + "_unlocked_on_Server"));
    EXPECT_EQ(OnService(id), -1);

    Restart();
    // Nothing calls UnlockLevel again after this, so the report below can come only from the saved
    // local flag.
    manager = Boot(UserKind::SignedIn);
    test::LogCapture log;
    const std::string line = id + " unlocked on start: True";
    // Stops in the window where the report is sent but not yet answered; the manager must not
    // count as initialised there.
    ASSERT_TRUE(StepUntil([&] { return Reports() > 0; }));
    EXPECT_EQ(log.Count(line), 0);  // not before the service has answered
    EXPECT_FALSE(manager->IsInitialized());
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));
    EXPECT_EQ(log.Count(line), 1);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(OnService(id), 100);
    EXPECT_TRUE(DataInterface::GetBool(id + "_unlocked_on_Server"));
}

// The first two cases lack a signed-in user; the last two have one, but the report fails or gets
// no answer.
INSTANTIATE_TEST_SUITE_P(FirstStarts, OfflineUnlockTest,
                         ::testing::Values(OfflineCase{"NoLocalUser", UserKind::NoLocalUser, FaultKind::None},
                                           OfflineCase{"SignInRefused", UserKind::Guest, FaultKind::None},
                                           OfflineCase{"ReportFails", UserKind::SignedIn, FaultKind::Fail},
                                           OfflineCase{"ReportNeverAnswered", UserKind::SignedIn, FaultKind::Never}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementMobileTest, TwoUnlocksInFlightForOneIdentifierMakeOneReportAndTheSecondCallbackWins) {
    AchievementManager* manager = Boot(UserKind::SignedIn);
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));
    const std::string id = AchievementManager::CAT;
    std::vector<std::string> calls;
    mobile_->Unlock(id, 100, [&](const std::string&, bool ok) { calls.push_back(ok ? "first true" : "first false"); });
    mobile_->Unlock(id, 100, [&](const std::string&, bool ok) { calls.push_back(ok ? "second true" : "second false"); });
    // Checked without a step in between: the first call sends its request at once and the second
    // finds the identifier already in flight.
    EXPECT_EQ(Reports(), 1);
    ASSERT_TRUE(StepUntil([&] { return mobile_->unlockingAchievements().empty(); }));
    // The second callback replaces the first, which is never called.
    EXPECT_EQ(calls, (std::vector<std::string>{"second true"}));
    EXPECT_TRUE(DataInterface::GetBool(id + "_unlocked_on_Server"));
    // Known on the server: no more reports.
    mobile_->Unlock(id, 100, [&](const std::string&, bool) { calls.push_back("third"); });
    Step(1.0 / 60, 3);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AchievementMobileTest, AFailedReportStaysInFlightForTheRestOfTheRun) {
    AchievementManager* manager = Boot(UserKind::SignedIn);
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));
    Services().SetFault(ServiceOperation::ReportProgress, FaultKind::Fail);
    test::LogCapture log;
    manager->Touch(0);
    Step(1.0 / 60, 5);
    // With the fault gone a new report could succeed, so the count staying at 1 shows that the
    // entry left in flight is what holds the second touch back.
    Services().ClearFaults();
    manager->Touch(0);
    Step(1.0 / 60, 5);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(mobile_->unlockingAchievements().count(AchievementManager::PIG), 1u);
    EXPECT_EQ(OnService(AchievementManager::PIG), -1);
    EXPECT_EQ(log.Count("<color=cyan>" + AchievementManager::PIG + " Achievement Unlocked True</color>"), 0);
    EXPECT_TRUE(DataInterface::GetBool(AchievementManager::PIG + "_unlocked_local"));
}

TEST_F(AchievementMobileTest, TheServicesListSetsTheServerFlagsAndOnlyUnfinishedLocalUnlocksAreReported) {
    // The identifiers come from the configuration, so they are loaded here to be usable before
    // Boot.
    ASSERT_TRUE(AchievementManager::LoadIdentifiers());
    const std::string done = AchievementManager::LEVEL_1, half = AchievementManager::LEVEL_2;
    ASSERT_TRUE(Store().ReportProgress(done, 100).ok());
    ASSERT_TRUE(Store().ReportProgress(half, 50).ok());
    engine::Prefs::SetInt(done + "_unlocked_local", 1);
    engine::Prefs::SetInt(half + "_unlocked_local", 1);
    AchievementManager* manager = Boot(UserKind::SignedIn);
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));
    // The one report is for the entry at 50 percent, which rises to 100. The entry already at 100
    // only gets its server flag.
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(OnService(half), 100);
    EXPECT_TRUE(DataInterface::GetBool(done + "_unlocked_on_Server"));
    EXPECT_TRUE(DataInterface::GetBool(half + "_unlocked_on_Server"));
}

}  // namespace
