/*
 * Runs one online table for a tile game on top of a referee object that holds the rules and the
 * game state. Room callbacks seat people and bots, and the game starts once every seat is filled
 * and ready. Player events and bot timers become referee calls; the notices that come back pass
 * through Dispatch, which sends them, publishes scores, re-arms the turn deadline and wakes the
 * bots again. Timers are kept as ids where 0 means none pending, so each callback clears its id
 * before it does work that may schedule a new one. Profiles, options, missions and declined
 * invitations live in state shared with other rooms.
 */
#include "stand_in/game_room_plugin.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "game_rooms_shared.h"
#include "stand_in/advert_rewards.h"
#include "stand_in/game_wire.h"
#include "stand_in/log.h"
#include "stand_in/protocol.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "table";
// Upper limit for the wait between a bot's draws; ScheduleBots uses bot_think instead when that is
// shorter.
constexpr std::chrono::milliseconds kBotDrawPause{150};

int IntProperty(const Map& properties, const char* key, int fallback) {
  const Value* value = properties.Find(key);
  if (value == nullptr) return fallback;
  if (std::optional<std::int64_t> number = value->AsInt()) return static_cast<int>(*number);
  if (const double* real = value->As<double>()) return static_cast<int>(*real);
  if (const Float32* real = value->As<Float32>()) return static_cast<int>(real->value);
  return fallback;
}

// Turns client-supplied room properties into rules the referee can run with. Text that names no
// known variant becomes kDraw, while a missing or non-text mode keeps the default of RefereeRules.
RefereeRules RulesFrom(const RoomSetup& setup, const GameRoomOptions& options) {
  RefereeRules rules;
  const Value* mode = setup.properties.Find("C3");
  if (mode != nullptr && mode->IsString()) {
    rules.variant = ParseVariant(*mode->AsString()).value_or(Variant::kDraw);
  }
  const int fallback_players = setup.max_players > 0 ? setup.max_players : 2;
  // The clamp also covers the fallback, so a setup with max_players 6 and no usable property still
  // gives 4 seats.
  rules.players = std::clamp(IntProperty(setup.properties, "C2", fallback_players), 2, 4);
  // Depends on the variant, so the mode has to be parsed before this line.
  const int default_final = ReachingFinalScoreLoses(rules.variant) ? 101 : 100;
  const int final_score = IntProperty(setup.properties, "C4", default_final);
  // Zero and negative targets are replaced as well: a value of 0 gives 101 where reaching the
  // score loses, and 100 elsewhere.
  rules.final_score = final_score > 0 ? final_score : default_final;
  rules.turn_time = options.turn_time;
  rules.ready_wait = options.ready_wait;
  return rules;
}

// Advances the shared room counter on each call, with or without a fixed seed. With seed 42 and a
// counter of 3 the result is 45, so rooms made in the same order get the same seeds. Without a
// seed, two random draws fill the low and high halves of the 64 bits.
std::uint64_t NextSeed(GameRooms::Shared& shared) {
  const std::uint64_t n = shared.rooms_made++;
  if (shared.options.seed) return *shared.options.seed + n;
  return std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32);
}

// A stable account id for a user without a profile.
int AccountIdOf(const std::string& user_id) {
  // The remainder lies between 0 and 899999, so the id lies between 100000 and 999999.
  return 100000 + static_cast<int>(std::hash<std::string>{}(user_id) % 900000);
}

// The error is shaped as a failed raise-event operation, with the plug-in's own code and data
// inside the parameters.
Reply PluginError(int code, Value data) {
  Reply reply = Reply::Error(op::kRaiseEvent, return_code::kPluginError);
  reply.params = game_wire::PluginErrorParams(code, std::move(data));
  return reply;
}

}  // namespace

// The referee's initializer reads shared_ and not the moved-from parameter, so shared_ must be
// declared before referee_ in the class. That initializer also calls NextSeed, which counts this
// room in rooms_made before the body runs.
GameRoomPlugin::GameRoomPlugin(std::shared_ptr<GameRooms::Shared> shared, const RoomSetup& setup)
    : shared_(std::move(shared)),
      plugin_(setup.plugin),
      settings_(setup.properties),
      referee_(RulesFrom(setup, shared_->options), NextSeed(*shared_)),
      created_(std::chrono::steady_clock::now()) {
  // A negative bet counts as 0, and a bet of 0 switches off the balance check, the pot and the
  // cashback offer.
  bet_ = std::max(0, IntProperty(settings_, "C0", 0));
  tournament_ = settings_.Contains("C5") || plugin_ == "tessoria_tournament";
  // 1 stands for tickets and 0 for coins, as BalancesAllow reads them; the same number is the
  // reward key in SendGameOver.
  currency_ = tournament_ ? 1 : 0;
  // rooms_made already includes this room here. With seed 42 and a count of 1 the value is 42 *
  // 7919 + 1 = 332599, and each bot then adds its actor number to get a sequence of its own.
  bot_seed_ = shared_->options.seed ? *shared_->options.seed * 7919 + shared_->rooms_made
                                    : std::random_device{}();
}

// Time since the room was made, on a steady clock, so a change of the system clock cannot move a
// turn deadline. Times given to the referee and deadlines read from it share this zero point.
Referee::Time GameRoomPlugin::Now() const {
  return std::chrono::duration_cast<Referee::Time>(std::chrono::steady_clock::now() - created_);
}

void GameRoomPlugin::OnCreated(IRoomContext& room) {
  room.SetRoomProperties(Map{{"currency", currency_}});
  LogInfo(kChannel, "room '" + room.Name() + "': " + VariantName(referee_.rules().variant) + ", " +
                        std::to_string(referee_.rules().players) + " players, to " +
                        std::to_string(referee_.rules().final_score));
}

