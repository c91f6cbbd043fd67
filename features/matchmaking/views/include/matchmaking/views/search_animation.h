#pragma once
// The opponent search's animations as plain state over the tween manager, so the widget only
// paints what they hold and tests can step them frame by frame: the face-off intro (avatars
// fly in, hit and bounce back; the VS badge pops; the diagonal separators grow), the stake
// and pot counters, the coins thrown from the seats to the pot, the closing, and the rolling
// avatar carousel of an empty seat. Positions are in units from the screen's centre (y down).
// Frame loop only (the main thread).

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace matchmaking::views {

// Durations in seconds; the scene may set them.
struct FindOpponentAnimationSettings {
  double hit_duration = 0.3;             // flight to the hit position; delay before the VS badge
  double backflip_duration = 0.08;       // each step of the bounce back
  double separator_move_duration = 0.4;  // separators growing and shrinking
  double scale_up_time_duration = 0.5;   // the VS badge popping up; the pot shrinking at the end
  double show_bets_duration = 0.2;       // stake and pot counters appearing
  double fill_up_bet_duration = 1.0;     // counting down and up; the coins' flight
  double pause_before_hide = 0.3;        // before the screen closes
  double player_hide_duration = 0.3;     // avatars sliding out at the end

  // From the game start to the end of the closing (2.2 s with the defaults).
  double FullHideDuration() const {
    return scale_up_time_duration + pause_before_hide + fill_up_bet_duration +
           2 * show_bets_duration;
  }
  double InitialDuration() const {
    return hit_duration + scale_up_time_duration + separator_move_duration;
  }
};

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A counter with its frame: shows `shown`, the frame scaled by (holder_x, holder_y).
class BetViewAnimator {
 public:
  // The stake on a seat: counts down to 0 at the end; its frame starts collapsed.
  void SetInitialBet(long long bet);
  // Shows the initial value; after `delay`, counts to the final value over the fill time.
  void FillBet(engine::TweenManager& tweens, const FindOpponentAnimationSettings& settings,
               double delay, std::function<void()> changed);

  long long initial_value = 0;
  long long final_value = 0;
  long long shown = 0;
  double holder_x = 1;
  double holder_y = 1;
  engine::Tween holder_tween;
  engine::Tween count_tween;
};

// One seat's avatar: where it flies from, hits and rests, and its stake.
class PlayerViewAnimator {
 public:
  void ResetTransform();
  void PlayHitAnimation(engine::TweenManager& tweens, const FindOpponentAnimationSettings& s,
                        std::function<void()> changed);
  void HideAnimation(engine::TweenManager& tweens, const FindOpponentAnimationSettings& s,
                     std::function<void()> changed);
  void AnimateBetShow(engine::TweenManager& tweens, const FindOpponentAnimationSettings& s,
                      std::function<void()> changed);
  void KillIntro();
  // Ends every tween of the seat; it is not animated again.
  void KillAll();
  Point Rest() const { return fly_back[2]; }

  Point initial;
  Point hit;
  std::array<Point, 3> fly_back;
  double after_hit_scale = 1.3;
  Point position;
  double scale = 1;
  BetViewAnimator bet;
  engine::Tween move_tween;
  engine::Sequence hit_sequence;
  engine::Sequence hit_sequence2;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// One coin: the whole coin moves, its face bounces and fades.
struct Coin {
  bool active = false;
  bool ticket = false;
  Point position;
  Point bounce;  // from the coin's own position
  double alpha = 1;
};

// Coins made once and reused; it only grows.
class CoinsObjectPool {
 public:
  explicit CoinsObjectPool(int initial_count = 10);
  // The first idle coin; a new one when every coin flies.
  Coin& GetPooledObject();
  void ReturnObjectToPool(Coin& coin);
  // The sprite of every coin, made or yet to be made.
  void SetTicketSprite(bool ticket);
  const std::vector<std::unique_ptr<Coin>>& PoolOfObjects() const { return coins_; }

 private:
  std::vector<std::unique_ptr<Coin>> coins_;
  bool ticket_ = false;
};

// The coins of one seat, thrown to the pot.
class CoinsAnimator {
 public:
  void AnimateCoins(engine::TweenManager& tweens, const FindOpponentAnimationSettings& settings,
                    std::mt19937& random, std::function<void()> changed,
                    std::vector<engine::TweenHandle>& flights);
  void SetObjectCount(int count) { coins_count = count; }

  Point initial;
  Point final;
  double min_bounce = -40;
  double max_bounce = 50;
  bool dispersion_y = true;
  int coins_count = 5;
  CoinsObjectPool* pool = nullptr;
};

// One picture of a carousel: the built-in avatar (in one of a few placeholder colours while
// the seat rolls) or a player's avatar.
struct CarouselImage {
  bool built_in = true;
  int variant = 0;
  std::string address;
  friend bool operator==(const CarouselImage&, const CarouselImage&) = default;
};

// The rolling avatar of an empty seat: two stacked pictures on a strip that moves down by one
// picture per move; at each move's end the pictures swap and the strip jumps back, so the roll
// never ends until it is stopped, then a final spin of four slowing moves brings it to rest.
class FindOpponentCarousel {
 public:
  static constexpr int kPlaceholderVariants = 5;

  explicit FindOpponentCarousel(engine::TweenManager& tweens) : tweens_(tweens) {}
  ~FindOpponentCarousel();

  void StartCarousel();
  void StopCarousel(bool animate_final);
  void SetAvatar(const CarouselImage& image);
  void SetOnChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  // The strip's offset in pictures (0: `avatar` in view, 1: `avatar_next` in view).
  double strip = 0;
  CarouselImage avatar;
  CarouselImage avatar_next{true, 1, {}};
  double part_move_duration = 0.2;
  double final_move_duration = 0.3;
  bool IsLooping() const { return is_sequence_running_; }
  bool IsSpinning() const { return final_sequence_.IsActive(); }
  int moves_done = 0;  // end-of-move steps so far (for tests)

 private:
  void MakeMove();
  void EndOfMove();
  void InitFinalAnimationSequence();
  void Changed() {
    if (changed_) changed_();
  }

  engine::TweenManager& tweens_;
  std::function<void()> changed_;
  engine::Tween up_down_move_;
  engine::Sequence final_sequence_;
  bool break_loop_trigger_ = false;
  bool is_sequence_running_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The screen's animator: separators, VS badge, pot, the seats and coins of both layouts.
// Seat 0 of a layout is the local player; seat 1 + i shows opponent i.
class SearchingOpponentsAnimation {
 public:
  // The layout's sizes in units: avatars, the stake's centre below an avatar's lower edge, the
  // pot (under the VS badge).
  static constexpr double kAvatarTwo = 170;
  static constexpr double kAvatarFour = 118;
  static constexpr double kStakeBelowAvatar = 62;
  static constexpr Point kPotPosition{0, 112};

  SearchingOpponentsAnimation(engine::TweenManager& tweens,
                              FindOpponentAnimationSettings settings = {});
  ~SearchingOpponentsAnimation();

  void ResetView();
  void PrepareTransformsTwoPlayers();
  void PrepareTransformsFourPlayers();
  void SetupBetValues(long long bet, long long pool);
  void SetupFlyingObjectsCount(int count);
  void TwoPlayersAnimationSequence() { IntroSequence(true); }
  void FourPlayersAnimationSequence() { IntroSequence(false); }
  void TwoPlayersAnimationEndSequence() { EndSequence(true); }
  void FourPlayersAnimationEndSequence() { EndSequence(false); }
  void ResetStartingAnimation();

  void SetOnChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  // Sound cues of the animation (the view plays them).
  void SetOnSound(std::function<void(int)> sound) { sound_ = std::move(sound); }
  enum SoundCue { kAvatarsSmash = 0, kChips = 1, kAvatarsClose = 2 };
  std::vector<std::function<void()>> initial_enter_animation_complete;
  std::vector<std::function<void()>> final_animation_complete;

  FindOpponentAnimationSettings settings;
  double separator_tl_br = 0;  // length share, 0 to 1
  double separator_tr_bl = 0;
  double vs_scale = 0;
  BetViewAnimator pot;
  std::array<PlayerViewAnimator, 2> two_players;
  std::array<PlayerViewAnimator, 4> four_players;
  std::array<CoinsAnimator, 2> coins_two_players;
  std::array<CoinsAnimator, 4> coins_four_players;
  CoinsObjectPool coin_pool;
  bool two_players_sequence = true;

 private:
  void IntroSequence(bool two);
  void EndSequence(bool two);
  void CenterBetShow(bool two);
  void FinalHide(bool two);
  void Changed() {
    if (changed_) changed_();
  }
  std::function<void()> ChangedFn();

  engine::TweenManager& tweens_;
  std::function<void()> changed_;
  std::function<void(int)> sound_;
  engine::Sequence initial_sequence_;
  std::vector<engine::TweenHandle> end_tweens_;
  std::mt19937 random_{20240};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace matchmaking::views
