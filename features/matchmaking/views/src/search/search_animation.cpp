/*
 * Runs the opponent-search screen's motion as tweens that write plain numbers (positions, scales,
 * strip offsets, shown amounts) and then call a change callback, so drawing stays elsewhere.
 * IntroSequence flies the seats in and opens the VS badge and separators. EndSequence opens the
 * stakes and the pot, sends the coins across, and later calls FinalHide, whose completion runs the
 * final handlers. The carousel runs apart from both, one tween per move, until it is stopped. Many
 * callbacks hold a shared alive flag, which teardown lowers before killing tweens. SetupBetValues
 * has to come before EndSequence, because the counters read their start and end values when they
 * begin.
 */
#include "matchmaking/views/search_animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace matchmaking::views {

namespace {

using engine::Ease;
using engine::Seconds;

// Layout numbers are double and engine vectors are float, so the narrowing is done here once.
engine::Vec2 V2(double x, double y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

// Where each seat rests, flies in from and hits, in units from the centre.
PlayerViewAnimator MakeSeat(Point rest, Point offscreen) {
  // For a rest of (-330, -10) the hit is at (-148.5, -4.5), and the bounce goes through (-363,
  // -11) and (-320.1, -9.7) back to (-330, -10).
  PlayerViewAnimator seat;
  seat.initial = offscreen;
  // The hit lands close to the VS badge; the bounce overshoots outwards, then settles.
  seat.hit = {rest.x * 0.45, rest.y * 0.45};
  seat.fly_back = {Point{rest.x * 1.1, rest.y * 1.1}, Point{rest.x * 0.97, rest.y * 0.97}, rest};
  seat.ResetTransform();
  return seat;
}

}  // namespace

// --- counters ---

void BetViewAnimator::SetInitialBet(long long bet) {
  // A seat's counter runs down to zero, since its stake leaves for the pot. The holder starts at
  // full width and no height, so it stays closed until AnimateBetShow opens it.
  initial_value = bet;
  final_value = 0;
  shown = bet;
  holder_x = 1;
  holder_y = 0;
}

void BetViewAnimator::FillBet(engine::TweenManager& tweens,
                              const FindOpponentAnimationSettings& settings, double delay,
                              std::function<void()> changed) {
  // The start value is shown at once, so the label is already right while the delay runs. Any
  // earlier count is killed first, or two tweens would write the same number.
  shown = initial_value;
  if (changed) changed();
  count_tween.Kill();
  count_tween = tweens
                    .FromTo(
                        [this, changed](double value) {
                          // The tween works in doubles; rounding keeps the label on whole amounts,
                          // so 2.5 shows as 3.
                          shown = std::llround(value);
                          if (changed) changed();
                        },
                        static_cast<double>(initial_value), static_cast<double>(final_value),
                        Seconds(settings.fill_up_bet_duration))
                    .SetDelay(Seconds(delay));
}

// --- seats ---

void PlayerViewAnimator::ResetTransform() {
  position = initial;
  scale = 1;
}

// Builds the bounce and the scale pulse paused, then starts the flight to the hit point, whose
// completion plays both. All three are created up front, so KillIntro can cancel whichever stage
// has been reached.
void PlayerViewAnimator::PlayHitAnimation(engine::TweenManager& tweens,
                                          const FindOpponentAnimationSettings& s,
                                          std::function<void()> changed) {
  position = initial;
  auto set_position = [this, changed](engine::Vec2 p) {
    position = {p.x, p.y};
    if (changed) changed();
  };
  auto set_scale = [this, changed](double value) {
    scale = value;
    if (changed) changed();
  };
  // This is the length of one leg of the bounce, not of the whole; each leg starts exactly where
  // the one before it ends.
  const double step = s.backflip_duration;
  const auto at = [](Point p) { return V2(p.x, p.y); };
  hit_sequence = tweens.CreateSequence();
  hit_sequence.Append(tweens.FromTo(set_position, at(hit), at(fly_back[0]), Seconds(step)))
      .Append(tweens.FromTo(set_position, at(fly_back[0]), at(fly_back[1]), Seconds(step)))
      .Append(tweens.FromTo(set_position, at(fly_back[1]), at(fly_back[2]), Seconds(step)))
      .SetEase(Ease::OutQuad)
      .Pause();
  // Half of the whole bounce, so growing and shrinking together last as long as the three legs.
  // With a step of 0.2 the bounce takes 0.6 and each half 0.3.
  const double half = step * static_cast<double>(fly_back.size()) * 0.5;
  hit_sequence2 = tweens.CreateSequence();
  hit_sequence2
      .Append(tweens.FromTo(set_scale, 1.0, after_hit_scale, Seconds(half)).SetEase(Ease::OutCubic))
      .Append(tweens.FromTo(set_scale, after_hit_scale, 1.0, Seconds(half)).SetEase(Ease::InQuad))
      .Pause();
  // The callback keeps its own copy of the flag, so it can test it without touching a seat that
  // may be gone.
  auto keep = alive;
  move_tween = tweens.FromTo(set_position, at(initial), at(hit), Seconds(s.hit_duration))
                   .SetEase(Ease::InSine)
                   .OnComplete([this, keep] {
                     if (!*keep) return;
                     hit_sequence.Play();
                     hit_sequence2.Play();
                   });
}

void PlayerViewAnimator::HideAnimation(engine::TweenManager& tweens,
                                       const FindOpponentAnimationSettings& s,
                                       std::function<void()> changed) {
  // The way out starts from the rest point, wherever the seat was, and a flight still running is
  // killed so that it can't pull the seat back.
  position = fly_back[2];
  move_tween.Kill();
  move_tween = tweens
                   .FromTo(
                       [this, changed](engine::Vec2 p) {
                         position = {p.x, p.y};
                         if (changed) changed();
                       },
                       V2(fly_back[2].x, fly_back[2].y), V2(initial.x, initial.y),
                       Seconds(s.player_hide_duration))
                   .SetEase(Ease::InQuart);
}

void PlayerViewAnimator::AnimateBetShow(engine::TweenManager& tweens,
                                        const FindOpponentAnimationSettings& s,
                                        std::function<void()> changed) {
  // The holder opens from its present height, and the count down starts only once it is fully
  // open. The callback copies the settings but refers to the tween manager, which must therefore
  // outlive the tween.
  auto keep = alive;
  bet.holder_tween = tweens
                         .FromTo(
                             [this, changed](double h) {
                               bet.holder_y = h;
                               if (changed) changed();
                             },
                             bet.holder_y, 1.0, Seconds(s.show_bets_duration))
                         .SetEase(Ease::OutQuad)
                         .OnComplete([this, keep, &tweens, s, changed] {
                           if (*keep) bet.FillBet(tweens, s, 0, changed);
                         });
}

void PlayerViewAnimator::KillAll() {
  *alive = false;
  // With the flag already down, a completion that still arrives does nothing. Nothing here raises
  // the flag again, so this is for teardown; use KillIntro for a seat that will play again.
  KillIntro();
  bet.holder_tween.Kill();
  bet.count_tween.Kill();
}

// Cancels the flight, bounce and pulse and puts the seat back offscreen at normal scale. The
// stake's tweens and the alive flag are left alone, so the seat can be animated again.
void PlayerViewAnimator::KillIntro() {
  move_tween.Kill();
  hit_sequence.Kill();
  hit_sequence2.Kill();
  move_tween = {};
  hit_sequence = {};
  hit_sequence2 = {};
  ResetTransform();
}

// --- coins ---

CoinsObjectPool::CoinsObjectPool(int initial_count) {
  // Coins are held by pointer, so their addresses stay the same when the vector grows; flights in
  // progress keep raw pointers to them.
  for (int i = 0; i < initial_count; ++i) coins_.push_back(std::make_unique<Coin>());
}

// Returns the first idle coin, or adds one when all are in use, so the initial count is no limit.
// The coin is not marked active here: the caller must do that before asking again, or it gets the
// same coin twice.
Coin& CoinsObjectPool::GetPooledObject() {
  for (auto& coin : coins_) {
    if (!coin->active) return *coin;
  }
  coins_.push_back(std::make_unique<Coin>());
  // A coin added late takes the current artwork, as it missed the earlier SetTicketSprite call.
  coins_.back()->ticket = ticket_;
  return *coins_.back();
}

void CoinsObjectPool::ReturnObjectToPool(Coin& coin) {
  // Only the flag and the bounce are cleared; AnimateCoins sets position and alpha anew at the
  // next use.
  coin.active = false;
  coin.bounce = {};
}

void CoinsObjectPool::SetTicketSprite(bool ticket) {
  // Remembered for coins added later, while the loop changes those already made, including any in
  // flight.
  ticket_ = ticket;
  for (auto& coin : coins_) coin->ticket = ticket;
}

void CoinsAnimator::AnimateCoins(engine::TweenManager& tweens,
                                 const FindOpponentAnimationSettings& settings,
                                 std::mt19937& random, std::function<void()> changed,
                                 std::vector<engine::TweenHandle>& flights) {
  // Without a pool there is nothing to throw, and no handle is added to the list.
  if (pool == nullptr) return;
  const double fill = settings.fill_up_bet_duration;
  // The distribution requires its lower bound first, so the two limits are sorted in case they
  // were set the other way round.
  std::uniform_real_distribution<double> bounce(std::min(min_bounce, max_bounce),
                                                std::max(min_bounce, max_bounce));
  for (int i = 0; i < coins_count; ++i) {
    Coin& coin = pool->GetPooledObject();
    coin.active = true;
    coin.position = initial;
    coin.bounce = {};
    coin.alpha = 1;
    const double r = bounce(random);
    // The bounce lies along one axis only. Its sign comes from the random range, so coins can
    // spread to both sides if the range spans zero.
    const engine::Vec2 out = dispersion_y ? V2(0, r) : V2(r, 0);
    Coin* c = &coin;
    auto set_bounce = [c, changed](engine::Vec2 v) {
      c->bounce = {v.x, v.y};
      if (changed) changed();
    };
    // Coins leave 0.05 seconds apart: the tenth starts at 0.45 and, with a fill time of 0.5, lands
    // at 0.95.
    const double start = i * 0.05;
    CoinsObjectPool* owner = pool;
    auto flight = tweens.CreateSequence();
    // After the wait the bounce goes out and back in two halves, with the fade joined to the
    // second. The flight is inserted at the same start time rather than appended, so it runs
    // alongside both halves and ends with them.
    flight.AppendInterval(Seconds(start))
        .Append(tweens.FromTo(set_bounce, V2(0, 0), out, Seconds(fill * 0.5)).SetEase(Ease::InQuad))
        .Append(tweens.FromTo(set_bounce, out, V2(0, 0), Seconds(fill * 0.5)).SetEase(Ease::InQuad))
        .Join(tweens
                  .FromTo(
                      [c, changed](double a) {
                        c->alpha = a;
                        if (changed) changed();
                      },
                      1.0, 0.0, Seconds(fill * 0.5))
                  .SetEase(Ease::InCubic))
        .Insert(Seconds(start),
                tweens
                    .FromTo(
                        [c, changed](engine::Vec2 p) {
                          c->position = {p.x, p.y};
                          if (changed) changed();
                        },
                        V2(initial.x, initial.y), V2(final.x, final.y), Seconds(fill))
                    .SetEase(Ease::InQuad))
        .OnComplete([owner, c, changed] {
          // The coin becomes free for reuse only when its whole sequence has ended, not when it
          // has faded out.
          owner->ReturnObjectToPool(*c);
          if (changed) changed();
        });
    // The caller gets the handle so that it can kill a flight before the coins it points to are
    // destroyed.
    flights.push_back(flight);
  }
}

// --- carousel ---

FindOpponentCarousel::~FindOpponentCarousel() {
  *alive_ = false;
  // The flag is already down, so a callback that still runs returns before using the carousel.
  up_down_move_.Kill();
  final_sequence_.Kill();
}

// Puts built-in pictures on the strip and starts rolling. A built-in picture keeps its variant,
// any other starts at 0, and the one after the last variant wraps to 0. A call while already
// rolling refreshes the pictures without starting another loop.
void FindOpponentCarousel::StartCarousel() {
  avatar = CarouselImage{true, avatar.built_in ? avatar.variant : 0, {}};
  avatar_next = CarouselImage{true, (avatar.variant + 1) % kPlaceholderVariants, {}};
  // A final spin left from an earlier stop would write the strip at the same time as the new roll.
  final_sequence_.Kill();
  break_loop_trigger_ = false;
  Changed();
  if (is_sequence_running_) return;
  is_sequence_running_ = true;
  MakeMove();
}

// Rolls the strip from where it stands to 1, then either calls itself again or begins the final
// spin. As each move is its own tween, a stop request takes effect at the end of a move and never
// in the middle.
void FindOpponentCarousel::MakeMove() {
  auto alive = alive_;
  up_down_move_ = tweens_
                      .FromTo(
                          [this, alive](double y) {
                            if (!*alive) return;
                            strip = y;
                            Changed();
                          },
                          strip, 1.0, engine::Seconds(part_move_duration))
                      .SetEase(Ease::Linear)
                      .OnComplete([this, alive] {
                        if (!*alive) return;
                        EndOfMove();
                        if (!break_loop_trigger_) {
                          MakeMove();
                        } else {
                          // The request is used up here, so it can't end a later roll.
                          break_loop_trigger_ = false;
                          InitFinalAnimationSequence();
                        }
                      });
}

void FindOpponentCarousel::EndOfMove() {
  // The next picture at strip 1 becomes the current one at strip 0, so the swap and the reset
  // below must go together or the strip would jump.
  std::swap(avatar, avatar_next);
  // While rolling on built-in pictures, the next one comes in another colour.
  if (avatar_next.built_in && avatar.built_in) {
    avatar_next.variant = (avatar.variant + 1) % kPlaceholderVariants;
  }
  strip = 0;
  ++moves_done;
  Changed();
}

// Four last moves, each ended by a swap. With a final move duration of 0.1 they are given 0.1,
// 0.15, 0.2 and 1.7 seconds; the last overshoots and settles back, and the ease over the whole
// sequence adds to the slowing.
void FindOpponentCarousel::InitFinalAnimationSequence() {
  auto alive = alive_;
  auto set = [this, alive](double y) {
    if (!*alive) return;
    strip = y;
    Changed();
  };
  auto end = [this, alive] {
    if (*alive) EndOfMove();
  };
  final_sequence_ = tweens_.CreateSequence();
  for (int k = 0; k < 3; ++k) {
    final_sequence_
        .Append(tweens_.FromTo(set, 0.0, 1.0, engine::Seconds(final_move_duration + 0.05 * k))
                    .SetEase(Ease::Linear))
        .AppendCallback(end);
  }
  final_sequence_
      .Append(tweens_.FromTo(set, 0.0, 1.0, engine::Seconds(final_move_duration + 1.6))
                  .SetEase(Ease::OutBack))
      .AppendCallback(end)
      .SetEase(Ease::OutSine);
}

// With the final spin, this only leaves a request: the move in progress finishes and its
// completion starts the spin. Without it, the roll ends within this call.
void FindOpponentCarousel::StopCarousel(bool animate_final) {
  break_loop_trigger_ = true;
  is_sequence_running_ = false;
  if (animate_final) return;
  // The request was set before this, so a completion run here can't start another move; the kill
  // that follows drops any final spin it began.
  if (up_down_move_.IsActive()) up_down_move_.Complete();
  final_sequence_.Kill();
  EndOfMove();
}

// Both pictures are set because later swaps exchange them. An image that is not built in is left
// unchanged by EndOfMove, so the strip rests on it after any number of swaps.
void FindOpponentCarousel::SetAvatar(const CarouselImage& image) {
  avatar = image;
  avatar_next = image;
  Changed();
}

// --- the screen ---

SearchingOpponentsAnimation::SearchingOpponentsAnimation(engine::TweenManager& tweens,
                                                         FindOpponentAnimationSettings s)
    : settings(s), tweens_(tweens) {
  // Two players: face to face across the one separator.
  two_players[0] = MakeSeat({-330, -10}, {-1100, -10});
  // Mirrors the local seat, so both fly the same distance and hit at the same moment.
  two_players[1] = MakeSeat({330, -10}, {1100, -10});
  // Four players, clockwise from the local seat on the left: top, right (the partner), bottom.
  four_players[0] = MakeSeat({-420, 0}, {-1100, 0});
  // y grows downwards, so the top seat has the negative value.
  four_players[1] = MakeSeat({0, -205}, {0, -800});
  four_players[2] = MakeSeat({420, 0}, {1100, 0});
  four_players[3] = MakeSeat({0, 205}, {0, 800});
  // The coins start at each seat's stake, under its avatar and name.
  for (std::size_t i = 0; i < two_players.size(); ++i) {
    const Point rest = two_players[i].Rest();
    // Half the avatar's height leads from its centre to its lower edge, and the stake's distance
    // is added below that.
    coins_two_players[i].initial = {rest.x, rest.y + kAvatarTwo / 2 + kStakeBelowAvatar};
    coins_two_players[i].final = kPotPosition;
    // Every thrower shares the one pool, so coins are reused across seats and layouts.
    coins_two_players[i].pool = &coin_pool;
  }
  for (std::size_t i = 0; i < four_players.size(); ++i) {
    const Point rest = four_players[i].Rest();
    coins_four_players[i].initial = {rest.x, rest.y + kAvatarFour / 2 + kStakeBelowAvatar};
    coins_four_players[i].final = kPotPosition;
    coins_four_players[i].dispersion_y = rest.y == 0;  // the side seats bounce up and down
    coins_four_players[i].pool = &coin_pool;
  }
  // Needs only the closed state of the centre; the seats were already put offscreen by MakeSeat.
  ResetView();
}

SearchingOpponentsAnimation::~SearchingOpponentsAnimation() {
  *alive_ = false;
  // These closures refer to this object, its coins and its seats, so they are killed while those
  // members still exist.
  for (auto& t : end_tweens_) t.Kill();
  for (auto& seat : two_players) seat.KillAll();
  for (auto& seat : four_players) seat.KillAll();
  initial_sequence_.Kill();
}

// Gives seats and coins a change callback that does nothing once the screen's animation is
// destroyed.
std::function<void()> SearchingOpponentsAnimation::ChangedFn() {
  auto alive = alive_;
  return [this, alive] {
    if (*alive) Changed();
  };
}

// Closes the separators, the badge and the pot. Seats and running tweens are not touched, so a
// tween still alive would overwrite these zeros.
void SearchingOpponentsAnimation::ResetView() {
  separator_tl_br = 0;
  separator_tr_bl = 0;
  vs_scale = 0;
  pot.holder_x = 0;
  pot.holder_y = 0;
  Changed();
}

void SearchingOpponentsAnimation::PrepareTransformsFourPlayers() {
  for (auto& seat : four_players) seat.ResetTransform();
  Changed();
}

void SearchingOpponentsAnimation::PrepareTransformsTwoPlayers() {
  PrepareTransformsFourPlayers();
  for (auto& seat : two_players) seat.ResetTransform();
  Changed();
}

// Seats count from the bet down to 0 and the pot from 0 up to the given total, which is taken as
// passed and not worked out from the stakes.
void SearchingOpponentsAnimation::SetupBetValues(long long bet, long long pool_value) {
  for (auto& seat : two_players) seat.bet.SetInitialBet(bet);
  for (auto& seat : four_players) seat.bet.SetInitialBet(bet);
  pot.initial_value = 0;
  pot.final_value = pool_value;
  pot.shown = 0;
  Changed();
}

void SearchingOpponentsAnimation::SetupFlyingObjectsCount(int count) {
  // Only the four-player throwers take this count; the two-player ones keep their own.
  for (auto& coins : coins_four_players) coins.SetObjectCount(count);
}

void SearchingOpponentsAnimation::IntroSequence(bool two) {
  // CenterBetShow picks the coins by this flag, so the later EndSequence call must be for the same
  // layout as the last intro.
  two_players_sequence = two;
  // Old tweens are killed before the values are reset, or they would go on writing over them.
  ResetStartingAnimation();
  ResetView();
  if (two) {
    PrepareTransformsTwoPlayers();
  } else {
    PrepareTransformsFourPlayers();
  }
  auto changed = ChangedFn();
  auto alive = alive_;
  const auto separator = [this, alive](double* value) {
    return [this, alive, value](double v) {
      if (!*alive) return;
      *value = v;
      Changed();
    };
  };
  // The wait is as long as the seats' flight, so the badge and the separators appear at the moment
  // of the hit.
  initial_sequence_ = tweens_.CreateSequence();
  initial_sequence_.AppendInterval(Seconds(settings.hit_duration))
      .Append(tweens_
                  .FromTo(
                      [this, alive](double v) {
                        if (!*alive) return;
                        vs_scale = v;
                        Changed();
                      },
                      0.0, 1.0, Seconds(settings.scale_up_time_duration))
                  .SetEase(Ease::OutElastic))
      .Join(tweens_
                .FromTo(separator(&separator_tr_bl), 0.0, 1.0,
                        Seconds(settings.separator_move_duration))
                .SetEase(Ease::InQuad));
  // The second diagonal is needed only to part four seats; with two it stays at 0.
  if (!two) {
    initial_sequence_.Join(tweens_
                               .FromTo(separator(&separator_tl_br), 0.0, 1.0,
                                       Seconds(settings.separator_move_duration))
                               .SetEase(Ease::InQuad));
  }
  // This fires when the badge and separators are done, at the hit time plus the longer of the two.
  // The seats' bounce has its own timing and is not waited for.
  initial_sequence_.OnComplete([this, alive] {
    if (!*alive) return;
    for (auto& handler : initial_enter_animation_complete) handler();
  });
  if (two) {
    for (auto& seat : two_players) seat.PlayHitAnimation(tweens_, settings, changed);
  } else {
    for (auto& seat : four_players) seat.PlayHitAnimation(tweens_, settings, changed);
  }
  if (sound_) sound_(kAvatarsSmash);
}

void SearchingOpponentsAnimation::EndSequence(bool two) {
  // Drops finished handles, so the list doesn't grow with every replay.
  std::erase_if(end_tweens_, [](const engine::TweenHandle& t) { return !t.IsActive(); });
  auto changed = ChangedFn();
  if (two) {
    for (auto& seat : two_players) seat.AnimateBetShow(tweens_, settings, changed);
  } else {
    for (auto& seat : four_players) seat.AnimateBetShow(tweens_, settings, changed);
  }
  CenterBetShow(two);
  auto alive = alive_;
  // With show 0.3, fill 0.5 and pause 1, hiding starts at 2.1. The pot opens by 0.3, counts from
  // 0.8 and ends at 1.3. For the count to end before the hide, pause plus show must be at least
  // fill.
  end_tweens_.push_back(
      tweens_.CreateSequence()
          .AppendInterval(Seconds(settings.pause_before_hide + settings.fill_up_bet_duration +
                                  2 * settings.show_bets_duration))
          .AppendCallback([this, alive, two] {
            if (*alive) FinalHide(two);
          }));
}

void SearchingOpponentsAnimation::CenterBetShow(bool) {
  auto alive = alive_;
  auto changed = ChangedFn();
  // The pot opens on its start value; the counting begins later, in the completion below.
  pot.shown = pot.initial_value;
  end_tweens_.push_back(tweens_
                            .FromTo(
                                [this, alive](double v) {
                                  if (!*alive) return;
                                  pot.holder_x = v;
                                  pot.holder_y = v;
                                  Changed();
                                },
                                0.0, 1.0, Seconds(settings.show_bets_duration))
                            .SetEase(Ease::OutBack)
                            .OnComplete([this, alive, changed] {
                              if (!*alive) return;
                              if (two_players_sequence) {
                                for (auto& c : coins_two_players) {
                                  c.AnimateCoins(tweens_, settings, random_, changed, end_tweens_);
                                }
                              } else {
                                for (auto& c : coins_four_players) {
                                  c.AnimateCoins(tweens_, settings, random_, changed, end_tweens_);
                                }
                              }
                              // Delayed by one fill time, which is how long the first coin of each
                              // seat flies, so the pot starts to grow as those coins land.
                              pot.FillBet(tweens_, settings, settings.fill_up_bet_duration,
                                          changed);
                              if (sound_) sound_(kChips);
                            }));
}

// The badge vanishes at once, while the pot and the separators close from their present values, so
// a hide that starts early causes no jump.
void SearchingOpponentsAnimation::FinalHide(bool two) {
  vs_scale = 0;
  auto alive = alive_;
  auto changed = ChangedFn();
  const auto set = [this, alive](double* value) {
    return [this, alive, value](double v) {
      if (!*alive) return;
      *value = v;
      Changed();
    };
  };
  auto sequence = tweens_.CreateSequence();
  sequence
      .Append(tweens_
                  .FromTo(
                      [this, alive](double v) {
                        if (!*alive) return;
                        pot.holder_x = v;
                        pot.holder_y = v;
                        Changed();
                      },
                      pot.holder_x, 0.0, Seconds(settings.scale_up_time_duration))
                  .SetEase(Ease::InBack))
      .Join(tweens_
                .FromTo(set(&separator_tr_bl), separator_tr_bl, 0.0,
                        Seconds(settings.separator_move_duration))
                .SetEase(Ease::InQuad));
  if (!two) {
    sequence.Join(tweens_
                      .FromTo(set(&separator_tl_br), separator_tl_br, 0.0,
                              Seconds(settings.separator_move_duration))
                      .SetEase(Ease::InQuad));
  }
  // The end is reported after the longer of the pot and separator times. The seats' way out is not
  // part of this sequence, so a longer hide duration would still be running.
  sequence.OnComplete([this, alive] {
    if (!*alive) return;
    // The handlers run from a copy, so one of them may change the list while it is being walked.
    const auto handlers = final_animation_complete;
    for (auto& handler : handlers) handler();
  });
  end_tweens_.push_back(sequence);
  if (two) {
    for (auto& seat : two_players) seat.HideAnimation(tweens_, settings, changed);
  } else {
    for (auto& seat : four_players) seat.HideAnimation(tweens_, settings, changed);
  }
  if (sound_) sound_(kAvatarsClose);
  Changed();
}

// Cancels the intro for both layouts, since the previous one may have used the other set of seats.
// It covers the intro alone: the tweens of the end sequence are kept in their own list.
void SearchingOpponentsAnimation::ResetStartingAnimation() {
  initial_sequence_.Kill();
  initial_sequence_ = {};
  for (auto& seat : two_players) seat.KillIntro();
  for (auto& seat : four_players) seat.KillIntro();
  Changed();
}

}  // namespace matchmaking::views