int GameRoomPlugin::PersonCount(IRoomContext& room) const {
  int persons = 0;
  for (const ActorInfo& actor : room.Actors()) persons += IsBot(actor.actor_nr) ? 0 : 1;
  return persons;
}

// A returning player gets just a sync, because the seat was dressed at the first join. A new one
// is given a profile, may use up the reservation for that seat, and may start the wait for bots or
// the game itself.
void GameRoomPlugin::OnActorJoined(IRoomContext& room, int actor_nr, bool rejoined) {
  if (IsBot(actor_nr)) return;
  if (rejoined) {
    SendSync(room, actor_nr);
    return;
  }
  DressPlayer(room, actor_nr);
  if (reserved_.erase(actor_nr) != 0) PublishSlots(room);  // the invited friend came
  UpdateRelations(room);
  // A pending timer is left alone, so later joins do not push back the moment when bots arrive.
  if (BotsAllowed() && fill_timer_ == 0 &&
      static_cast<int>(room.Actors().size()) < referee_.rules().players) {
    fill_timer_ = room.Schedule(shared_->options.bot_wait, [this, &room] {
      // Must come before FillWithBots, which may store a new timer id here; clearing it afterwards
      // would lose that id.
      fill_timer_ = 0;
      FillWithBots(room);
    });
  }
  MaybeStartGame(room);
}

// A negative bot_wait turns bots off altogether, while zero lets them in without a wait. Friends
// rooms need their own option as well.
bool GameRoomPlugin::BotsAllowed() const {
  const bool private_room = plugin_ == "tessoria_friends";
  return shared_->options.bot_wait >= std::chrono::milliseconds::zero() &&
         (!private_room || shared_->options.bots_in_private_rooms);
}

// Looks for a profile in the shared player table first, then through the profile_of hook, and at
// last makes one up from the actor number and user id.
void GameRoomPlugin::DressPlayer(IRoomContext& room, int actor_nr) {
  const std::optional<ActorInfo> actor = room.Actor(actor_nr);
  if (!actor) return;
  PlayerProfile profile;
  auto known = shared_->data.players.find(actor->user_id);
  std::optional<PlayerProfile> signed_in;
  // The hook is asked just for users the table lacks, so a table entry takes precedence over it.
  if (known == shared_->data.players.end() && shared_->options.profile_of) {
    signed_in = shared_->options.profile_of(actor->user_id);
  }
  if (known != shared_->data.players.end()) {
    profile = known->second;
  } else if (signed_in) {
    profile = *signed_in;
  } else {
    profile.name = "Player " + std::to_string(actor_nr);
    profile.id = AccountIdOf(actor->user_id);
  }
  room.SetPlayerProperties(actor_nr, Map{{"username", profile.name},
                                         {"id", profile.id},
                                         {"level", profile.level},
                                         {"avatar", profile.avatar},
                                         {"frame", profile.frame}});
}

// Each person's "relations": -1 (a friend request may be sent) for the other persons, 0 for
// itself, bots and empty seats.
void GameRoomPlugin::UpdateRelations(IRoomContext& room) {
  // The list is one snapshot for the whole pass: property updates made below do not change what
  // later comparisons see.
  const std::vector<ActorInfo> actors = room.Actors();
  for (const ActorInfo& actor : actors) {
    if (IsBot(actor.actor_nr)) continue;
    Array relations;
    for (int seat = 1; seat <= referee_.rules().players; ++seat) {
      // Seats and actor numbers are the same thing here. At a table for four with people at 1 and
      // 2 and a bot at 3, actor 1 gets 0, -1, 0, 0.
      const bool person = seat != actor.actor_nr && !IsBot(seat) &&
                          std::any_of(actors.begin(), actors.end(),
                                      [&](const ActorInfo& a) { return a.actor_nr == seat; });
      relations.emplace_back(person ? -1 : 0);
    }
    const Value* current = actor.properties.Find("relations");
    // Writes the list when it is missing or different, so repeated calls cause no needless
    // property updates.
    if (current == nullptr || !(*current == Value(relations))) {
      room.SetPlayerProperties(actor.actor_nr, Map{{"relations", relations}});
    }
  }
}

// Seats bots until actors and held seats together fill the table, then tries to start the game.
// Does nothing when no person is present.
void GameRoomPlugin::FillWithBots(IRoomContext& room) {
  if (PersonCount(room) == 0) return;
  const auto& profiles = shared_->data.bots;
  // Seats the master holds for people on their way stay theirs.
  const int held = room.SeatsTaken() - static_cast<int>(room.Actors().size());
  while (static_cast<int>(room.Actors().size()) + held < referee_.rules().players) {
    PlayerProfile profile;
    if (!profiles.empty()) {
      // Profiles are reused in turn: with three of them, the fourth bot gets the first profile
      // again.
      profile = profiles[static_cast<std::size_t>(bots_made_) % profiles.size()];
    } else {
      profile.name = "Bot " + std::to_string(bots_made_ + 1);
      profile.id = 900000 + bots_made_;
    }
    // The counter goes up here, after the profile was chosen, so the first bot is "Bot 1" with id
    // 900000 and a user id ending in "-1". The counter does not fall when a bot leaves, which
    // keeps user ids distinct within the room.
    const std::string uid = "bot-" + room.Name() + "-" + std::to_string(++bots_made_);
    const int actor_nr = room.AddServerActor(uid, Map{});
    bots_.emplace(actor_nr, BotSeat{Bot(bot_seed_ + static_cast<std::uint64_t>(actor_nr)), 0});
    // Ready is set together with the profile, since MaybeStartGame wants it from every actor, bots
    // included.
    room.SetPlayerProperties(actor_nr, Map{{"username", profile.name},
                                           {"id", profile.id},
                                           {"level", profile.level},
                                           {"avatar", profile.avatar},
                                           {"frame", profile.frame},
                                           {"ready", true}});
    LogInfo(kChannel, "room '" + room.Name() + "': bot '" + profile.name + "' sits at " +
                          std::to_string(actor_nr));
  }
  UpdateRelations(room);
  if (referee_.State() == TableState::kGameOver) {
    // After a finished game each seat also needs an entry in rematch_; a bot that sits down now
    // missed the one SendGameOver gave the others.
    for (const auto& [actor_nr, seat] : bots_) rematch_.insert(actor_nr);
  }
  if (held > 0) {
    // Look again later: a held seat whose user never comes is freed by the server.
    constexpr std::chrono::milliseconds kHeldSeatRecheck{500};
    fill_timer_ =
        room.Schedule(std::max(shared_->options.bot_wait, kHeldSeatRecheck), [this, &room] {
          fill_timer_ = 0;
          FillWithBots(room);
        });
  }
  MaybeStartGame(room);
}

