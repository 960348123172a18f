// Input recordings: a run's devices and frame times replay into a fresh engine so that every reader
// (devices, named axes, input players, the clock) sees the same frame by frame; a damaged or diverging
// replay is reported; the mouse can act as one finger.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "tests/support/input_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Input is scripted into one engine while it records to a temporary file, and a second engine is
// then driven from that file alone; both runs are reduced to one text line per frame and compared.
// Other tests edit the recording between the two runs to provoke a read error or a divergence, or
// hand the module files it must refuse. The seed tests use bare modules without running frames.
// The last part turns the left mouse button into a finger and follows its phases from frame to
// frame. Temporary names carry the process id, so test processes running side by side do not
// overwrite each other's files.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("gw-rec-" + std::to_string(::getpid()) + "-" + name)).string();
}

// What the frame's readers see, as one line.
std::string Observe(Engine& e) {
    std::ostringstream s;
    // Nine significant digits are enough to tell any two different floats apart, so equal lines
    // mean equal float values and not just similar ones.
    s.precision(9);
    const DeviceState& d = e.Get<InputModule>()->devices();
    s << e.clock().unscaledTime << " | W " << Input::GetKey(Key::W) << Input::GetKeyDown(Key::W) << Input::GetKeyUp(Key::W)
      << " Space " << Input::GetKeyDown(Key::Space) << Input::GetKeyUp(Key::Space) << " | mouse " << d.mouse.present << " "
      << d.mouse.position.x << "," << d.mouse.position.y << " d " << d.mouse.delta.x << "," << d.mouse.delta.y << " w "
      << d.mouse.wheel.y << " L " << Input::GetMouseButtonDown(MouseButton::Left) << Input::GetMouseButton(MouseButton::Left)
      << " | pads";
    for (const GamepadState& g : d.gamepads) s << " " << g.id << ":" << g.name << ":" << g.axes[0] << ":" << g.buttons.held[0];
    s << " | touches";
    for (const Touch& t : d.touches) s << " " << t.fingerId << "/" << int(t.phase) << "/" << t.position.x << "," << t.position.y;
    // The Horizontal axis is smoothed over time, so it also exposes a wrong frame duration, not
    // only a wrong device state.
    s << " | axes " << Input::GetAxis("Horizontal") << " " << Input::GetAxis("Mouse X") << " | game";
    InputPlayer* p = Input::GetPlayer(0);
    // The player's actions are computed from the devices through the mapping, so they show whether
    // the replayed devices lead to the same results.
    for (int a : {11, 12, 13, 14, 15, 16}) s << " " << p->GetAxis(a);
    return s.str();
}

// Frame durations that change, and what the script does before each frame.
constexpr double kDurations[] = {1.0 / 60, 1.0 / 45, 0.031, 1.0 / 144, 0.5, 1.0 / 60, 0.02, 0.017, 1.0 / 30, 0.016, 0.02, 0.01};
// Runs before the frame of the same index. There are twelve durations but input for frames 0 to 9
// only; the last two frames check that held keys and smoothing carry on without new events.
void Script(ScriptedInputBackend& in, int frame) {
    switch (frame) {
        case 0: in.PressKey(Key::W); in.SetMousePosition({100, 200}); break;
        case 1: in.MoveMouse({5.5f, -2.25f}); in.PressKey(Key::D); break;
        case 2: in.PressKey(Key::Space); in.ReleaseKey(Key::Space); in.Scroll({0, 1}); break;  // a tap within one frame
        case 3: in.ConnectGamepad("Pad One", "XboxOne"); in.TouchDown(0, {10, 20}); break;
        // Device 0 is the pad connected in the frame before; its id is assumed here, as it is for
        // the disconnect in frame 7.
        case 4: in.SetGamepadAxis(0, GamepadAxis::LeftX, 0.75f); in.PressGamepadButton(0, GamepadButton::South); in.TouchMove(0, {14, 27}); break;
        case 5: in.PressMouseButton(MouseButton::Left); in.TouchDown(1, {300, 40}); in.ReleaseKey(Key::D); break;
        case 6: in.ReleaseMouseButton(MouseButton::Left); in.TouchUp(0); in.MoveMouse({-1, 0}); break;
        // The pad goes away with its South button still down and the stick still pushed, so the
        // replay must also reproduce how held state ends on a disconnect.
        case 7: in.DisconnectGamepad(0); in.SetMousePresent(false); break;
        case 8: in.TouchUp(1); in.ReleaseKey(Key::W); break;
        case 9: in.SetMousePresent(true); in.PressKey(Key::A); break;
        default: break;
    }
}

