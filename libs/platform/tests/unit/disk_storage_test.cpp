/*
 * Runs the storage against a real temporary folder and checks results both through its own calls
 * and through std::filesystem. Paths are relative to the root and are checked before anything is
 * touched, so a refused path reads as missing and fails to write. The last test covers the choice
 * of the default folder, which depends on environment variables.
 */
#include "engine/disk_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The folder is declared before the storage because the storage is built from its path; it is also
// destroyed after it.
class DiskStorageTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  DiskStorage storage_{folder_ / "data"};
};

TEST_F(DiskStorageTest, RootIsCreatedAndEndsWithASlash) {
  EXPECT_TRUE(fs::is_directory(folder_ / "data"));
  // Compared in canonical form, since the temporary folder may itself be reached through a
  // symbolic link.
  EXPECT_EQ(storage_.AbsolutePath(), fs::canonical(folder_ / "data").string() + "/");
}

TEST_F(DiskStorageTest, BytesRoundTripThroughNewFoldersAndReplaceEntirely) {
  // The second write is shorter, 3 bytes over 1000, so overwriting in place without truncating
  // would leave 997 old bytes.
  const Bytes long_data(1000, 0xAB);
  const Bytes short_data = {0, 1, 2};
  ASSERT_TRUE(storage_.Write("cache/images/a.png", long_data));
  EXPECT_TRUE(fs::is_directory(folder_ / "data" / "cache" / "images"));
  ASSERT_TRUE(storage_.Write("cache/images/a.png", short_data));
  EXPECT_EQ(storage_.Read("cache/images/a.png"), short_data) << "no stale tail bytes";
  // The mask drops bits outside the permission set; what remains must be read and write for the
  // owner alone.
  EXPECT_EQ(fs::status(folder_ / "data/cache/images/a.png").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(storage_.Exists("cache/images/a.png"));
  EXPECT_TRUE(storage_.Remove("cache/images/a.png"));
  EXPECT_FALSE(storage_.Exists("cache/images/a.png"));
  EXPECT_TRUE(storage_.Remove("cache/images/a.png")) << "a missing file is nothing to do";
}

TEST_F(DiskStorageTest, MissingFilesReadAsNothingOrEmptyText) {
  EXPECT_EQ(storage_.Read("missing.bin"), std::nullopt);
  // ReadText cannot tell a missing file from an empty one; Read can, by returning nullopt for the
  // first.
  EXPECT_EQ(storage_.ReadText("missing.txt"), "");
  ASSERT_TRUE(storage_.WriteText("notes/hello.txt", "привет\n"));
  EXPECT_EQ(storage_.ReadText("notes/hello.txt"), "привет\n");
  ASSERT_TRUE(storage_.Write("empty.bin", Bytes{}));
  EXPECT_EQ(storage_.Read("empty.bin"), Bytes{}) << "an empty file is not a missing one";
}

TEST_F(DiskStorageTest, PathsThatCouldLeaveTheFolderAreRefused) {
  ASSERT_TRUE(storage_.WriteText("inside.txt", "mine"));
  fs::create_directories(folder_ / "outside");
  fs::create_symlink(folder_ / "outside", folder_ / "data" / "link");
  // The target does not exist yet, so a write that followed this link would create x.txt outside
  // the root.
  fs::create_symlink(folder_ / "outside" / "x.txt", folder_ / "data" / "file-link");

  const char* const refused[] = {
      "",
      "/etc/passwd",
      "../outside/x.txt",
      "cache/../../outside/x.txt",
      "a/../..",
      "..",
      ".",
      "cache/..",
      "link/x.txt",
      "file-link",
      "link",
  };
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    EXPECT_EQ(storage_.Resolve(path), std::nullopt);
    EXPECT_FALSE(storage_.WriteText(path, "escaped"));
    EXPECT_FALSE(storage_.Exists(path));
    EXPECT_EQ(storage_.Read(path), std::nullopt);
  }
  // The length is given because a plain C string would end at the zero byte and test the harmless
  // name "a".
  EXPECT_EQ(storage_.Resolve(std::string("a\0b", 3)), std::nullopt);
  // Looks at the disk itself, in case a refused write reported failure but still landed outside.
  EXPECT_FALSE(fs::exists(folder_ / "outside" / "x.txt"));
  // This path leads back into the root, yet climbing out on the way is enough to refuse it.
  EXPECT_FALSE(storage_.Remove("../data/inside.txt"));
  EXPECT_EQ(storage_.ReadText("inside.txt"), "mine");
  // Harmless spellings stay inside and are accepted.
  EXPECT_EQ(storage_.Resolve("./cache//b.txt"), storage_.Root() / "cache" / "b.txt");
}

TEST_F(DiskStorageTest, AFailedWriteIsReportedAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(storage_.WriteText("taken/keep.txt", "old"));
  // A folder stands where the file should go, so the final rename fails.
  EXPECT_FALSE(storage_.WriteText("taken", "new"));
  EXPECT_EQ(storage_.ReadText("taken/keep.txt"), "old");
  // The failed write went to the root, so a leftover temporary file would show up here beside
  // "taken".
  for (const auto& entry : fs::directory_iterator(folder_ / "data")) {
    EXPECT_EQ(entry.path().filename(), "taken") << "left behind: " << entry.path();
  }
}

TEST(DefaultDataFolderTest, FollowsXdgThenHome) {
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the text getenv points to may change with the next setenv. The pointer
  // is afterwards only tested for null, which tells an unset variable from an empty one when
  // restoring.
  const std::string saved = old_xdg ? old_xdg : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
  EXPECT_EQ(DefaultDataFolder("tessoria"), fs::path("/tmp/xdg-data/tessoria"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
  // A relative XDG_DATA_HOME counts as if it were unset, so the path is built from HOME.
  EXPECT_EQ(DefaultDataFolder("tessoria"), fs::path(std::getenv("HOME")) / ".local/share/tessoria");
  if (old_xdg) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace engine