void GameRoomPlugin::OnActorLeft(IRoomContext& room, int actor_nr, LeaveReason) {
  if (IsBot(actor_nr)) {
    // Cancelled before the erase, because the timer id is stored in the entry that is about to go.
    room.Cancel(bots_.at(actor_nr).timer);
    bots_.erase(actor_nr);
    return;
  }
  // Whoever takes this seat next has to agree to a rematch personally.
  rematch_.erase(actor_nr);
  if (closing_) return;
  if (PersonCount(room) == 0) {
    // Nobody to play for: the bots go, and the room closes once empty.
    room.Cancel(fill_timer_);
    fill_timer_ = 0;
    // With no people left, neither the fill timer nor the turn deadline may start more play.
    room.Cancel(deadline_timer_);
    deadline_timer_ = 0;
    std::vector<int> bots;
    for (const auto& [bot, seat] : bots_) bots.push_back(bot);
    // Works on a copied list, as OnActorLeft erases from bots_ when a bot goes, and the zero delay
    // lets the present callback finish before the removals begin.
    room.Schedule(std::chrono::milliseconds(0), [&room, bots] {
      for (int bot : bots) room.RemoveActor(bot);
    });
    return;
  }
  const TableState state = referee_.State();
  // Before the start and after the end of a game the seat is simply left free for another player
  // or a seated bot.
  if (BotsAllowed() && state != TableState::kWaitingForStart && state != TableState::kGameOver) {
    // A player who left a running game: a bot plays the rest of it for that seat, without an
    // actor of its own (the others see the player gone).
    bots_.emplace(actor_nr, BotSeat{Bot(bot_seed_ + static_cast<std::uint64_t>(actor_nr)), 0});
    LogInfo(kChannel,
            "room '" + room.Name() + "': a bot plays on for actor " + std::to_string(actor_nr));
    // It may be the departed player's turn right now, and no other event would wake the new bot.
    ScheduleBots(room);
  }
  UpdateRelations(room);
}

// Reacts to a "ready" that turns true and ignores other changes, including the resets to false
// made by this class. After a game over the same signal also counts as consent to a rematch.
void GameRoomPlugin::OnPlayerPropertiesChanged(IRoomContext& room, int actor_nr,
                                               const Map& changes) {
  const Value* ready = changes.Find("ready");
  if (ready == nullptr || ready->AsBool() != true) return;
  if (referee_.State() == TableState::kGameOver) rematch_.insert(actor_nr);
  MaybeStartGame(room);
}

// Called after each event that could complete the table; it returns quietly until all conditions
// hold. The game must be unstarted or over, each seat taken, each actor ready, and after a game
// each seat also listed in rematch_.
void GameRoomPlugin::MaybeStartGame(IRoomContext& room) {
  const TableState state = referee_.State();
  if (state != TableState::kWaitingForStart && state != TableState::kGameOver) return;
  const std::vector<ActorInfo> actors = room.Actors();
  const int players = referee_.rules().players;
  if (static_cast<int>(actors.size()) != players) return;
  for (int seat = 1; seat <= players; ++seat) {
    const auto& actor = actors[static_cast<std::size_t>(seat - 1)];
    // The referee's seats are actor numbers, so the actor at index 0 must be number 1, and so on.
    // Actors 1, 2 and 4 fill a three-player room by count but leave seat 3 without a player, so
    // the game stays unstarted.
    if (actor.actor_nr != seat) {
      LogWarning(kChannel, "room '" + room.Name() + "': actor numbers are not 1 to " +
                               std::to_string(players) + "; the game cannot start");
      return;
    }
    const Value* ready = actor.properties.Find("ready");
    if (ready == nullptr || ready->AsBool() != true) return;
    if (state == TableState::kGameOver && rematch_.count(seat) == 0) return;
  }
  // Runs before any stake is taken, so nobody pays for a game that another player's short balance
  // stops.
  if (!BalancesAllow(room)) return;
  TakeStakes(room);
  room.Cancel(fill_timer_);
  fill_timer_ = 0;
  room.SetOpen(false);
  rematch_.clear();
  // Must come before StartGame, as it asks the referee how many rounds the finished game had.
  if (state == TableState::kGameOver) ClearRoundScores(room);
  if (!shared_->options.scripted_deals.empty()) {
    // The first scripted deal belongs to round 0; Dispatch supplies the later ones as rounds end.
    referee_.ScriptNextDeal(shared_->options.scripted_deals.front());
  }
  LogInfo(kChannel, "room '" + room.Name() + "': the game starts");
  Dispatch(room, referee_.StartGame(Now()));
}

