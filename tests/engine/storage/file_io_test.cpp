// Whole-file reads and the crash-safe write: replace, stale temporary files, failures that keep the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/file_io.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class FileIoTest : public test::EngineTest {
protected:
    std::string Path(const std::string& name) const { return dataDir_ + "/" + name; }
    static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(FileIoTest, WriteReplacesWholeContentsAndReadsBackBinary) {
    const std::string path = Path("f.dat");
    const std::string binary("a\0b\xff\n", 5);
    Put(path, std::string(1000, 'x'));
    ASSERT_TRUE(WriteFileAtomically(path, binary));
    FileReadResult read = ReadWholeFile(path);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.contents, binary);
    EXPECT_FALSE(fs::exists(AtomicTempPath(path)));
}

TEST_F(FileIoTest, StaleTemporaryFileFromACrashIsReplaced) {
    const std::string path = Path("f.dat");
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
    EXPECT_NE(error.find(AtomicTempPath(path)), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(path).contents, "old contents");
}

TEST_F(FileIoTest, WriteIntoMissingDirectoryFails) {
    std::string error;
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
    EXPECT_EQ(empty.status, ReadStatus::Ok);
    EXPECT_EQ(empty.contents, "");
}

}  // namespace
