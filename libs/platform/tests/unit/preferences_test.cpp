#include "engine/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/disk_storage.h"
#include "engine/frame_loop.h"
#include "engine/log_capture.h"
#include "temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void WriteRaw(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class PreferencesTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  fs::path file_ = folder_ / "data" / "prefs.json";
};

TEST_F(PreferencesTest, ValuesSurviveASaveAndReopen) {
  {
    Preferences prefs(file_);
    EXPECT_FALSE(prefs.HasKey("Settings_SoundOn"));
    EXPECT_EQ(prefs.GetInt("Settings_SoundOn", 1), 1) << "missing keys read as the default";
    prefs.SetInt("Settings_SoundOn", 0);
    prefs.SetInt("QuickGame_ServerDataHash", std::numeric_limits<int>::min());
    prefs.SetInt("Big", std::numeric_limits<int>::max());
    prefs.SetFloat("Volume", 0.1f);
    prefs.SetString("LastGameRoom", "room \"7\" — Ω\n");
    prefs.SetString("Empty", "");
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
  }
  Preferences prefs(file_);
  EXPECT_EQ(prefs.GetInt("Settings_SoundOn", 1), 0);
  EXPECT_EQ(prefs.GetInt("QuickGame_ServerDataHash"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.GetInt("Big"), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(prefs.GetString("LastGameRoom"), "room \"7\" — Ω\n");
  EXPECT_TRUE(prefs.HasKey("Empty"));
  EXPECT_EQ(prefs.GetString("Empty", "default"), "");
}

TEST_F(PreferencesTest, AReadOfAnotherKindGivesTheDefault) {
  Preferences prefs(file_);
  prefs.SetInt("n", 3);
  prefs.SetFloat("f", 1.0f);  // whole floats must stay floats through the file
  prefs.SetString("s", "7");
  ASSERT_TRUE(prefs.Save());
  Preferences reopened(file_);
  EXPECT_EQ(reopened.GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(reopened.GetString("n", "d"), "d");
  EXPECT_EQ(reopened.GetInt("f", -1), -1);
  EXPECT_EQ(reopened.GetFloat("f"), 1.0f);
  EXPECT_EQ(reopened.GetInt("s", -1), -1);
}

TEST_F(PreferencesTest, DeletesAreSavedAndNonFiniteFloatsRefused) {
  Preferences prefs(file_);
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  prefs.SetFloat("f", 2.5f);
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteKey("a");
  prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("g", std::numeric_limits<float>::infinity());
  ASSERT_TRUE(prefs.Save());
  {
    Preferences reopened(file_);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetInt("b"), 2);
    EXPECT_EQ(reopened.GetFloat("f"), 2.5f);
    EXPECT_FALSE(reopened.HasKey("g"));
  }
  prefs.DeleteAll();
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(Preferences(file_).HasKey("b"));
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
  const std::string broken_texts[] = {"{\"a\": 1,", "[1, 2]", "", "\x89PNG\r\n"};
  for (const auto& text : broken_texts) {
    SCOPED_TRACE(text);
    WriteRaw(file_, text);
    LogCapture capture;
    Preferences prefs(file_);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(fs::exists(file_));
    std::string kept;
    ASSERT_FALSE(ReadWholeFile(prefs.BrokenFile(), kept));
    EXPECT_EQ(kept, text) << "the old content is kept for a look later";
    EXPECT_EQ(capture.Records("storage", LogLevel::kError).size(), 1u);
    prefs.SetInt("a", 5);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file_).GetInt("a"), 5);
  }
}

TEST_F(PreferencesTest, ValuesOfKindsNotReadAreKeptInTheFileUntilReplaced) {
  WriteRaw(file_, R"({"ok": 4, "flag": true, "list": [1, {"x": 2}], "obj": {"k": "v"},)"
                  R"( "huge": 99999999999, "far": 1.5e300, "half": 0.5, "neg": -5})");
  Preferences prefs(file_);
  EXPECT_EQ(prefs.GetInt("ok"), 4);
  EXPECT_EQ(prefs.GetInt("neg"), -5);
  EXPECT_EQ(prefs.GetFloat("half"), 0.5f);
  for (const char* unread : {"flag", "list", "obj", "huge", "far"}) {
    EXPECT_FALSE(prefs.HasKey(unread)) << unread;
  }
  EXPECT_EQ(prefs.GetFloat("far", 7.0f), 7.0f);  // out of a float's range: not infinity
  EXPECT_FALSE(fs::exists(prefs.BrokenFile()));

  prefs.SetInt("ok", 5);
  prefs.SetString("flag", "replaced");
  prefs.DeleteKey("obj");
  ASSERT_TRUE(prefs.Save());
  std::string text;
  ASSERT_FALSE(ReadWholeFile(file_, text, 1 << 20));
  const auto saved = nlohmann::json::parse(text);
  EXPECT_EQ(saved["ok"], 5);
  EXPECT_EQ(saved["flag"], "replaced");
  EXPECT_FALSE(saved.contains("obj"));
  EXPECT_EQ(saved["list"], nlohmann::json::parse(R"([1, {"x": 2}])"));
  EXPECT_EQ(saved["huge"], 99999999999);
  EXPECT_EQ(saved["far"], 1.5e300);
  EXPECT_EQ(saved["half"], 0.5);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheChangesForTheNextTry) {
  Preferences prefs(file_);
  fs::create_directories(file_);  // a folder where the file should be
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  fs::remove_all(file_);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(file_).GetInt("a"), 1);
}