// Charges each person through the balance hook with a negative amount; bots pay nothing, and
// without a hook no stake is taken.
void GameRoomPlugin::TakeStakes(IRoomContext& room) {
  const auto& change = shared_->options.on_balance_change;
  if (!change) return;
  for (const ActorInfo& actor : room.Actors()) {
    if (IsBot(actor.actor_nr)) continue;
    // A tournament's entry stake is each person's own, in tickets.
    const int stake =
        tournament_ ? std::max(0, IntProperty(actor.properties, "tournament_bet", 0)) : bet_;
    if (stake > 0) change(actor.user_id, currency_, -stake);
  }
}

// Goes through all the people and does not stop at the first shortfall, so everyone who is short
// is told in one pass. Users without a table entry or a recorded balance are let through.
bool GameRoomPlugin::BalancesAllow(IRoomContext& room) {
  if (bet_ <= 0) return true;
  bool allowed = true;
  for (const ActorInfo& actor : room.Actors()) {
    if (IsBot(actor.actor_nr)) continue;
    auto known = shared_->data.players.find(actor.user_id);
    if (known == shared_->data.players.end()) continue;
    const std::optional<int> balance = currency_ == 1 ? known->second.tickets : known->second.coins;
    if (!balance || *balance >= bet_) continue;
    allowed = false;
    SendPluginError(room, actor.actor_nr,
                    currency_ == 1 ? game_wire::plugin_error::kNotEnoughTickets
                                   : game_wire::plugin_error::kNotEnoughCoins,
                    Map{{0, bet_}});
    // Not ready any more, so the same shortfall is not reported again and again.
    room.SetPlayerProperties(actor.actor_nr, Map{{"ready", false}});
  }
  return allowed;
}

void GameRoomPlugin::OnRaiseEvent(IRoomContext& room, const RaisedEvent& event) {
  switch (event.code) {
    case game_wire::kGameEvent:
      OnGameEvent(room, event);
      return;
    case game_wire::kSync:
      SendSync(room, event.sender);
      return;
    case game_wire::kChat:
      OnChat(room, event);
      return;
    case kInviteFriendEvent:
      OnInviteFriend(room, event);
      return;
    case kAddFriendEvent:
      OnAddFriend(room, event);
      return;
    default:
      LogDebug(kChannel, "room '" + room.Name() + "': event " + std::to_string(event.code) +
                             " from actor " + std::to_string(event.sender) + " is not handled");
  }
}

// Reads key 0 as the action and key 1 as its data. Content that is no map leaves the action empty,
// which matches no action and so ends in the unreadable error.
void GameRoomPlugin::OnGameEvent(IRoomContext& room, const RaisedEvent& event) {
  const Map* content = event.content.AsMap();
  const std::optional<std::int64_t> action = content ? IntegerAt(*content, 0) : std::nullopt;
  const Value* data_value = content ? content->Find(1) : nullptr;
  const Map* data = data_value ? data_value->AsMap() : nullptr;
  const int seat = event.sender;
  // Readiness carries no data and cannot be refused, so its notices go straight out.
  if (action == game_wire::action::kReady) {
    Dispatch(room, referee_.Ready(seat, Now()));
    return;
  }
  RefereeResult result;
  if (action == game_wire::action::kMove && data != nullptr && data->Contains(0)) {
    const std::optional<std::int64_t> bone = IntegerAt(*data, 0);
    // The parent key must be there: nil (or -1) names no parent, a missing key is unreadable.
    const Value* parent_value = data->Find(1);
    // Three outcomes: a missing key gives no value and is rejected below, nil becomes -1, and
    // anything else must read as an integer.
    const std::optional<std::int64_t> parent = parent_value == nullptr ? std::nullopt
                                               : parent_value->IsNil()
                                                   ? std::optional<std::int64_t>(-1)
                                                   : parent_value->AsInt();
    if (!bone || !parent) {
      SendPluginError(room, seat, game_wire::plugin_error::kUnreadable, event.content);
      return;
    }
    result = referee_.Play(seat, {static_cast<int>(*bone), static_cast<int>(*parent)}, Now());
  } else if (action == game_wire::action::kTake && data != nullptr &&
             IntegerAt(*data, 0).has_value()) {
    result = referee_.Take(seat, static_cast<int>(*IntegerAt(*data, 0)), Now());
  } else {
    SendPluginError(room, seat, game_wire::plugin_error::kUnreadable, event.content);
    return;
  }
  // The sender gets its own content back with the refusal code; the other players hear nothing.
  if (result.refusal) {
    SendPluginError(room, seat, static_cast<int>(*result.refusal), event.content);
    return;
  }
  Dispatch(room, result.notices);
}

// The target is an actor number, not an account id. Both sides must be seated and different, and
// the target must be a person with a user id; otherwise the request is logged and dropped without
// an answer.
void GameRoomPlugin::OnAddFriend(IRoomContext& room, const RaisedEvent& event) {
  const Map* content = event.content.AsMap();
  const std::optional<std::int64_t> target = content ? IntegerAt(*content, 0) : std::nullopt;
  const std::optional<ActorInfo> from = room.Actor(event.sender);
  const std::optional<ActorInfo> to = target ? room.Actor(static_cast<int>(*target)) : std::nullopt;
  if (!from || !to || to->actor_nr == from->actor_nr || to->user_id.empty() ||
      IsBot(to->actor_nr)) {
    LogInfo(kChannel, "room '" + room.Name() + "': a friend request from actor " +
                          std::to_string(event.sender) + " names nobody it may");
    return;
  }
  if (shared_->options.on_friend_request) {
    shared_->options.on_friend_request(from->user_id, to->user_id);
  }
}

