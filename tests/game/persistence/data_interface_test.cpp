// The save facade over the local-file back-end: readiness, the file's life, damaged files and flags.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/storage/crypto.h"
#include "engine/storage/file_io.h"
#include "engine/storage/prefs.h"
#include "game/persistence/DataInterface.h"
#include "game/persistence/DataInterface_Default.h"
#include "tests/support/log_capture.h"
#include "tests/game/persistence/save_record.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_access.h"

namespace fs = std::filesystem;
using namespace game;
using game::DataInterfacePlatform::DataInterface_Default;
using engine::LogLevel;

namespace {

// The facade keeps its state in statics, so the fixture resets it on both sides of a test;
// otherwise readiness and the record would leak into the next one.
class DataInterfaceTest : public test::EngineTest {
protected:
    DataInterfaceTest() { DataInterface::Reset(); }
    // A derived destructor runs before its base's, so the facade is reset while the EngineTest
    // part still exists.
    ~DataInterfaceTest() override { DataInterface::Reset(); }

    std::string SavePath() const { return dataDir_ + "/saves.dat"; }
    // Gives the contents of the kept copies, not their names, so a test can compare them directly
    // with the bytes it put in the file.
    std::vector<std::string> KeptCopies() const { return test::KeptCopies(dataDir_, "saves.dat"); }
    static std::string Read(const std::string& path) { return engine::ReadWholeFile(path).contents; }
    // Binary mode keeps newline bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the next call reads it.
    static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // What the boot sequence does.
    static SaveData* Boot() {
        // Initialize has to come as well as Load: after Load alone the facade is not ready and
        // Data() returns null.
        DataInterface::Initialize();
        DataInterface::Load();
        return DataInterface::Data();
    }
    // A later run of the game on the same data directory.
    static SaveData* Restart() {
        // Dropping the state in memory first means that whatever Boot returns must have come from
        // the file. Tests take the record's pointer anew from here.
        DataInterface::Reset();
        return Boot();
    }
};

TEST_F(DataInterfaceTest, FreshInstallLoadsEmptyRecordAndFirstSaveCreatesFile) {
    test::LogCapture log;
    SaveData* data = Boot();
    ASSERT_TRUE(data);
    EXPECT_TRUE(DataInterface::IsReady());
    EXPECT_EQ(*data, SaveData::Empty());
    // A missing file is an ordinary first run, so it is logged as a warning and not as an error.
    EXPECT_EQ(log.lines[0], (test::LogCapture::Line{LogLevel::Warning, "File not found"}));
    EXPECT_FALSE(fs::exists(SavePath()));

    log.lines.clear();
    DataInterface::Save();
    EXPECT_EQ(log.lines.back(), (test::LogCapture::Line{LogLevel::Info, "<color=red>Save</color>"}));
    // The cipher runs with a fixed key and vector, so equal records give equal stored bytes and
    // the file can be compared with a freshly built text.
    EXPECT_EQ(Read(SavePath()), DataInterface::GetJsonFromData(SaveData::Empty(), true));
}

TEST_F(DataInterfaceTest, ChangesInPlaceAreSavedAndLoadAgainInANewRun) {
    // Save takes no argument. It writes the record that Data() points to, so edits through this
    // pointer are all a caller needs to make.
    SaveData* data = Boot();
    *data = persistence_test::FullRecord();
    DataInterface::Save();
    SaveData* again = Restart();
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, persistence_test::FullRecord());
    again->LastLevel = 1;
    DataInterface::Save();
    EXPECT_EQ(Restart()->LastLevel, 1);
}

TEST_F(DataInterfaceTest, InitializeAndLoadAgainKeepTheSameRecord) {
    SaveData* data = Boot();
    // The value on creation is 1, so 0 would be lost if the second Initialize or Load built a new
    // record or read again from the missing file.
    data->GameMode = 0;
    DataInterface::Initialize();
    DataInterface::Load();
    EXPECT_EQ(DataInterface::Data(), data);
    EXPECT_EQ(data->GameMode, 0);
}

