#pragma once
// The table's side of the chat: each chat message goes at once to its sender's bubble, and
// pass notices are queued so that several players' passes show one after another, each for
// its whole bubble (at most 10 s). While a pass shows, "PassAnimationsPhase" runs, which the
// desk's sweep and the round-end reveal wait for. Frame loop only; subscriptions end with
// Dispose().

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "core/presenters/disposable_presenter.h"
#include "core/timers/task_tracker.h"
#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "kit/sound/sound_player.h"
#include "table/model/players.h"
#include "table/views/bubble_view.h"

namespace game {

// A chat message as the table shows it (the chat model delivers them with the sender's actor).
struct TableChatMessage {
  enum class Kind { Phrase, Sticker };
  int actor_id = 0;
  Kind kind = Kind::Phrase;
  std::string key;  // a phrase's localisation term, or a sticker's asset address
};

class TableChatPresenter final : public core::DisposablePresenter {
 public:
  static constexpr double kPassWaitCapSeconds = 10.0;

  struct Dependencies {
    IPlayersReactive& players;
    views::IBubbleView& local_bubble;
    std::array<views::IBubbleView*, 3> opponent_bubbles;
    engine::Observable<TableChatMessage> messages;
    core::ITaskTracker& tasks;
    engine::FrameLoop& loop;
    std::function<std::string(const std::string&)> translate;
    float phrase_seconds = 3.0f;                 // how long a phrase stays up
    std::shared_ptr<core::ISoundPlayer> sounds;  // the pass sound; none: silent
  };
  explicit TableChatPresenter(Dependencies deps);
  ~TableChatPresenter() override;
  void Initialize();
  void Dispose() override;

  std::size_t QueuedPasses() const { return queue_.size(); }

 private:
  void Bind(IPlayerReactive& player, views::IBubbleView& bubble);
  void Show(views::IBubbleView& bubble, const TableChatMessage& message);
  void Enqueue(views::IBubbleView* bubble);
  void Next();
  engine::Task<void> ShowPass(views::IBubbleView* bubble, engine::CancellationToken token);

  Dependencies deps_;
  std::deque<views::IBubbleView*> queue_;
  bool running_ = false;
  engine::CancellationSource cancel_;
};

}  // namespace game