// Holds a seat for a friend, shows it in the room's slots and passes an invitation to the
// on_invite hook. Declines are picked up later by the polling that starts here.
void GameRoomPlugin::OnInviteFriend(IRoomContext& room, const RaisedEvent& event) {
  const Map* content = event.content.AsMap();
  const std::optional<std::int64_t> friend_id = content ? IntegerAt(*content, 0) : std::nullopt;
  const std::optional<std::int64_t> slot = content ? IntegerAt(*content, 1) : std::nullopt;
  const int players = referee_.rules().players;
  // Slot 1 is actor 2, so at a table for four slots 1 to 3 pass. Slot 0 would be actor 1 and a
  // missing slot gives 0; both fail the lower bound below.
  const int actor = slot ? static_cast<int>(*slot) + 1 : 0;
  const std::optional<PlayerProfile> profile =
      friend_id && shared_->options.profile_by_id
          ? shared_->options.profile_by_id(static_cast<int>(*friend_id))
          : std::nullopt;
  if (plugin_ != "tessoria_friends" || !profile || actor < 2 || actor > players ||
      room.Actor(actor) || reserved_.count(actor) != 0) {
    LogInfo(kChannel, "room '" + room.Name() + "': an invitation from actor " +
                          std::to_string(event.sender) + " names no seat it may hold");
    return;
  }
  // The profile id is kept beside the published value so that TakeDeclines can match a decline
  // without unpacking the map.
  reserved_[actor] = {profile->id, Value(Map{{"name", profile->name},
                                             {"ava", profile->avatar},
                                             {"frame", profile->frame},
                                             {"level", profile->level},
                                             {"id", profile->id}})};
  PublishSlots(room);
  // One polling timer serves all reservations, so a second invitation does not start another.
  if (declines_timer_ == 0) {
    declines_timer_ = room.Schedule(std::chrono::milliseconds(100), [this, &room] {
      declines_timer_ = 0;
      TakeDeclines(room);
    });
  }
  const std::optional<ActorInfo> inviter = room.Actor(event.sender);
  // The seat stays reserved even when there is no hook or the inviter has gone.
  if (shared_->options.on_invite && inviter) {
    std::string name;
    std::string avatar;
    if (const Value* v = inviter->properties.Find("username"); v && v->IsString()) {
      name = std::string(*v->AsString());
    }
    if (const Value* v = inviter->properties.Find("avatar"); v && v->IsString()) {
      avatar = std::string(*v->AsString());
    }
    // The bet is sent as text while the final score and currency stay numbers, so a change of type
    // here changes the message format.
    nlohmann::json push = {{"md", "invite"},
                           {"r", room.Name()},
                           {"a", name},
                           {"ava", avatar},
                           {"bet", std::to_string(bet_)},
                           {"pl", profile->id},
                           {"reward", currency_},
                           {"points", referee_.rules().final_score},
                           {"mode", VariantName(referee_.rules().variant)},
                           {"actor_nr", event.sender}};
    shared_->options.on_invite(profile->id, push.dump());
  }
}

// Collects the declines recorded for this room, frees the matching seats and goes on polling while
// reservations remain.
void GameRoomPlugin::TakeDeclines(IRoomContext& room) {
  std::vector<int> declined;
  {
    // The lock covers just moving the list out of the shared map; broadcasts and property changes
    // happen after it is released.
    std::lock_guard lock(shared_->declines_mutex);
    auto found = shared_->declines.find(room.Name());
    if (found != shared_->declines.end()) {
      declined = std::move(found->second);
      shared_->declines.erase(found);
    }
  }
  bool changed = false;
  for (int player_id : declined) {
    for (auto it = reserved_.begin(); it != reserved_.end(); ++it) {
      if (it->second.first != player_id) continue;
      // Turns the actor number back into the slot number the inviter used: actor 3 is slot 2.
      room.BroadcastEvent(kInvitationCancelledEvent, Value(Map{{0, it->first - 1}}));
      reserved_.erase(it);
      changed = true;
      // The erase made the iterator invalid, so the search must stop. Each decline frees one seat,
      // even if the same friend was invited to two.
      break;
    }
  }
  if (changed) PublishSlots(room);
  // Polling ends with the last reservation, and the next invitation starts it again.
  if (!reserved_.empty() && declines_timer_ == 0) {
    declines_timer_ = room.Schedule(std::chrono::milliseconds(100), [this, &room] {
      declines_timer_ = 0;
      TakeDeclines(room);
    });
  }
}

void GameRoomPlugin::PublishSlots(IRoomContext& room) {
  Array slots;
  // The list begins at actor 2, so a four-player room publishes three entries and a reservation
  // for actor 3 is at index 1. Seats without a reservation are nil, which keeps the positions
  // fixed.
  for (int actor = 2; actor <= referee_.rules().players; ++actor) {
    auto found = reserved_.find(actor);
    slots.push_back(found == reserved_.end() ? Value() : found->second.second);
  }
  room.SetRoomProperties(Map{{"slots", Value(std::move(slots))}});
}