struct Played {
    std::vector<std::string> frames;
    std::vector<std::string> warnings;
};

// One engine with the input module; records to `record` or replays `replay` (one of them empty).
Played Play(const std::string& record, const std::string& replay) {
    Played run;
    // Declared outside the block so that it outlives the engine and also catches warnings logged
    // while the engine shuts down.
    test::LogCapture log(LogLevel::Warning);
    {
        // Nothing stops the recording explicitly. The engine is destroyed at the end of this
        // block, before a caller opens or edits the file.
        EngineConfig config;
        config.assetsDir = GW_TEST_ASSETS_DIR;
        Engine e(config);
        auto* input = e.AddModule(std::make_unique<InputModule>());
        // Done before recording or replay starts, in both kinds of run, so that the two begin from
        // the same mapping state.
        input->mapping().GetPlayer(0)->SetActive(true);
        if (!record.empty()) {
            EXPECT_TRUE(input->StartRecording(record));
        }
        if (!replay.empty()) {
            EXPECT_TRUE(input->StartReplay(replay));
        }
        for (int f = 0; f < int(std::size(kDurations)); ++f) {
            double dt = kDurations[f];
            if (!replay.empty()) {
                // The recorded duration comes back through dt. A false return ends the loop early,
                // which is how a damaged file yields fewer frames than kDurations has.
                if (!input->NextReplayFrameSeconds(dt)) break;
            } else {
                // Only a live run is scripted; in a replay the devices must come from the file, or
                // the comparison would prove nothing.
                Script(*input->scripted(), f);
            }
            e.Frame(dt);
            run.frames.push_back(Observe(e));
        }
        if (!replay.empty()) {
            double dt = 0;
            EXPECT_FALSE(input->NextReplayFrameSeconds(dt));  // nothing more was recorded
        }
    }
    run.warnings = log.Texts();
    return run;
}

class RecordingTest : public ::testing::Test {
protected:
    ~RecordingTest() override {
        // The error_code overload does not throw, which matters in a destructor, and a file that
        // was never created is no problem.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::string path = TempPath("input.rec");
};

TEST_F(RecordingTest, AReplayShowsEveryReaderTheSameFramesAtTheSameTimes) {
    Played live = Play(path, "");
    Played replayed = Play("", path);
    ASSERT_EQ(replayed.frames.size(), live.frames.size());
    // Compared one by one so that a failure names the first frame that went wrong; the size check
    // above keeps the index within both lists.
    for (size_t i = 0; i < live.frames.size(); ++i) EXPECT_EQ(replayed.frames[i], live.frames[i]) << "frame " << i;
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(replayed.warnings.empty()) << replayed.warnings.front();
    // The file holds the frame times and the game player's actions as written.
    std::ifstream in(path);
    std::string first, frame;
    std::getline(in, first);
    std::getline(in, frame);
    EXPECT_EQ(first, "input-recording 1");
    // 17 significant digits bring a double back exactly. With fewer, the replayed clock would
    // drift away from the live one.
    EXPECT_EQ(frame, "F 0.016666666666666666");
    std::stringstream all;
    all << in.rdbuf();
    // The line reads player 0, action 12, value 1. The line breaks in the search text keep it from
    // matching inside a longer line such as one ending in 12 10.
    EXPECT_NE(all.str().find("\nA 0 12 1\n"), std::string::npos);  // W held: forward
}

// Rewrites the recording's lines through fn.
void Edit(const std::string& path, const std::function<void(std::vector<std::string>&)>& fn) {
    std::vector<std::string> lines;
    {
        // Read to the end and closed first, because opening the same path for writing truncates
        // it.
        std::ifstream in(path);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    fn(lines);
    std::ofstream out(path);
    for (auto& l : lines) out << l << "\n";
}

TEST_F(RecordingTest, ADamagedLineEndsTheReplayThereNamingIt) {
    Play(path, "");
    size_t damaged = 0;
    // Replaces the first GA line with one whose axis name does not exist, leaving the rest intact.
    // The index counts from 0 and the message counts lines from 1, hence i + 1; damaged stays 0 if
    // no such line was found, which the assertion afterwards catches.
    Edit(path, [&](std::vector<std::string>& lines) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("GA ", 0) == 0) {
                lines[i] = "GA 0 Sideways 1";
                damaged = i + 1;
                break;
            }
    });
    ASSERT_GT(damaged, 0u);
    test::LogCapture errors(LogLevel::Error);
    Played replayed = Play("", path);
    // The frames before the damaged line still play, so the run is shortened and not refused as a
    // whole.
    EXPECT_LT(replayed.frames.size(), std::size(kDurations));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0].text, "Input recording \"" + path + "\" line " + std::to_string(damaged) +
                                        ": cannot read \"GA 0 Sideways 1\"; the replay ends here");
}

