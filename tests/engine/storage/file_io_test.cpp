// Whole-file reads and the crash-safe write: replace, stale temporary files, failures that keep the old file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/storage/file_io.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_access.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Each path lies in the data directory that EngineTest provides, so the tests work on real files.
class FileIoTest : public test::EngineTest {
protected:
    std::string Path(const std::string& name) const { return dataDir_ + "/" + name; }
    // Writes with a plain stream and not with the functions under test, so a file's starting state
    // does not depend on them.
    static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(FileIoTest, WriteReplacesWholeContentsAndReadsBackBinary) {
    const std::string path = Path("f.dat");
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    const std::string binary("a\0b\xff\n", 5);
    // Far longer than the new contents, so anything left of the old file after the write would
    // show in the comparison.
    Put(path, std::string(1000, 'x'));
    ASSERT_TRUE(WriteFileAtomically(path, binary));
    FileReadResult read = ReadWholeFile(path);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.contents, binary);
    EXPECT_FALSE(fs::exists(AtomicTempPath(path)));
}

TEST_F(FileIoTest, StaleTemporaryFileFromACrashIsReplaced) {
    const std::string path = Path("f.dat");
    // Longer than the new text, so a write that reused the stale file without emptying it would
    // leave '#' characters behind.
    Put(AtomicTempPath(path), std::string(5000, '#'));
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadWholeFile(path).contents, "new");
    EXPECT_FALSE(fs::exists(AtomicTempPath(path)));
}

TEST_F(FileIoTest, FailedWriteLeavesOldFileUntouchedAndSaysWhy) {
    const std::string path = Path("f.dat");
    Put(path, "old contents");
    // A temporary path that cannot be replaced: a directory with something in it.
    fs::create_directories(AtomicTempPath(path) + "/inside");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new contents", &error));
    // The error has to name the temporary path, since that is where the write failed, although the
    // caller passed only the final one.
    EXPECT_NE(error.find(AtomicTempPath(path)), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(path).contents, "old contents");
}

