/*
 * Shows chat messages and pass notices in the bubbles beside the players. Messages appear as soon
 * as they arrive, matched to a seat by actor id. Pass notices go through one queue shared by all
 * bubbles: Enqueue starts it, ShowPass plays one notice, and Next takes the following one until
 * the queue is empty. running_ and the pass phase task mark the time during which a notice is
 * playing.
 */
#include "table/presenters/table_chat_presenter.h"

#include <functional>
#include <utility>

#include "engine/task_delays.h"
#include "table/model/task_identifiers.h"

namespace game {

TableChatPresenter::TableChatPresenter(Dependencies deps) : deps_(std::move(deps)) {}

TableChatPresenter::~TableChatPresenter() {
  // ShowPass runs detached and uses this object after its wait.
  cancel_.Cancel();
}

void TableChatPresenter::Initialize() {
  Bind(deps_.players.LocalPlayerReactive(), deps_.local_bubble);
  const auto seats = deps_.players.OtherPlayersReactive();
  // Seat and bubble are paired by index; a pair with either side missing is skipped.
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (seats[i] != nullptr && deps_.opponent_bubbles[i] != nullptr) {
      Bind(*seats[i], *deps_.opponent_bubbles[i]);
    }
  }
}

void TableChatPresenter::Dispose() {
  cancel_.Cancel();
  cancel_ = engine::CancellationSource();
  // Drops waiting notices so that they do not play after a later Initialize.
  queue_.clear();
  core::DisposablePresenter::Dispose();
}

void TableChatPresenter::Bind(IPlayerReactive& player, views::IBubbleView& bubble) {
  // The seat's actor is read per message: seats are refilled as players come and go.
  disposables_.Add(deps_.messages.Subscribe([this, &player, &bubble](const TableChatMessage& m) {
    if (m.actor_id == player.ID()) Show(bubble, m);
  }));
  disposables_.Add(
      player.PassStream().Subscribe([this, &bubble](const engine::Unit&) { Enqueue(&bubble); }));
}

// A sticker goes by its raw key, a phrase through the translator if there is one. An empty text
// opens no bubble.
void TableChatPresenter::Show(views::IBubbleView& bubble, const TableChatMessage& message) {
  if (message.kind == TableChatMessage::Kind::Sticker) {
    bubble.ShowSticker(message.key);
    return;
  }
  const std::string text = deps_.translate ? deps_.translate(message.key) : message.key;
  if (!text.empty()) bubble.ShowText(text, deps_.phrase_seconds);
}

// While a notice plays, the new entry just waits: ShowPass calls Next when it ends.
void TableChatPresenter::Enqueue(views::IBubbleView* bubble) {
  queue_.push_back(bubble);
  if (!running_ && !deps_.tasks.IsTaskRunning(TaskIdentifiers::PassAnimationsPhase)) Next();
}

void TableChatPresenter::Next() {
  if (queue_.empty()) return;
  views::IBubbleView* bubble = queue_.front();
  queue_.pop_front();
  engine::FireAndForget(ShowPass(bubble, cancel_.Token()), "Pass notice");
}

engine::Task<void> TableChatPresenter::ShowPass(views::IBubbleView* bubble,
                                                engine::CancellationToken token) {
  running_ = true;
  deps_.tasks.StartTask(TaskIdentifiers::PassAnimationsPhase);
  struct Finish {
    TableChatPresenter& self;
    ~Finish() {
      self.deps_.tasks.StopTask(TaskIdentifiers::PassAnimationsPhase);
      self.running_ = false;
    }
  };
  {
    // The inner block ends this guard before Next. If it lived longer, it would clear running_ and
    // stop the phase after the next notice had set them.
    Finish finish{*this};
    if (deps_.sounds) deps_.sounds->Play(core::Sounds::Skip);
    const float length =
        bubble->ShowPass(deps_.translate ? deps_.translate("pass") : std::string("pass"));
    // The bubble's animation is a task of its own; a bubble that never ends holds the queue
    // for at most the cap.
    deps_.tasks.StartTask(TaskIdentifiers::PassBubbleAnimation);
    const double until = deps_.loop.Now() + std::min<double>(length, kPassWaitCapSeconds);
    try {
      std::function<bool()> shown = [this, until] { return deps_.loop.Now() >= until; };
      auto wait = engine::WaitUntil(deps_.loop, std::move(shown), token);
      co_await std::move(wait);
    } catch (...) {
      deps_.tasks.StopTask(TaskIdentifiers::PassBubbleAnimation);
      // Rethrowing skips Next, so cancellation ends the whole chain, and the guard still closes
      // the phase.
      throw;
    }
    deps_.tasks.StopTask(TaskIdentifiers::PassBubbleAnimation);
  }
  Next();
}

}  // namespace game