// A data folder that cannot be written: the autosave backs off instead of trying every frame,
// logs once and then at most once a minute, the values in memory go on, and the first write
// that works saves them.
TEST_F(PreferencesTest, AFailingAutosaveBacksOffAndLogsAtMostOnceAMinute) {
  int attempts = 0;
  bool failing = true;
  Preferences prefs(file_, [&](const fs::path& path, std::string_view text) {
    ++attempts;
    return failing ? std::make_error_code(std::errc::read_only_file_system)
                   : WriteFileAtomically(path, text);
  });
  FrameLoop loop;
  VirtualClock clock(loop, Seconds(0.1));
  LogCapture capture;
  auto autosave = prefs.SaveSoonAfterChanges(loop);
  prefs.SetInt("a", 1);
  clock.Advance(Seconds(2.0));
  EXPECT_EQ(attempts, 2);  // after the quiet spell, then a quiet spell and one second more
  clock.Advance(Seconds(598.0));
  // Ten minutes: tries after waits of 1, 2, 4, ... 32 s, then once a minute.
  EXPECT_GE(attempts, 12);
  EXPECT_LE(attempts, 16);
  const auto lines = capture.Records("storage", LogLevel::kError);
  EXPECT_GE(lines.size(), 9u);
  EXPECT_LE(lines.size(), 11u);
  EXPECT_EQ(prefs.GetInt("a"), 1);
  prefs.SetInt("b", 2);
  EXPECT_TRUE(prefs.HasUnsavedChanges());

  failing = false;
  clock.Advance(Seconds(61.0));
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_EQ(Preferences(file_).GetInt("b"), 2);
  EXPECT_TRUE(capture.Contains("storage", LogLevel::kInfo, "saved after"));
}

TEST_F(PreferencesTest, SaveEveryWritesOnlyAfterThePeriodAndOnlyChanges) {
  FrameLoop loop;
  VirtualClock clock(loop);
  Preferences prefs(file_);
  auto autosave = prefs.SaveEvery(loop, Seconds(2.0));
  prefs.SetInt("a", 1);
  clock.Advance(Seconds(1.9));
  EXPECT_FALSE(fs::exists(file_));
  clock.Advance(Seconds(0.2));
  EXPECT_EQ(Preferences(file_).GetInt("a"), 1);
  autosave.Dispose();
  prefs.SetInt("a", 2);
  clock.Advance(Seconds(5.0));
  EXPECT_EQ(Preferences(file_).GetInt("a"), 1) << "no saves once the handle is gone";
}

// Forks a child that runs `save(generation)` for generations 1, 2, ... and reports each
// completed one through a pipe, waits for a few reports, then kills it with SIGKILL at a
// random moment. Returns how many saves completed, or -1 when the child failed on its own.
template <typename Save>
int KillDuringSaves(std::mt19937& random, int first_generation, Save save) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::close(pipe_fds[0]);
    for (int generation = first_generation;; ++generation) {
      if (!save(generation)) ::_exit(2);
      const char done = 1;
      if (::write(pipe_fds[1], &done, 1) != 1) ::_exit(3);
    }
  }
  ::close(pipe_fds[1]);
  // A random number of completed saves, then a random spin, so the kill lands anywhere.
  const int wait_for = std::uniform_int_distribution<int>(1, 3)(random);
  int completed = 0;
  char byte;
  while (completed < wait_for && ::read(pipe_fds[0], &byte, 1) == 1) ++completed;
  const auto spins = std::uniform_int_distribution<long>(0, 3'000'000)(random);
  volatile long sink = 0;
  for (long i = 0; i < spins; ++i) sink = sink + i;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  while (::read(pipe_fds[0], &byte, 1) == 1) ++completed;
  ::close(pipe_fds[0]);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? completed : -1;
}

std::string Content(int generation, std::size_t size) {
  return std::to_string(generation) + ":" +
         std::string(size, static_cast<char>('a' + generation % 26));
}

