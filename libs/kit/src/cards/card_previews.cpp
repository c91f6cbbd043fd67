/*
 * Loads a card's preview, either a picture or an emoji, and marks it ready only once it has been
 * handed to the view. SetAssetName is a coroutine that withdraws readiness, waits for
 * InitializeWith and then for the asset. WaitWithinLimit bounds the waits on flags, and a linked
 * token ends them when the caller cancels or the preview is destroyed.
 */
#include "kit/cards/card_previews.h"

#include <utility>

#include "engine/log.h"
#include "engine/task_delays.h"

namespace core::cards {

PreviewAbstract::PreviewAbstract(engine::FrameLoop& loop, std::unique_ptr<ICardPreviewView> view,
                                 PreviewSettings settings)
    : loop_(loop), view_(std::move(view)), settings_(settings) {}

PreviewAbstract::~PreviewAbstract() {
  own_.Cancel();
}

// Gives true once the condition holds and false when the time limit passes. Only the timeout is
// caught, so any other exception reaches the awaiting caller.
engine::Task<bool> PreviewAbstract::WaitWithinLimit(std::function<bool()> condition,
                                                    engine::CancellationToken token) {
  engine::FrameLoop& loop = loop_;
  const engine::Seconds limit = settings_.load_time_limit;
  engine::Task<void> wait = engine::WaitUntil(loop, std::move(condition), token);
  engine::Task<void> limited = engine::WithTimeout(loop, std::move(wait), limit);
  try {
    co_await std::move(limited);
  } catch (const engine::TaskTimedOut&) {
    co_return false;
  }
  co_return true;
}

PreviewDefaultView::PreviewDefaultView(engine::FrameLoop& loop,
                                       std::unique_ptr<ICardPreviewView> view,
                                       std::unique_ptr<kit::RemoteSpriteProvider> loader,
                                       PreviewSettings settings)
    : PreviewAbstract(loop, std::move(view), settings), loader_(std::move(loader)) {
  // A picture that does not load is replaced by the default one, which counts as shown.
  loader_->on_loaded = [this](kit::TexturePtr picture) {
    view_->ShowPicture(std::move(picture));
    picture_shown_ = true;
  };
  loader_->on_failed = [this] {
    view_->ShowPicture(nullptr);
    picture_shown_ = true;
  };
}

void PreviewDefaultView::InitializeWith(const CardPreviewLayout& layout) {
  layout_ = layout;
  // Set after the layout, as this flag is what releases a SetAssetName already waiting. The two
  // calls may therefore come in either order.
  initialized_ = true;
}

engine::Task<void> PreviewDefaultView::SetAssetName(std::string asset_name,
                                                    engine::CancellationToken token) {
  // Withdrawn first, so the previous asset does not pass for the new one while that is loading.
  SetPreviewReady(false);
  view_->Place(layout_);
  // Linked to the preview's own end, so a destroyed preview's wait never resumes into it.
  auto linked = engine::CancellationSource::CreateLinked({token, OwnToken()});
  engine::Task<bool> initialised = WaitWithinLimit([this] { return initialized_; }, linked.Token());
  if (!co_await std::move(initialised)) co_return;
  // Asking for the same name again keeps the flag, so a picture already shown satisfies the wait
  // below at once. For a new name it is cleared before the request, because clearing it afterwards
  // could wipe out an immediate answer.
  if (loader_->AssetName() != asset_name) picture_shown_ = false;
  loader_->SetAssetName(asset_name);
  engine::Task<bool> shown = WaitWithinLimit([this] { return picture_shown_; }, linked.Token());
  // On a timeout the preview stays not ready. A failed load does not end here, since on_failed
  // shows the default picture and sets the flag.
  if (!co_await std::move(shown)) {
    engine::Log::Channel("cards").Warn("The picture \"{}\" did not arrive in time", asset_name);
    co_return;
  }
  SetPreviewReady(true);
}

PreviewEmojiView::PreviewEmojiView(engine::FrameLoop& loop, std::unique_ptr<ICardPreviewView> view,
                                   PreviewSettings settings)
    : PreviewAbstract(loop, std::move(view), settings) {}

void PreviewEmojiView::InitializeWith(std::shared_ptr<emoji::IEmojisProvider> provider,
                                      const CardPreviewLayout& layout) {
  provider_ = std::move(provider);
  layout_ = layout;
  // The provider and layout must be in place before this flag, which lets the waiting coroutine go
  // on to use them.
  initialized_ = true;
}

engine::Task<void> PreviewEmojiView::SetAssetName(std::string asset_name,
                                                  engine::CancellationToken token) {
  SetPreviewReady(false);
  auto linked = engine::CancellationSource::CreateLinked({token, OwnToken()});
  engine::Task<bool> initialised = WaitWithinLimit([this] { return initialized_; }, linked.Token());
  // The provider is tested after the wait because InitializeWith is what supplies it, and it may
  // supply null.
  if (!co_await std::move(initialised) || !provider_) co_return;
  // The provider bounds its own wait; it gives none when the emoji never came.
  auto mould_task = provider_->GetEmojiMouldAsync(asset_name, linked.Token());
  std::shared_ptr<const emoji::EmojiMould> mould = co_await std::move(mould_task);
  // Without a mould nothing is drawn and the preview stays not ready.
  if (!mould) co_return;
  view_->ShowEmoji(std::move(mould), layout_);
  SetPreviewReady(true);
}

}  // namespace core::cards