TEST_F(RecordingTest, AReplayThatDivergesFromItsRecordingSaysWhereOnce) {
    Play(path, "");
    int frame = 0, edited = 0;
    Edit(path, [&](std::vector<std::string>& lines) {
        for (auto& l : lines) {
            // An F line opens a frame and its action lines follow it, so this count, starting at
            // 1, is the frame number the warning uses.
            if (l.rfind("F ", 0) == 0) ++frame;
            const size_t at = l.find(" 12 1");
            if (!edited && l.rfind("A 0 ", 0) == 0 && at != std::string::npos) {
                // The match is five characters long: "A 0 12 1" turns into "A 0 12 0.5". Only the
                // stored result changes; the device lines stay, so the replay still computes 1 and
                // finds it different from 0.5. Once edited is set, later lines are left alone.
                l.replace(at, 5, " 12 0.5");
                edited = frame;
            }
        }
    });
    ASSERT_GT(edited, 0);
    Played replayed = Play("", path);
    ASSERT_EQ(replayed.warnings.size(), 1u);
    EXPECT_EQ(replayed.warnings[0],
              "Input replay differs from the recording at frame " + std::to_string(edited) + ": player 0 action 12 was 0.5, now 1");
}

TEST(RecordingFiles, UnwritableAndUnreadableFilesAreRefused) {
    test::LogCapture errors(LogLevel::Error);
    EngineConfig config;
    config.assetsDir = GW_TEST_ASSETS_DIR;
    Engine e(config);
    InputModule module;
    EXPECT_FALSE(module.StartRecording("/nonexistent-dir/input.rec"));
    EXPECT_FALSE(module.recording());
    EXPECT_FALSE(module.StartReplay("/nonexistent-dir/input.rec"));
    const std::string wrong = TempPath("not-a-recording");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the replay opens it. The content is a valid frame line but lacks the "input-recording 1"
    // header.
    std::ofstream(wrong) << "F 0.1\n";
    EXPECT_FALSE(module.StartReplay(wrong));
    EXPECT_FALSE(module.replaying());
    std::filesystem::remove(wrong);
    // One error for each of the three refusals: the unwritable path, the missing file and the
    // wrong header.
    EXPECT_EQ(errors.lines.size(), 3u);
}


