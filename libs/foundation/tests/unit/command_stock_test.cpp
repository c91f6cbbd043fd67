// The stock runnables: the sound player reports Success at once, the URL command runs in every
// context and opens only web addresses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/open_url_command.h"
#include "core/commands/runnable_sound_player.h"

namespace core {
namespace {

enum class Sound { Click, Fanfare };

// Has no base class: the runnable is a template over the player type and calls Play() on it
// directly.
struct FakeSoundPlayer {
  std::vector<Sound> played;
  void Play(Sound sound) { played.push_back(sound); }
};

struct FakeOpener final : IUrlOpener {
  std::vector<std::string> opened;
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
};

// The callback notes how many sounds were played by then. The value 1 shows that Play() came
// before the report, and that the report came within Run().
TEST(RunnableSoundPlayerTest, PlaysThenReportsSuccessAtOnce) {
  auto player = std::make_shared<FakeSoundPlayer>();
  auto factory = RunnableSoundPlayerOf<FakeSoundPlayer, Sound>::MakeFactory(player);
  auto fanfare = factory(Sound::Fanfare);
  std::vector<std::size_t> played_when_reported;
  fanfare->Run([&](ExecutionResult r) {
    EXPECT_TRUE(r.IsSuccess());
    played_when_reported.push_back(player->played.size());
  });
  // Runs without a callback; the sound must still be played.
  factory(Sound::Click)->Run();
  EXPECT_EQ(played_when_reported, (std::vector<std::size_t>{1}));
  EXPECT_EQ(player->played, (std::vector<Sound>{Sound::Fanfare, Sound::Click}));
}

// The guard has no active context, so the command must allow Any to get through.
TEST(OpenURLCommandTest, RunsWithNoActiveContextAndOpensOnlyWebAddresses) {
  auto executor = std::make_shared<CommandExecutor>(std::make_shared<ExecutionGuard>());
  auto opener = std::make_shared<FakeOpener>();
  OpenURLCommand command(opener);
  command.SetExecutor(executor);
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/tessoria/policy.html", true},
      {"HTTP://example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"", false},
  };
  for (const Case& c : cases) {
    opener->opened.clear();
    command.Run(std::string(c.url));
    EXPECT_EQ(opener->opened.size(), c.opens ? 1u : 0u) << c.url;
    // The address is remembered even when it was refused.
    EXPECT_EQ(command.Url(), c.url);
    // Calls Execute() directly, past the executor, to see the result. This opens an accepted
    // address a second time, so it must come after the count above; the next round clears the
    // list.
    EXPECT_EQ(command.Execute().IsSuccess(), c.opens) << c.url;
  }
}

}  // namespace
}  // namespace core