// Key 0 is the item type and key 1 its name. An accepted item goes to the whole room; a refused
// one brings an error to the sender alone.
void GameRoomPlugin::OnChat(IRoomContext& room, const RaisedEvent& event) {
  const Map* content = event.content.AsMap();
  const std::optional<std::int64_t> type = content ? IntegerAt(*content, 0) : std::nullopt;
  const Value* key_value = content ? content->Find(1) : nullptr;
  if (!type || key_value == nullptr || !key_value->IsString()) {
    SendPluginError(room, event.sender, game_wire::plugin_error::kUnknownChatItem, event.content);
    return;
  }
  const std::string& key = *key_value->AsString();
  // With an empty chat list there is nothing to check against, so a well-formed message is passed
  // on as it is.
  if (!shared_->data.chat.empty()) {
    const ChatItem* item = shared_->FindChatItem(static_cast<int>(*type), key);
    // Stickers missing from the general list may still belong to the sender's own choice; those
    // are sent without counting uses.
    if (item == nullptr && *type == 1 && shared_->options.stickers_of) {
      // A sticker the person chose in their collection.
      const std::optional<ActorInfo> sender = room.Actor(event.sender);
      const auto chosen = shared_->options.stickers_of(sender ? sender->user_id : std::string(),
                                                       shared_->data.chat);
      const bool listed = chosen && std::any_of(chosen->begin(), chosen->end(),
                                                [&](const ChatItem& c) { return c.key == key; });
      if (listed) {
        room.BroadcastEvent(game_wire::kChat, Map{{0, *type}, {1, key}}, event.sender, 0);
        return;
      }
    }
    if (item == nullptr) {
      SendPluginError(room, event.sender, game_wire::plugin_error::kUnknownChatItem, Map{{1, key}});
      return;
    }
    const std::optional<ActorInfo> sender = room.Actor(event.sender);
    const std::string user = sender ? sender->user_id : std::string();
    // A negative number of uses means no limit, and items of other types are not counted.
    if (item->type == 1 && item->uses >= 0) {
      if (shared_->UsesLeft(user, *item) == 0) {
        SendPluginError(room, event.sender, game_wire::plugin_error::kNoStickerUses, Map{{1, key}});
        return;
      }
      // Counted after the check and before the broadcast. The count is kept by user and sticker in
      // the shared state, so it carries over from room to room.
      ++shared_->stickers_used[user][key];
    }
  }
  // Every player, the sender included, with the sender's actor number.
  room.BroadcastEvent(game_wire::kChat, Map{{0, *type}, {1, key}}, event.sender, 0);
}

// Sends one player the table as that seat may see it, then the notices that go with it, in that
// order.
void GameRoomPlugin::SendSync(IRoomContext& room, int actor_nr) {
  const SyncView view = referee_.SyncFor(actor_nr, Now());
  room.SendEvent({actor_nr}, game_wire::kSync, game_wire::SyncContent(view), 0);
  // Copies the notices, because the view is a local that will be gone when a delayed send runs.
  // They show the state at the time of the sync, not at the time of sending.
  const auto send_follow_up = [&room, actor_nr, notices = view.follow_up] {
    for (const Notice& notice : notices) {
      room.SendEvent({actor_nr}, game_wire::kGameEvent, game_wire::NoticeContent(notice), 0);
    }
  };
  if (shared_->options.sync_follow_up_delay.count() > 0) {
    room.Schedule(shared_->options.sync_follow_up_delay, send_follow_up);
  } else {
    send_follow_up();
  }
}

void GameRoomPlugin::SendPluginError(IRoomContext& room, int actor_nr, int code, Value data) {
  LogInfo(kChannel, "room '" + room.Name() + "': plug-in error " + std::to_string(code) +
                        " to actor " + std::to_string(actor_nr));
  room.SendOperation(actor_nr, PluginError(code, std::move(data)));
}

// The common way out for referee notices. Any call that changes the referee's state should end
// here, because this is also where the deadline and the bots catch up with the new state.
void GameRoomPlugin::Dispatch(IRoomContext& room, const std::vector<Notice>& notices) {
  std::vector<Notice> results;
  for (const Notice& notice : notices) {
    // Held back until the loop ends: SendGameOver needs all results together to split the pot, and
    // players should get the closing round's notices first.
    if (notice.kind == Notice::Kind::kGameOver) {
      results.push_back(notice);
      continue;
    }
    std::vector<int> receivers;
    if (notice.to != 0) {
      receivers.push_back(notice.to);
    } else {
      for (const ActorInfo& actor : room.Actors()) {
        // A notice with no addressee goes to everyone but one seat: with except 2 at a table for
        // four, actors 1, 3 and 4 receive it.
        if (actor.actor_nr != notice.except) receivers.push_back(actor.actor_nr);
      }
    }
    room.SendEvent(receivers, game_wire::kGameEvent, game_wire::NoticeContent(notice), 0);
    if (notice.kind == Notice::Kind::kEndRound) {
      PublishRoundScores(room, notice);
      // When round 0 ends, deal 1 is handed over, in time for the next round. Past the end of the
      // script the referee gets no further scripted deal.
      const auto next = static_cast<std::size_t>(notice.round) + 1;
      if (next < shared_->options.scripted_deals.size()) {
        referee_.ScriptNextDeal(shared_->options.scripted_deals[next]);
      }
    }
  }
  if (!results.empty()) SendGameOver(room, results);
  // The notices may come with a new turn or a new deadline, so the old timer is replaced before
  // the bots are looked at.
  Rearm(room);
  ScheduleBots(room);
}

// Writes one property per round, so earlier rounds stay visible: after round 2, seat 1 gets
// "round_2" from points[0]. The "memory_" values are added just for variants where reaching the
// final score loses.
void GameRoomPlugin::PublishRoundScores(IRoomContext& room, const Notice& end_round) {
  const bool memory = ReachingFinalScoreLoses(referee_.rules().variant);
  const std::string suffix = std::to_string(end_round.round);
  for (int seat = 1; seat <= static_cast<int>(end_round.points.size()); ++seat) {
    Map changes{{"round_" + suffix, end_round.points[static_cast<std::size_t>(seat - 1)]}};
    if (memory) {
      changes.Set("memory_" + suffix, end_round.memory[static_cast<std::size_t>(seat - 1)]);
    }
    room.SetPlayerProperties(seat, changes);
  }
}

