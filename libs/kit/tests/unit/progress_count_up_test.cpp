// The popup's bar and counter on the virtual clock: the count-up from previous to current, a
// counter beyond the total over a full bar, an empty bar for a total of 0, and a new showing
// replacing a running count-up.

#include "kit/task_progress/progress_count_up.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"

namespace core::task_progress {
namespace {

class ProgressCountUpTest : public ::testing::Test {
 protected:
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  std::string text;
  std::vector<std::string> texts;  // each change of the counter
  double bar = -1.0;
  ProgressCountUp count_up{tweens,
                           std::make_shared<TaskProgressSettings>(TaskProgressSettings{0.5f, 2.0f}),
                           {[this](double v) { bar = v; },
                            [this](const std::string& t) {
                              if (t != text) texts.push_back(t);
                              text = t;
                            }}};
};

TEST_F(ProgressCountUpTest, CountsUpFromThePreviousValueOverTheDuration) {
  count_up.Set(2, 5);
  EXPECT_DOUBLE_EQ(bar, 0.4);
  EXPECT_EQ(text, "2/5");
  count_up.Animate(2, 4, 5);
  EXPECT_EQ(text, "2/5");
  clock.Advance(engine::Seconds(0.2));
  EXPECT_GT(bar, 0.4);
  EXPECT_LT(bar, 0.8);
  clock.Advance(engine::Seconds(0.35));
  EXPECT_DOUBLE_EQ(bar, 0.8);
  // Every whole number on the way, each once.
  EXPECT_EQ(texts, (std::vector<std::string>{"2/5", "3/5", "4/5"}));
}

TEST_F(ProgressCountUpTest, BeyondTheTotalAndATotalOfZero) {
  struct Row {
    int from, to, total;
    double bar;
    const char* text;
  };
  const Row rows[] = {{4, 6, 5, 1.0, "6/5"}, {0, 3, 0, 0.0, "3/0"}, {2, 1, 4, 0.25, "1/4"}};
  for (const Row& row : rows) {
    count_up.Animate(row.from, row.to, row.total);
    clock.Advance(engine::Seconds(1));
    EXPECT_DOUBLE_EQ(bar, row.bar) << row.text;
    EXPECT_EQ(text, row.text);
  }
}

TEST_F(ProgressCountUpTest, ANewShowingReplacesARunningCountUp) {
  count_up.Animate(0, 10, 10);
  clock.Advance(engine::Seconds(0.2));
  count_up.Set(1, 2);  // the activation request of the next showing
  EXPECT_EQ(text, "1/2");
  clock.Advance(engine::Seconds(1));
  EXPECT_DOUBLE_EQ(bar, 0.5);  // the old tweens write nothing more
  EXPECT_EQ(text, "1/2");
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace core::task_progress