TEST_F(DataInterfaceTest, BeforeReadinessNothingIsReadOrWritten) {
    // Both values go straight into the preference store, past the facade. They differ from what
    // the facade's getters give by default and from what its setters try to write below, so a leak
    // in either direction would show.
    engine::Prefs::SetString("s", "stored");
    engine::Prefs::SetInt("b", 1);
    test::LogCapture log;
    DataInterface::Load();  // without Initialize: the record is read but the facade is not ready
    EXPECT_FALSE(DataInterface::IsReady());
    EXPECT_EQ(DataInterface::Data(), nullptr);
    DataInterface::Save();
    DataInterface::SetString("s", "changed");
    DataInterface::SetBool("b", false);
    // Before readiness the getters answer with the empty text and false, even though the store
    // holds "stored" and 1.
    EXPECT_EQ(DataInterface::GetString("s"), "");
    EXPECT_FALSE(DataInterface::GetBool("b"));
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(log.CountAt(LogLevel::Info), 1);  // only the load's own line; no "Save"
    EXPECT_EQ(engine::Prefs::GetString("s"), "stored");
    EXPECT_EQ(engine::Prefs::GetInt("b"), 1);
}

TEST_F(DataInterfaceTest, FlagsAndTextsLiveInThePreferenceStore) {
    Boot();
    DataInterface::SetBool("ACH_1", true);
    EXPECT_EQ(engine::Prefs::GetInt("ACH_1"), 1);
    EXPECT_TRUE(DataInterface::GetBool("ACH_1"));
    DataInterface::SetBool("ACH_1", false);
    EXPECT_EQ(engine::Prefs::GetInt("ACH_1"), 0);
    // A flag is stored as the integer 1 or 0. A stored 2 reads as false, so the getter does not
    // take every nonzero number for true.
    engine::Prefs::SetInt("two", 2);
    EXPECT_FALSE(DataInterface::GetBool("two"));
    EXPECT_FALSE(DataInterface::GetBool("absent"));
    DataInterface::SetString("cloud", "text");
    EXPECT_EQ(engine::Prefs::GetString("cloud"), "text");
    EXPECT_EQ(DataInterface::GetString("cloud"), "text");
    EXPECT_EQ(DataInterface::GetString("absent"), "");
}

TEST_F(DataInterfaceTest, EmptyFileLoadsEmptyRecordAndNeedsNoCopy) {
    // The file exists but has no bytes. That counts as an empty record, not as damage, and there
    // is nothing in it worth keeping aside.
    Put(SavePath(), "");
    test::LogCapture log;
    EXPECT_EQ(*Boot(), SaveData::Empty());
    EXPECT_EQ(log.lines.back().text, "Creata una struttura dati vuota perchè il json è vuoto");
    DataInterface::Save();
    EXPECT_TRUE(KeptCopies().empty());
}

struct DamagedCase {
    // Becomes the end of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::string contents;
};

// DataInterfaceTest already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedSaveFile : public DataInterfaceTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSaveFile, LoadsEmptyRecordAndKeepsTheFileAsideBeforeTheNextSave) {
    const std::string damaged = GetParam().contents;
    Put(SavePath(), damaged);
    test::LogCapture log;
    SaveData* data = Boot();
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, SaveData::Empty());
    ASSERT_EQ(log.CountAt(LogLevel::Error), 1);
    // rfind with position 0 can match only at the start, so this checks the prefix. The reason
    // that follows it differs from case to case.
    EXPECT_EQ(log.lines.back().text.rfind("Errore nel ricavare la struttura dati dal Json. ", 0), 0u);
    EXPECT_EQ(Read(SavePath()), damaged);  // loading alone changes nothing

    data->LastLevel = 2;
    DataInterface::Save();
    // The copy is made by Save, just before the new record takes the damaged file's place. Its
    // bytes must be exactly those the load could not use.
    EXPECT_EQ(KeptCopies(), std::vector<std::string>{damaged});
    EXPECT_EQ(Restart()->LastLevel, 2);
    DataInterface::Save();  // a later save keeps the copy as it is
    EXPECT_EQ(KeptCopies(), std::vector<std::string>{damaged});
}

// Parameters are built while gtest registers the tests, before a fixture exists, so the text
// functions used here and below must work without Initialize.
std::string HalfOfAStoredRecord() {
    std::string stored = DataInterface::GetJsonFromData(persistence_test::FullRecord(), true);
    return stored.substr(0, stored.size() / 2);
}