void GameRoomPlugin::ClearRoundScores(IRoomContext& room) {
  for (int seat = 1; seat <= referee_.rules().players; ++seat) {
    Map changes;
    // Three finished rounds set round_0 to round_2 to nil, along with the memory_ keys, whether or
    // not the variant wrote them.
    for (std::size_t round = 0; round < referee_.RoundScores(seat).size(); ++round) {
      changes.Set("round_" + std::to_string(round), Value());
      changes.Set("memory_" + std::to_string(round), Value());
    }
    room.SetPlayerProperties(seat, changes);
  }
}

// Works out rewards for all seats, sends each player the full result, then reports balances,
// missions and tournament scores. Results are 0 for a win, 1 for a loss and 2 for a game whose
// stake is returned.
void GameRoomPlugin::SendGameOver(IRoomContext& room, const std::vector<Notice>& results) {
  const int players = referee_.rules().players;
  int winners = 0;
  for (const Notice& notice : results) winners += notice.result == 0 ? 1 : 0;
  const int pot = bet_ * players;
  std::vector<game_wire::ResultLine> lines;
  for (const Notice& notice : results) {
    // Places and points are indexed from 0 while addressees are seats from 1, so each result must
    // name a seat.
    const auto index = static_cast<std::size_t>(notice.to - 1);
    game_wire::ResultLine line;
    line.place = notice.places[index];
    line.score = notice.points[index];
    constexpr int kXp = 2;
    if (notice.result == 0) {
      // Whole-number division drops the rest: a bet of 50 with four players makes a pot of 200,
      // which gives two winners 100 each and three winners 66 each.
      if (pot > 0) line.rewards[currency_] = pot / std::max(1, winners);
      line.rewards[kXp] = 20;
    } else if (notice.result == 2) {
      if (bet_ > 0) line.rewards[currency_] = bet_;
      line.rewards[kXp] = 10;
    } else {
      line.rewards[kXp] = 5;
    }
    if (tournament_) {
      const std::optional<ActorInfo> actor = room.Actor(notice.to);
      // Read when the game ends; a missing or lower boost counts as 1, so it cannot reduce a
      // score.
      line.win_boost = actor ? std::max(1, IntProperty(actor->properties, "boost", 1)) : 1;
    }
    lines.push_back(std::move(line));
  }
  // A second loop is needed because each message carries the lines of all the players.
  for (const Notice& notice : results) {
    // A losing player of a game with a stake is offered the cashback wheel.
    const bool cashback = notice.result == 1 && bet_ > 0;
    std::vector<std::pair<int, int>> sectors;
    if (cashback) {
      for (int amount : CashbackSectorAmounts(bet_)) sectors.emplace_back(currency_, amount);
    }
    room.SendEvent({notice.to}, game_wire::kGameEvent,
                   game_wire::GameOverContent(notice.result, lines, cashback, sectors), 0);
  }
  // The rewards in the room's currency go to the people still seated.
  if (const auto& change = shared_->options.on_balance_change; change) {
    // Lines were added in the order of the results, so one index fits both. A seat whose player
    // left has no actor, so its reward is not paid out.
    for (std::size_t i = 0; i < results.size(); ++i) {
      const Notice& notice = results[i];
      const auto& rewards = lines[i].rewards;
      const auto reward = rewards.find(currency_);
      const std::optional<ActorInfo> actor = room.Actor(notice.to);
      if (reward == rewards.end() || !actor || IsBot(notice.to)) continue;
      change(actor->user_id, currency_, reward->second);
    }
  }
  ReportMissions(room);
  ReportTournamentScores(room, results, lines);
  LogInfo(kChannel, "room '" + room.Name() + "': game over");
  room.SetOpen(false);
  // The people are not ready for another game until they say so (their rematch); the bots are.
  for (const ActorInfo& actor : room.Actors()) {
    if (!IsBot(actor.actor_nr)) room.SetPlayerProperties(actor.actor_nr, Map{{"ready", false}});
  }
  // Bots cannot ask for a rematch, so their consent is recorded at once and a new game waits just
  // for the people.
  for (const auto& [actor_nr, seat] : bots_) rematch_.insert(actor_nr);
}

// Needs the tournament key as text, so a room that is a tournament by its plug-in name alone
// reports nothing. A score of 80 with a boost of 2 is reported as 160.
void GameRoomPlugin::ReportTournamentScores(IRoomContext& room, const std::vector<Notice>& results,
                                            const std::vector<game_wire::ResultLine>& lines) {
  const auto& report = shared_->options.on_tournament_score;
  const Value* key = settings_.Find("C5");
  if (!tournament_ || !report || key == nullptr || !key->IsString()) return;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const std::optional<ActorInfo> actor = room.Actor(results[i].to);
    if (!actor || IsBot(results[i].to)) continue;
    report(actor->user_id, *key->AsString(), lines[i].score * lines[i].win_boost);
  }
}

// Counts the finished game for each person still seated, win or lose, and sends each one their own
// quest progress.
void GameRoomPlugin::ReportMissions(IRoomContext& room) {
  for (const ActorInfo& actor : room.Actors()) {
    if (IsBot(actor.actor_nr)) continue;
    if (shared_->options.on_game_finished) shared_->options.on_game_finished(actor.user_id);
    for (const QuestReport& report :
         shared_->missions.CountGame(actor.user_id, referee_.rules().variant)) {
      room.SendEvent({actor.actor_nr}, game_wire::kGameEvent, QuestProgressContent(report), 0);
    }
  }
}