// The run's random seed travels with the recording; a recording without one, or with a bad one, says so.
TEST(RecordingFiles, TheSeedIsKeptWithTheInput) {
    test::LogCapture errors(LogLevel::Error);
    EngineConfig config;
    config.assetsDir = GW_TEST_ASSETS_DIR;
    Engine e(config);
    const std::string path = TempPath("seeded");
    struct Case {
        std::optional<uint32_t> recorded;
    };
    // The largest 32-bit value, zero and no seed at all. Zero must come back as a seed of 0 and
    // not as an absent one.
    for (Case c : {Case{4294967295u}, Case{0u}, Case{std::nullopt}}) {
        {
            // The inner scope destroys the recorder, so the file is finished before the replayer
            // opens the same path.
            InputModule recorder;
            ASSERT_TRUE(recorder.StartRecording(path, c.recorded));
        }
        InputModule replayer;
        ASSERT_TRUE(replayer.StartReplay(path));
        EXPECT_EQ(replayer.replaySeed(), c.recorded);
        double dt = 0;
        EXPECT_FALSE(replayer.NextReplayFrameSeconds(dt));  // no frames, and the seed line is not one
    }
    EXPECT_TRUE(errors.lines.empty());
    // No digits, a negative number, one more than the 32-bit maximum of 4294967295, and trailing
    // text. A valid header and frame surround each, so the seed line alone causes the refusal, and
    // it comes at StartReplay, before any frame could run with a wrong seed.
    for (const char* bad : {"S \n", "S -1\n", "S 4294967296\n", "S 12x\n"}) {
        std::ofstream(path) << "input-recording 1\n" << bad << "F 0.1\n";
        InputModule replayer;
        EXPECT_FALSE(replayer.StartReplay(path)) << bad;
    }
    EXPECT_EQ(errors.lines.size(), 4u);
    std::filesystem::remove(path);
}
// ---- the mouse as a finger

class MouseFingerTest : public test::InputTest {
protected:
    // Switched on before the first frame, so no test here sees the mouse as a mouse until it
    // switches the mode off.
    MouseFingerTest() { module->SetMouseActsAsTouch(true); }
    const std::vector<Touch>& touches() const { return module->devices().touches; }
};

TEST_F(MouseFingerTest, HoldingTheLeftButtonIsATouchAndTheMouseReadsAsAbsent) {
    std::vector<std::string> heard;
    module->fingerDown().Subscribe([&](const Touch& t) { heard.push_back("down " + std::to_string(t.fingerId)); });
    module->fingerUp().Subscribe([&](const Touch& t) { heard.push_back("up " + std::to_string(t.fingerId)); });
    in().SetMousePosition({100, 100});
    Step();
    // A hovering pointer is no finger: without the button there is no touch, yet the mouse already
    // reads as absent.
    EXPECT_TRUE(touches().empty());
    EXPECT_FALSE(Input::MousePresent());
    in().PressMouseButton(MouseButton::Left);
    Step();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches()[0].position, Vec2(100, 100));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    in().MoveMouse({30, -10});
    Step();
    EXPECT_EQ(touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches()[0].deltaPosition, Vec2(30, -10));
    EXPECT_EQ(Input::MouseDelta(), Vec2(0));  // the movement is the finger's, not a look
    // A frame without movement turns Moved into Stationary; the touch stays listed as long as the
    // button is held.
    Step();
    EXPECT_EQ(touches()[0].phase, TouchPhase::Stationary);
    in().ReleaseMouseButton(MouseButton::Left);
    Step();
    // The lifted touch is still listed in the frame of its release, so readers can see the Ended
    // phase.
    EXPECT_EQ(touches()[0].phase, TouchPhase::Ended);
    // With a real finger down, the mouse is the next free finger; a click within one frame lifts it in
    // the next.
    in().TouchDown(0, {500, 50});
    Step();
    in().PressMouseButton(MouseButton::Left);
    in().ReleaseMouseButton(MouseButton::Left);
    Step();
    ASSERT_EQ(touches().size(), 2u);
    EXPECT_EQ(touches()[1].fingerId, 1);
    EXPECT_EQ(touches()[1].phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(touches()[1].phase, TouchPhase::Ended);
    // The mouse was finger 0 in the first part and finger 1 in the second, where the real finger
    // held 0. That finger is never lifted, so no second "up 0" appears.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 0", "up 0", "down 0", "down 1", "up 1"}));
    module->SetMouseActsAsTouch(false);
    Step();
    EXPECT_TRUE(Input::MousePresent());
}

}  // namespace