// Two cipher blocks; flipping bits of the first block's last byte flips the same bits of the padding byte.
std::string BadPadding() {
    // The plain text has 19 bytes, so 13 padding bytes fill it up to 32. In CBC a flipped bit in
    // one cipher block flips the same bit in the next plain block, so byte 15 reaches plain byte
    // 31: 0x0D ^ 0x0D ^ 0x20 = 0x20. Padding may be at most 16, so 32 is refused.
    auto cipher = *engine::crypto::Base64Decode(DataInterface::Crypt("{\"LastLevel\":12345}"));
    cipher[15] ^= 0x0D ^ 0x20;  // padding 13 becomes 32
    return engine::crypto::Base64Encode(cipher);
}

// The cases fail at different stages. The 24 letters of WrongLength are valid Base64 but give 18
// bytes, which is not a multiple of the 16-byte block. BadJson deciphers well and fails only in
// the parser. In ByteOrderMark the three leading bytes alone spoil an otherwise readable text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaveFile,
    ::testing::Values(DamagedCase{"BrokenBase64", "@@not base64@@"},
                      DamagedCase{"Truncated", HalfOfAStoredRecord()},
                      DamagedCase{"WrongLength", "AAAAAAAAAAAAAAAAAAAAAAAA"},
                      DamagedCase{"BadPadding", BadPadding()},
                      DamagedCase{"BadJson", DataInterface::Crypt("{\"LastLevel\":}")},
                      DamagedCase{"ByteOrderMark", "\xEF\xBB\xBF" + DataInterface::Crypt("{}")}),
    [](const auto& info) { return std::string(info.param.name); });

// A "saves.dat" as earlier builds wrote it (tests/assets/saves, under the default cipher settings) loads
// as it was, with nothing kept aside, and saving the same record writes the same bytes.
TEST_F(DataInterfaceTest, ASaveWrittenByEarlierBuildsLoadsUnchanged) {
    const std::string dir = std::string(GW_TEST_FIXTURES_DIR) + "/saves/";
    const std::string stored = Read(dir + "stored_record.dat"), json = Read(dir + "stored_record.json");
    // Stops here if the fixture gave no text, so a missing file is not mistaken for different
    // cipher settings below.
    ASSERT_FALSE(stored.empty());
    // Enciphering is repeatable, so the same JSON gives the fixture's bytes only under the
    // settings it was written with.
    if (DataInterface::Crypt(json) != stored) GTEST_SKIP() << "this build uses other cipher settings than the fixture";
    Put(SavePath(), stored);
    test::LogCapture log;
    SaveData* data = Boot();
    ASSERT_TRUE(data);
    // Language is not set below, so the comparison also requires the stored record to hold the
    // value on creation, "ENG".
    SaveData expected;
    expected.LivelliVisti = std::vector<int32_t>{0, 1, 2, 3};
    expected.LastLevel = 3;
    expected.GameMode = 2;
    expected.ItemSbloccati = std::vector<std::string>{"Sfondo_3", "Nebbia_1", "Citt\xc3\xa0 \"vecchia\""};
    // Starts with all seven groups empty. Only 0, 1 and 3 are filled, so the equality check also
    // covers the four that must stay empty.
    expected.ArtsByLevels = SaveData::EmptyArtsByLevels();
    (*expected.ArtsByLevels)[0] = {"Sfondo_3"};
    (*expected.ArtsByLevels)[1] = {"Nebbia_1"};
    (*expected.ArtsByLevels)[3] = {"Citt\xc3\xa0 \"vecchia\""};
    expected.Sensitivity = 0.55f;
    expected.MusicVolume = 0.8f;
    expected.FxVolume = 0.35f;
    EXPECT_EQ(*data, expected);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
    DataInterface::Save();
    EXPECT_EQ(Read(SavePath()), stored);
    EXPECT_TRUE(KeptCopies().empty());
}