// Keeps at most one deadline timer, matched to the referee's present deadline; with no deadline
// the timer just stays off.
void GameRoomPlugin::Rearm(IRoomContext& room) {
  room.Cancel(deadline_timer_);
  deadline_timer_ = 0;
  const std::optional<Referee::Time> deadline = referee_.Deadline();
  if (!deadline) return;
  // The extra unit makes the timer fire after the deadline and not just before it: a deadline of
  // 5000 at time 4200 gives 801, and one already past gives 1.
  const auto delay = std::max(Referee::Time(0), *deadline - Now()) + Referee::Time(1);
  deadline_timer_ = room.Schedule(delay, [this, &room] {
    deadline_timer_ = 0;
    std::vector<Notice> notices = referee_.Expire(Now());
    // Nothing was due yet, so the timer is set again from the current deadline. Otherwise Dispatch
    // does that.
    if (notices.empty()) {
      Rearm(room);
      return;
    }
    LogInfo(kChannel, "room '" + room.Name() + "': time ran out; the server plays");
    Dispatch(room, notices);
  });
}

// A spread of 400 adds 0 to 400 ms, as Pick chooses below its argument. With no spread, the bot's
// random sequence is not touched.
std::chrono::milliseconds GameRoomPlugin::ThinkTime(Bot& bot) const {
  const auto spread = shared_->options.bot_think_spread.count();
  const auto extra =
      spread > 0 ? static_cast<std::int64_t>(bot.Pick(static_cast<std::size_t>(spread) + 1)) : 0;
  return shared_->options.bot_think + std::chrono::milliseconds(extra);
}

// Gives a timer to each bot that has something to do: the one whose turn it is, or, between
// rounds, all that have not confirmed the next one. It may be called repeatedly, since a bot with
// a pending timer is skipped.
void GameRoomPlugin::ScheduleBots(IRoomContext& room) {
  const TableState state = referee_.State();
  for (auto& [actor_nr, seat] : bots_) {
    const bool turn = (state == TableState::kReadyToPlace || state == TableState::kOnBoneyard) &&
                      referee_.ActiveSeat() == actor_nr;
    const bool owes_ready = state == TableState::kRoundOver && !referee_.ReadyFor(actor_nr);
    if ((!turn && !owes_ready) || seat.timer != 0) continue;
    const int bot = actor_nr;
    // Draws follow one another quickly; moves and readiness take a think.
    const auto delay = state == TableState::kOnBoneyard
                           ? std::min(kBotDrawPause, shared_->options.bot_think)
                           : ThinkTime(seat.bot);
    seat.timer = room.Schedule(delay, [this, &room, bot] {
      // Looks the bot up again by number, because it may have left while the timer ran.
      auto it = bots_.find(bot);
      if (it == bots_.end()) return;
      // Cleared before the bot acts, since the Dispatch that follows calls ScheduleBots, which
      // would skip this bot's next draw if the old id were still there.
      it->second.timer = 0;
      BotActs(room, bot);
    });
  }
}

// Reads the state afresh, because the table may have moved on during the think time, for example
// when the deadline made the move. It goes through the same referee calls as a person and so meets
// the same refusals.
void GameRoomPlugin::BotActs(IRoomContext& room, int actor_nr) {
  const TableState state = referee_.State();
  Bot& bot = bots_.at(actor_nr).bot;
  if (state == TableState::kRoundOver) {
    Dispatch(room, referee_.Ready(actor_nr, Now()));
    return;
  }
  if (referee_.ActiveSeat() != actor_nr) return;
  // What the bot's client would know: its hand, the line's ends, the listed moves, the slots.
  BotView view;
  view.variant = referee_.rules().variant;
  view.hand = referee_.Hand(actor_nr);
  view.ends = referee_.Ends();
  view.chain_length = referee_.Chain().size();
  view.filled_slots = referee_.FilledSlots();
  RefereeResult result;
  if (state == TableState::kOnBoneyard) {
    result = referee_.Take(actor_nr, bot.ChooseSlot(view), Now());
  } else if (state == TableState::kReadyToPlace) {
    view.legal = referee_.LegalMoves(actor_nr);
    if (view.legal.empty()) return;
    result = referee_.Play(actor_nr, bot.ChooseMove(view), Now());
    if (!result.refusal && bot.WantsToChat(shared_->options.bot_chat_one_in)) {
      // The phrase goes out before the move itself, which is sent by the Dispatch at the end.
      BotChats(room, actor_nr);
    }
  } else {
    return;
  }
  if (result.refusal) {
    LogWarning(kChannel,
               "room '" + room.Name() + "': the referee refused bot " + std::to_string(actor_nr));
    return;
  }
  Dispatch(room, result.notices);
}

// Picks among the phrases of type 0, so bots send no stickers and use up no counts. Without such
// phrases the bot stays silent.
void GameRoomPlugin::BotChats(IRoomContext& room, int actor_nr) {
  std::vector<const ChatItem*> phrases;
  for (const ChatItem& item : shared_->data.chat) {
    if (item.type == 0) phrases.push_back(&item);
  }
  if (phrases.empty()) return;
  const ChatItem* phrase = phrases[bots_.at(actor_nr).bot.Pick(phrases.size())];
  room.BroadcastEvent(game_wire::kChat, Map{{0, 0}, {1, phrase->key}}, actor_nr, 0);
}

void GameRoomPlugin::Kick(IRoomContext& room, int actor_nr, int reason) {
  // Sent before the removal, as a player who has left the room can no longer receive events.
  room.SendEvent({actor_nr}, game_wire::kKickReason, Map{{0, reason}}, 0);
  room.RemoveActor(actor_nr);
}

void GameRoomPlugin::OnClosing(IRoomContext&) {
  closing_ = true;
}

}  // namespace stand_in