// The file must reopen as one complete generation every time: the last completed one, or the
// one being saved when the kill came if its rename got through.
TEST_F(PreferencesTest, AKillDuringSaveLeavesTheOldOrTheNewStore) {
  constexpr int kRounds = 6;
  constexpr std::size_t kBlobBytes = 256 * 1024;
  std::mt19937 random(std::random_device{}());
  int last = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    auto save = [this, prefs = std::unique_ptr<Preferences>()](int generation) mutable {
      if (!prefs) prefs = std::make_unique<Preferences>(file_);  // opened in the child
      prefs->SetString("blob", Content(generation, kBlobBytes));
      prefs->SetInt("generation", generation);
      return prefs->Save();
    };
    const int completed = KillDuringSaves(random, last + 1, std::move(save));
    ASSERT_GE(completed, 1) << "the child failed a save";
    LogCapture capture;
    Preferences reopened(file_);
    const int generation = reopened.GetInt("generation");
    EXPECT_FALSE(fs::exists(reopened.BrokenFile()));
    EXPECT_TRUE(generation == last + completed || generation == last + completed + 1)
        << generation << " after " << last << " + " << completed;
    EXPECT_EQ(reopened.GetString("blob"), Content(generation, kBlobBytes));
    EXPECT_TRUE(capture.Records("storage", LogLevel::kError).empty());
    last = generation;
  }
  // Temporary files of killed saves are swept when the store opens.
  for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
    EXPECT_EQ(entry.path(), file_) << "left behind: " << entry.path();
  }
}

// The same at the level of the atomic write, with a file large enough that nearly every kill
// lands while the temporary file is being written. The contents are made before the fork so
// the child spends its time writing.
TEST_F(PreferencesTest, AKillDuringAnAtomicWriteLeavesTheOldOrTheNewFile) {
  constexpr int kRounds = 6;
  constexpr std::size_t kBytes = 8 * 1024 * 1024;
  constexpr std::size_t kPrefix = 12;  // "%011d:" then the fill of the generation's parity
  std::string contents[2] = {std::string(kPrefix + kBytes, 'a'),
                             std::string(kPrefix + kBytes, 'b')};
  const auto stamp = [&](int generation) -> std::string& {
    auto& content = contents[generation % 2];
    std::snprintf(content.data(), kPrefix + 1, "%011d:", generation);
    content[kPrefix] = generation % 2 == 0 ? 'a' : 'b';  // snprintf's terminator
    return content;
  };
  fs::create_directories(file_.parent_path());
  std::mt19937 random(std::random_device{}());
  int last = 0;
  int killed_mid_write = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const int completed = KillDuringSaves(random, last + 1, [&](int generation) {
      return !WriteFileAtomically(file_, stamp(generation));
    });
    ASSERT_GE(completed, 1) << "the child failed a write";
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
      killed_mid_write += entry.path() != file_;
    }
    RemoveStaleTemporaryFiles(file_);
    std::string text;
    ASSERT_FALSE(ReadWholeFile(file_, text));
    const int generation = std::atoi(text.c_str());
    EXPECT_TRUE(generation == last + completed || generation == last + completed + 1);
    EXPECT_TRUE(text == stamp(generation)) << "a torn file of " << text.size() << " bytes";
    last = generation;
  }
  EXPECT_GT(killed_mid_write, 0) << "no kill landed inside a write; the test proved nothing";
}

TEST_F(PreferencesTest, ChangesReachTheDiskAfterAQuietSpellAndNeverLaterThanTheCap) {
  FrameLoop loop;
  VirtualClock clock(loop, Seconds(0.05));
  Preferences prefs(file_);
  auto autosave = prefs.SaveSoonAfterChanges(loop);
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);  // nothing to save: the loop may rest
  prefs.SetString("theme", "Black");
  EXPECT_EQ(loop.IdleFor(), Seconds(0));  // the change is timed on the next frame
  clock.Frames(4);                        // 0.2 s: not quiet long enough yet
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  EXPECT_NEAR(loop.IdleFor().count(), 0.1, 1e-6);  // the rest of the quiet spell
  clock.Frames(2);
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
  EXPECT_EQ(Preferences(file_).GetString("theme"), "Black");

  // A change every frame never goes quiet: the cap saves it about a second after the first.
  int saved_at = -1;
  for (int i = 0; i < 40 && saved_at < 0; ++i) {
    prefs.SetInt("music", i);
    clock.Frame();
    if (!prefs.HasUnsavedChanges()) saved_at = i;
  }
  EXPECT_GE(saved_at, 18);
  EXPECT_LE(saved_at, 21);
  EXPECT_EQ(Preferences(file_).GetInt("music"), saved_at);

  autosave.Dispose();
  prefs.SetInt("music", 20);
  clock.Frames(40);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
}

// The process is killed with SIGKILL, so nothing runs at exit: only what the autosave wrote
// before the kill can be found by the next start.
TEST_F(PreferencesTest, AChangeSurvivesASigkillRightAfterIt) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    FrameLoop loop;
    VirtualClock clock(loop);
    Preferences prefs(file_);
    auto autosave = prefs.SaveSoonAfterChanges(loop);
    clock.Frame();
    prefs.SetString("theme", "Black");
    prefs.SetInt("sound", 0);
    clock.Advance(Seconds(1.0));  // the frames that run in the second after the change
    const char done = 'k';
    if (::write(ready[1], &done, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char done = 0;
  ASSERT_EQ(::read(ready[0], &done, 1), 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  Preferences next_start(file_);
  EXPECT_EQ(next_start.GetString("theme"), "Black");
  EXPECT_EQ(next_start.GetInt("sound", 1), 0);
}

}  // namespace
}  // namespace engine