// A record that still parses but has a damaged member keeps what can be read, says so, and the file as
// it was is kept before the first save writes defaults over the damaged member.
TEST_F(DataInterfaceTest, RecordWithProblemsLoadsWhatCanBeReadAndIsKeptAsideBeforeTheNextSave) {
    // The damage is done to the plain JSON, which is then enciphered again, so that the Base64 and
    // cipher stages succeed and only the record's content is at fault.
    std::string json = DataInterface::GetJsonFromData(persistence_test::FullRecord(), false);
    // The length 11 is the nine letters plus two quotes. The renamed member is both unknown and
    // missing, yet the load logs a single warning for the two problems.
    json.replace(json.find("\"LastLevel\""), 11, "\"LastLevek\"");  // one damaged letter
    const std::string stored = DataInterface::Crypt(json);
    Put(SavePath(), stored);
    test::LogCapture log;
    SaveData* data = Boot();
    SaveData expected = persistence_test::FullRecord();
    expected.LastLevel = 0;
    EXPECT_EQ(*data, expected);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    EXPECT_EQ(Read(SavePath()), stored);
    DataInterface::Save();
    EXPECT_EQ(KeptCopies(), std::vector<std::string>{stored});
    log.lines.clear();
    // The first save wrote a whole record with LastLevel 0, so the next load finds every member
    // and has nothing to warn about.
    EXPECT_EQ(*Restart(), expected);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0);
}

TEST_F(DataInterfaceTest, EachDamagedSaveIsKeptUnderItsOwnName) {
    Put(SavePath(), "@@first damaged save@@");
    Boot()->LastLevel = 1;
    DataInterface::Save();
    // The second damaged text must be in place before Restart, because only a load notices the
    // damage that the following Save has to keep aside.
    Put(SavePath(), "@@second damaged save@@");
    Restart()->LastLevel = 2;
    DataInterface::Save();
    EXPECT_EQ(KeptCopies(), (std::vector<std::string>{"@@first damaged save@@", "@@second damaged save@@"}));
    EXPECT_EQ(Restart()->LastLevel, 2);
}

TEST_F(DataInterfaceTest, StaleTemporaryFileDoesNotDisturbLoadOrSave) {
    Boot()->LastLevel = 4;
    DataInterface::Save();
    // Save writes to this neighbouring path before it replaces the real file. A leftover there
    // must be ignored by the load and gone after the next save.
    Put(SavePath() + ".tmp", "half-written garbage from a crash");
    SaveData* data = Restart();
    EXPECT_EQ(data->LastLevel, 4);
    data->LastLevel = 6;
    DataInterface::Save();
    EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
    EXPECT_EQ(Restart()->LastLevel, 6);
}

TEST_F(DataInterfaceTest, FailedWriteThrowsAndKeepsThePreviousFile) {
    Boot()->LastLevel = 3;
    DataInterface::Save();
    const std::string before = Read(SavePath());
    // A directory with something in it cannot be opened as a file, and a plain remove cannot
    // delete it, so the write fails whatever rights the test runs with.
    fs::create_directories(SavePath() + ".tmp/blocker");  // the temporary file cannot be made
    DataInterface::Data()->LastLevel = 5;
    test::LogCapture log;
    // A failed write reaches the caller as an exception, so code that calls Save must be ready for
    // one.
    EXPECT_THROW(DataInterface::Save(), std::runtime_error);
    EXPECT_EQ(Read(SavePath()), before);
    for (auto& [level, line] : log.lines) EXPECT_NE(line, "<color=red>Save</color>");
}

TEST_F(DataInterfaceTest, SaveIsRefusedWhenTheUnreadableFileCannotBeKept) {
    Put(SavePath(), "@@damaged@@");
    Boot();
    // Blocks the temporary file used for the copy, not the one used for the save. Without a copy,
    // saving would destroy the only remaining bytes, so Save throws and leaves them alone.
    fs::create_directories(SavePath() + ".unreadable.tmp/blocker");
    EXPECT_THROW(DataInterface::Save(), std::runtime_error);
    EXPECT_EQ(Read(SavePath()), "@@damaged@@");
}

