/*
 * Keeps a view's avatar frame in step with a player's frame name. BindFrame subscribes to the
 * name, and each value starts its own load through the provider, which turns the name into an
 * address and asks a cache backed by the frame source. Loads may finish in any order, so each
 * carries a generation number and reaches the view only if it is still the newest. Cancelling the
 * token or disposing the binding keeps late loads off the view.
 */
#include "kit/avatar_frames/avatar_frames.h"

#include <algorithm>
#include <chrono>

#include "core/format/composite_format.h"

namespace core::avatar_frames {
namespace {

using Ornament = AvatarFrameSprite::Ornament;

// What one FramePresenter binding shares with its loads.
struct Binding {
  std::uint64_t latest = 0;  // the generation of the newest name
  // Set when the binding is disposed; a load that finishes later reads it through its shared
  // pointer.
  bool ended = false;
};

// The name is taken by value, as the coroutine may still run after the caller's string is gone.
engine::Task<void> LoadFrame(std::string asset_name, IAvatarFrameView* view,
                             IAvatarFramesProvider* provider, engine::CancellationToken token,
                             std::shared_ptr<Binding> binding, std::uint64_t generation) {
  std::shared_ptr<const AvatarFrameSprite> sprite;
  try {
    auto get = provider->GetAssetAsync(std::move(asset_name), token);
    sprite = co_await std::move(get);
  } catch (...) {
    co_return;  // the provider's scope ended: nothing to show any more
  }
  // With names A then B, the loads get generations 1 and 2; if A finishes last, it finds latest at
  // 2 and leaves B's frame in place. These checks come before the view pointer is used, since the
  // view may be gone once the binding has ended.
  if (token.IsCancelled() || binding->ended || binding->latest != generation) co_return;
  view->SetAvatarFrame(std::move(sprite));
}

}  // namespace

const std::vector<AvatarFrameSprite>& BuiltInAvatarFrames::All() {
  static const std::vector<AvatarFrameSprite> frames = {
      {"frame_gold", 0xe0a526, 0xd8383f, Ornament::Gems, 8},
      {"frame_leaf", 0x2f8f4e, 0x9bd46a, Ornament::Leaves, 10},
      {"frame_ice", 0x5aa9d8, 0xe6f6ff, Ornament::Spikes, 12},
      {"frame_night", 0x3b3f8f, 0xf5d34a, Ornament::Stars, 6},
  };
  return frames;
}

// Answers within the call. For an address that matches no frame name exactly, `done` is not called
// at all.
void BuiltInAvatarFrames::Load(const std::string& address,
                               std::function<void(std::shared_ptr<const AvatarFrameSprite>)> done) {
  const auto& all = All();
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const AvatarFrameSprite& frame) { return frame.name == address; });
  if (it != all.end()) done(std::make_shared<const AvatarFrameSprite>(*it));
}

// The cache is built from *loop_, so loop_ must be declared before cache_ in the class.
AvatarFramesProvider::AvatarFramesProvider(std::shared_ptr<engine::FrameLoop> loop,
                                           std::shared_ptr<AvatarFrameSource> source)
    : loop_(std::move(loop)),
      cache_(*loop_, std::move(source),
             std::chrono::duration_cast<engine::Seconds>(
                 std::chrono::milliseconds(kMillisecondsThresholdToLoad))) {}

engine::Task<std::shared_ptr<const AvatarFrameSprite>> AvatarFramesProvider::GetAssetAsync(
    std::string asset_name, engine::CancellationToken token) {
  // An empty name gives a null sprite without a load, and LoadFrame hands that null to the view.
  if (asset_name.empty()) co_return nullptr;
  const std::string arguments[] = {asset_name};
  // The cache key stays the plain name; only the address is formatted, and the name itself serves
  // as address if formatting fails.
  std::string address = TryFormatComposite(kPreviewFormat, arguments).value_or(asset_name);
  auto get = cache_.Get(asset_name, std::move(address), token);
  co_return co_await std::move(get);
}

FramePresenter::FramePresenter(std::shared_ptr<IAvatarFrameReactive> frame_reactive,
                               std::shared_ptr<IAvatarFrameView> view,
                               std::shared_ptr<IAvatarFramesProvider> provider,
                               std::shared_ptr<engine::SignalBus> bus)
    : DisposablePresenter(std::move(bus)),
      frame_reactive_(std::move(frame_reactive)),
      view_(std::move(view)),
      provider_(std::move(provider)) {}

void FramePresenter::Initialize() {
  disposables_.Add(BindFrame(*view_, *frame_reactive_, *provider_, cancellation_.Token()));
}

void FramePresenter::Dispose() {
  // Cancelled before the base class disposes, so a load that resumes from then on finds its token
  // cancelled.
  cancellation_.Cancel();
  DisposablePresenter::Dispose();
}

// Keeps plain pointers to the view and the provider: both must live until the returned Disposable
// is disposed or the token is cancelled.
engine::Disposable FramePresenter::BindFrame(IAvatarFrameView& frame_view,
                                             const IAvatarFrameReactive& frame_data,
                                             IAvatarFramesProvider& provider,
                                             engine::CancellationToken token) {
  auto binding = std::make_shared<Binding>();
  IAvatarFrameView* view = &frame_view;
  IAvatarFramesProvider* frames = &provider;
  auto names = std::make_shared<engine::Disposable>();
  *names = frame_data.AvatarFrameNameReactive().Value().Subscribe(
      [view, frames, token, binding](const std::string& name) {
        // Raised before the load starts, which makes every earlier load of this binding outdated
        // at once.
        const std::uint64_t generation = ++binding->latest;
        // Not awaited: each name's load runs on its own; only the newest may show.
        engine::FireAndForget(LoadFrame(name, view, frames, token, binding, generation),
                              "the avatar frame's load");
      });
  return engine::Disposable([binding, names] {
    // Ending the subscription stops new names only; this flag stops the loads already running.
    binding->ended = true;
    names->Dispose();
  });
}

void AvatarFrameRootInstaller::InstallBindings(engine::Container& container) {
  container.Bind<AvatarFrameSource, BuiltInAvatarFrames>().AsSingle();
  container.BindInterfacesAndSelfTo<AvatarFramesProvider>().AsSingle();
}

// The presenter also takes a frame name source, a view and a signal bus, which neither installer
// here binds.
void AvatarFrameDefaultInstaller::InstallBindings(engine::Container& container) {
  container.BindInterfacesAndSelfTo<FramePresenter>().AsSingle();
}

}  // namespace core::avatar_frames