TEST_F(FileIoTest, WriteIntoMissingDirectoryFails) {
    std::string error;
    // Missing parent directories are not created on the way; the caller has to make them first.
    EXPECT_FALSE(WriteFileAtomically(Path("no/such/dir/f.dat"), "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileIoTest, ReadTellsMissingFromUnreadable) {
    EXPECT_EQ(ReadWholeFile(Path("absent")).status, ReadStatus::NotFound);
    fs::create_directories(Path("a-directory"));
    FileReadResult dir = ReadWholeFile(Path("a-directory"));
    EXPECT_EQ(dir.status, ReadStatus::Failed);
    EXPECT_NE(dir.error.find("a-directory"), std::string::npos);
    Put(Path("empty"), "");
    FileReadResult empty = ReadWholeFile(Path("empty"));
    // An empty file is a successful read with empty contents, so callers must look at the status,
    // not at the contents, to find a missing file.
    EXPECT_EQ(empty.status, ReadStatus::Ok);
    EXPECT_EQ(empty.contents, "");
}

// Everything that is not a readable regular file within the limit is refused at once, with a reason:
// nothing blocks (a FIFO without a writer) and nothing is read without end (a device).
struct RefusedReadCase {
    const char* name;
    // Puts the obstacle at the given path. It runs before permissions are restricted, so it can
    // still set up whatever it needs.
    std::function<void(const std::string& path)> make;
    const char* reasonPart;
    bool needsNoOverride = false;  // a permission case: run without root's override
    // gtest finds this by its argument's type and prints the case's name where it would otherwise
    // dump the object's bytes.
    friend void PrintTo(const RefusedReadCase& c, std::ostream* out) { *out << c.name; }
};

class RefusedRead : public FileIoTest, public ::testing::WithParamInterface<RefusedReadCase> {};

TEST_P(RefusedRead, FailsAtOnceWithAReason) {
    const std::string path = Path("saves.dat");
    GetParam().make(path);
    // Optional, so that the restriction is made only for the cases that ask for it and then lasts
    // until the end of the test. Root could otherwise read a file whose permission bits are all
    // off.
    std::optional<test::WithoutPermissionOverride> restricted;
    if (GetParam().needsNoOverride) restricted.emplace();
    // The limit is 1 << 20 = 1048576 bytes, the number the TooLarge case expects to find in the
    // message.
    FileReadResult r = ReadWholeFile(path, 1 << 20);
    EXPECT_EQ(r.status, ReadStatus::Failed);
    EXPECT_TRUE(r.contents.empty());
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(GetParam().reasonPart), std::string::npos) << r.error;
}

// /proc/self/mem looks like a regular file, so it gets past a check of the kind of file and fails
// only at the read, because nothing is mapped at address 0. It stands in for a disk error in the
// middle of a read.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedRead,
    ::testing::Values(
        RefusedReadCase{"Directory", [](const std::string& p) { fs::create_directories(p + "/inside"); }, "a directory"},
        RefusedReadCase{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a FIFO"},
        RefusedReadCase{"EndlessDevice", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "a character device"},
        RefusedReadCase{"TooLarge",
                        [](const std::string& p) {
                            std::ofstream(p, std::ios::binary) << "x";
                            // One byte over the limit is the smallest size that must be refused.
                            fs::resize_file(p, (1 << 20) + 1);  // sparse: no real bytes on disk
                        },
                        "larger than 1048576 bytes"},
        RefusedReadCase{"InputOutputError", [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); },
                        "Input/output error"},
        RefusedReadCase{"NoPermission",
                        [](const std::string& p) {
                            std::ofstream(p) << "secret";
                            fs::permissions(p, fs::perms::none);
                        },
                        "Permission denied", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileIoTest, AFileExactlyAtTheLimitIsRead) {
    Put(Path("f"), std::string(100, 'x'));
    EXPECT_EQ(ReadWholeFile(Path("f"), 100).status, ReadStatus::Ok);
    // The limit itself is still allowed: 100 bytes pass with a limit of 100 and fail with 99.
    EXPECT_EQ(ReadWholeFile(Path("f"), 99).status, ReadStatus::Failed);
}

TEST_F(FileIoTest, NoPermissionIsToldApartByItsErrorNumber) {
    Put(Path("f"), "x");
    fs::permissions(Path("f"), fs::perms::none);
    test::WithoutPermissionOverride restricted;
    // The number lets a caller treat a file it may not read differently from a damaged one without
    // searching the message text.
    EXPECT_EQ(ReadWholeFile(Path("f")).errorNumber, EACCES);
}

// The two copies are made right after each other from the same path, so their names must differ
// even when the clock has hardly moved.
TEST_F(FileIoTest, CopiesKeptAsideNeverReplaceOneAnother) {
    const std::string path = Path("saves.dat");
    std::string first, second, error;
    ASSERT_TRUE(KeepCopyAside(path, "one", &first, &error)) << error;
    ASSERT_TRUE(KeepCopyAside(path, "two", &second, &error)) << error;
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadWholeFile(first).contents, "one");
    EXPECT_EQ(ReadWholeFile(second).contents, "two");
    // Keeping a copy must not leave its own temporary file behind.
    EXPECT_FALSE(fs::exists(path + ".unreadable.tmp"));
    // The time of keeping is in the name.
    EXPECT_EQ(first.rfind(path + ".unreadable-20", 0), 0u) << first;
}

TEST_F(FileIoTest, MovingAsideTakesWhateverIsThereAndReplacesNothing) {
    const std::string path = Path("saves.dat");
    std::string kept, movedDir, error;
    ASSERT_TRUE(KeepCopyAside(path, "earlier", &kept, &error)) << error;
    // A directory with something in it cannot be handled by copying bytes; it has to be moved as a
    // whole, contents included.
    fs::create_directories(path + "/inside");
    ASSERT_TRUE(MoveAside(path, &movedDir, &error)) << error;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_directory(movedDir + "/inside"));
    // The copy kept earlier from the same path must survive the move.
    EXPECT_EQ(ReadWholeFile(kept).contents, "earlier");
    EXPECT_FALSE(MoveAside(path, nullptr, &error));  // nothing left to move
    EXPECT_NE(error.find(path), std::string::npos);
}

}  // namespace
