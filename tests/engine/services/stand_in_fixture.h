// A stepped engine with the game-service stand-in on a fresh directory, and helpers that keep answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/services/game_service.h"
#include "engine/services/services_module.h"
#include "tests/support/engine_fixture.h"

namespace services_test {

using namespace engine::services;

// Keeps the last answer of one request.
template <class... T>
struct Answer {
    std::optional<std::tuple<T...>> value;
    int calls = 0;
    auto Take() {
        return [this](T... v) {
            ++calls;
            value.emplace(std::move(v)...);
        };
    }
    template <size_t I = 0>
    const auto& Get() const { return std::get<I>(*value); }
};

class StandInTest : public test::EngineTest {
protected:
    StandInTest() : module_(ServicesModule::Of(*engine_)) {
        module_.settings().directory = ServiceDir();
        module_.SetLatency(Latency::Frames(1));
    }
    std::string ServiceDir() const { return dataDir_ + "/service"; }

    // The engine's client, initialised with saved games and activated.
    GameServiceClient& Client() {
        GameServices::InitializeInstance(ClientConfiguration::Builder().EnableSavedGames().Build());
        GameServices::Activate();
        return *GameServices::Instance();
    }
    // The client, signed in.
    GameServiceClient& SignedIn() {
        GameServiceClient& c = Client();
        Answer<SignInStatus> a;
        c.Authenticate(SignInPrompt::Once, a.Take());
        StepUntil([&] { return a.calls > 0; });
        EXPECT_EQ(a.Get(), SignInStatus::Success);
        return c;
    }
    // Steps frames (of 1/60 s) until done holds, at most limit frames; the frames it took.
    template <class F>
    int StepUntil(F done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    // Opens "saves.dat" keeping the longest played version.
    template <class F>
    static void Open(GameServiceClient& c, F answer) {
        c.OpenWithAutomaticConflictResolution("saves.dat", DataSource::ReadCacheOrNetwork, ConflictStrategy::LongestPlaytime,
                                              std::move(answer));
    }
    // Opens, then commits bytes with a played time; the committed metadata.
    SavedGameMetadata Save(GameServiceClient& c, const std::string& text, int64_t playedMs) {
        Answer<RequestStatus, SavedGameMetadata> opened, committed;
        Open(c, opened.Take());
        StepUntil([&] { return opened.calls > 0; });
        c.CommitUpdate(opened.Get<1>(), {std::chrono::milliseconds(playedMs), "test"}, std::vector<uint8_t>(text.begin(), text.end()),
                       committed.Take());
        StepUntil([&] { return committed.calls > 0; });
        EXPECT_EQ(committed.Get<0>(), RequestStatus::Success);
        return committed.Get<1>();
    }
    // Opens and reads; the text held and the opened metadata.
    std::pair<std::string, SavedGameMetadata> Load(GameServiceClient& c, ConflictStrategy strategy = ConflictStrategy::LongestPlaytime) {
        Answer<RequestStatus, SavedGameMetadata> opened;
        Answer<RequestStatus, std::vector<uint8_t>> read;
        c.OpenWithAutomaticConflictResolution("saves.dat", DataSource::ReadCacheOrNetwork, strategy, opened.Take());
        StepUntil([&] { return opened.calls > 0; });
        c.ReadBinaryData(opened.Get<1>(), read.Take());
        StepUntil([&] { return read.calls > 0; });
        EXPECT_EQ(read.Get<0>(), RequestStatus::Success);
        auto& bytes = read.Get<1>();
        return {std::string(bytes.begin(), bytes.end()), opened.Get<1>()};
    }

    ServicesModule& module_;
};

}  // namespace services_test