TEST_F(DataInterfaceTest, UnserialisableRecordLeavesTheFileAndIsNotReportedAsSaved) {
    Boot()->LastLevel = 2;
    DataInterface::Save();
    const std::string before = Read(SavePath());
    // The byte 0xFF cannot occur in UTF-8, so the record has no JSON form. Unlike a failed write
    // this does not throw: Save logs one error and leaves the file as it was.
    DataInterface::Data()->Language = "\xff";
    test::LogCapture log;
    DataInterface::Save();
    EXPECT_EQ(Read(SavePath()), before);
    EXPECT_EQ(log.lines, (decltype(log.lines){{LogLevel::Error, "---- Errore nel convertire la struttura dati in Json"}}));
}

// A "saves.dat" that cannot be read at all takes the path of a damaged one: the error line with the
// reason, the empty record, and the thing itself renamed aside before the first save, which then works.
struct UnreadableFileCase {
    const char* name;
    // Runs inside the test body, when the data directory exists, and puts the unreadable thing at
    // the given path.
    std::function<void(const std::string& path)> make;
    const char* reasonPart;
    // Set where the case depends on permission bits, which do not stop a process running as root.
    bool withoutPermissionOverride = false;
    // Without this gtest would print the struct's raw bytes, including pointers that change from
    // run to run.
    friend void PrintTo(const UnreadableFileCase& c, std::ostream* out) { *out << c.name; }
};

class UnreadableSaveFile : public DataInterfaceTest, public ::testing::WithParamInterface<UnreadableFileCase> {};

TEST_P(UnreadableSaveFile, LoadsEmptyRecordWithTheReasonAndIsMovedAsideBeforeTheNextSave) {
    GetParam().make(SavePath());
    // symlink_status does not follow links, so the cases made with a link are compared as links
    // and not as the device behind them.
    const fs::file_type kind = fs::symlink_status(SavePath()).type();
    test::LogCapture log;
    SaveData* data = nullptr;
    {
        // The optional makes the restriction depend on the case, and the block ends it right after
        // the load, so the checks and the save below run with the usual rights.
        std::optional<test::WithoutPermissionOverride> restricted;
        if (GetParam().withoutPermissionOverride) restricted.emplace();
        data = Boot();
    }
    ASSERT_TRUE(data);
    EXPECT_TRUE(DataInterface::IsReady());
    EXPECT_EQ(*data, SaveData::Empty());
    ASSERT_EQ(log.CountAt(LogLevel::Error), 1);
    const std::string& line = log.lines.back().text;
    EXPECT_EQ(line.rfind("Errore nel ricavare la struttura dati dal Json. ", 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().reasonPart), std::string::npos) << line;
    EXPECT_EQ(fs::symlink_status(SavePath()).type(), kind);  // loading alone changes nothing

    data->LastLevel = 2;
    DataInterface::Save();
    // A regular file here shows that a link was replaced by the save and not written through to
    // its target.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath())));
    int keptOfThatKind = 0;
    for (auto& e : fs::directory_iterator(dataDir_))
        if (e.path().filename().string().rfind("saves.dat.unreadable-", 0) == 0) keptOfThatKind += fs::symlink_status(e.path()).type() == kind;
    EXPECT_EQ(keptOfThatKind, 1);
    EXPECT_EQ(Restart()->LastLevel, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableSaveFile,
    ::testing::Values(
        UnreadableFileCase{"Directory", [](const std::string& p) { fs::create_directories(p + "/inside"); }, "a directory"},
        UnreadableFileCase{"NoPermission",
                           [](const std::string& p) {
                               // The file holds a good record, so the missing permission is the
                               // only thing that can make the load fail.
                               std::ofstream(p, std::ios::binary) << (DataInterface::GetJsonFromData(persistence_test::FullRecord(), true));
                               fs::permissions(p, fs::perms::none);
                           },
                           "Permission denied", true},
        UnreadableFileCase{"InputOutputError", [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); },
                           "Input/output error"},
        UnreadableFileCase{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a FIFO"},
        UnreadableFileCase{"EndlessDevice", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "a character device"},
        UnreadableFileCase{"FarTooLarge",
                           [](const std::string& p) {
                               std::ofstream(p, std::ios::binary) << ("A");
                               // One byte over the limit is the smallest size that must be
                               // refused. Resizing extends the file without writing all that data.
                               fs::resize_file(p, DataInterface_Default::kMaxFileBytes + 1);
                           },
                           "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
