/*
 * Exercises file storage through static calls that all work relative to one data folder. Before
 * each test the fixture points that folder at a scratch directory, and the tests then compare what
 * the calls return with what is really on disk. The data folder is shared static state, so it must
 * be set before the first read or write.
 */
#include "core/storage/disk_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/log/debug.h"
#include "core/testing/scratch_folder.h"

namespace core {
namespace {

namespace fs = std::filesystem;

class CoreDiskStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { DiskStorage::SetDataFolder(root_); }

  static std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
  }

  testing_support::ScratchFolder folder_{"core_disk_storage"};
  // The canonical form resolves symbolic links and needs an existing directory, so folder_ must be
  // declared first.
  fs::path root_ = fs::canonical(folder_.Path());
};

TEST_F(CoreDiskStorageTest, AbsolutePathEndsWithASlash) {
  const std::string path = DiskStorage::AbsolutePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), '/');
  EXPECT_TRUE(fs::equivalent(path, root_));
}

TEST_F(CoreDiskStorageTest, MissingFilesReadAsNothingAndRemoveIsQuiet) {
  DebugCapture log;
  EXPECT_FALSE(DiskStorage::Read("cache/none.png"));
  EXPECT_EQ(DiskStorage::ReadText("none.txt"), "");
  EXPECT_FALSE(DiskStorage::Exists("none.txt"));
  DiskStorage::Remove("none.txt");
  EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

TEST_F(CoreDiskStorageTest, WriteCreatesFoldersAndReplacesWithoutAStaleTail) {
  ASSERT_TRUE(DiskStorage::Write("a/b/picture.png", Bytes("a long first version")));
  EXPECT_TRUE(fs::is_directory(root_ / "a" / "b"));
  ASSERT_TRUE(DiskStorage::Write("a/b/picture.png", Bytes("short")));
  EXPECT_EQ(DiskStorage::Read("a/b/picture.png"), Bytes("short"));
  // The size on disk is checked too: "short" is 5 bytes, so nothing of the longer first version is
  // left behind it.
  EXPECT_EQ(fs::file_size(root_ / "a/b/picture.png"), 5u);

  ASSERT_TRUE(DiskStorage::WriteText("note.txt", "привет, a longer text"));
  ASSERT_TRUE(DiskStorage::WriteText("note.txt", "hi"));
  EXPECT_EQ(DiskStorage::ReadText("note.txt"), "hi");
  EXPECT_TRUE(DiskStorage::Exists("note.txt"));
  DiskStorage::Remove("note.txt");
  EXPECT_FALSE(DiskStorage::Exists("note.txt"));
}

TEST_F(CoreDiskStorageTest, PathsOutsideTheFolderAreRefusedAndReported) {
  // The folder holds the data folder and a sibling file the paths try to reach.
  DiskStorage::SetDataFolder(root_ / "data");
  const fs::path outside = root_ / "outside.txt";
  DebugCapture log;
  const std::string absolute = (root_ / "absolute.txt").string();
  // The third path enters "a", steps back and then climbs once more, so it names the same outside
  // file as the first. A check on the leading characters alone would miss it.
  for (const std::string& path :
       {std::string("../outside.txt"), absolute, std::string("a/../../outside.txt")}) {
    EXPECT_FALSE(DiskStorage::Write(path, Bytes("x"))) << path;
    EXPECT_FALSE(DiskStorage::Read(path)) << path;
    EXPECT_FALSE(DiskStorage::WriteText(path, "x")) << path;
  }
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(absolute));
  // Three paths times one Write and one Read give 6. The refused WriteText calls return false
  // without adding to this count.
  EXPECT_EQ(log.Count(LogLevel::Exception), 6u);  // each refused Write and Read
}

}  // namespace
}  // namespace core
