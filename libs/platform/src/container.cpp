#include "engine/container.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

#include "engine/engine_log_hook.h"
#include "engine/log.h"

namespace engine {

Container::Container(FrameLoop* loop)
    : loop_(loop), signals_(std::make_unique<SignalBus>(nullptr)) {
  BindInstance(NonOwning(*signals_));
  if (loop_ != nullptr) BindInstance(NonOwning(*loop_));
}

Container::Container(Container& parent)
    : parent_(&parent),
      loop_(parent.loop_),
      signals_(std::make_unique<SignalBus>(parent.signals_.get())) {
  BindInstance(NonOwning(*signals_));
}

Container::~Container() {
  Dispose();
  if (parent_ != nullptr) parent_->RemoveChild(this);
}

std::unique_ptr<Container> Container::CreateChild() {
  CheckOpen();
  std::unique_ptr<Container> child(new Container(*this));
  children_.push_back(child.get());
  return child;
}

void Container::RemoveChild(Container* child) {
  std::erase(children_, child);
}

std::vector<detail::Contract> Container::Lookup(const std::type_index& type) const {
  for (const Container* c = this; c != nullptr; c = c->parent_) {
    auto it = c->contracts_.find(type);
    if (it != c->contracts_.end() && !it->second.empty()) return it->second;
  }
  return {};
}

std::shared_ptr<void> Container::Make(const detail::Contract& contract) {
  return contract.cast(contract.provider->Get());
}

void Container::CheckOpen() const {
  if (disposed_) throw std::logic_error("The container has been disposed");
}

void Container::Created(detail::ProviderBase* provider) {
  created_.push_back(provider);
}

void Container::Start() {
  CheckOpen();
  if (started_) return;
  started_ = true;
  const auto providers = providers_;
  for (const auto& provider : providers) {
    if ((provider->eager || provider->starts_with_container) &&
        provider->kind != detail::BindingKind::kTransient) {
      provider->Get();
    }
  }
  // Every lifecycle tickable is made by now: the frame's work is the list of them, in binding
  // order, and a container without any costs the frame loop nothing.
  for (const auto& provider : providers) {
    if (provider->tickable != nullptr) tickables_.push_back(provider.get());
  }
  for (const auto& provider : providers) {
    if (provider->initializable != nullptr) provider->initializable->Initialize();
  }
  if (loop_ != nullptr && !tickables_.empty()) {
    // Bound tickables poll (connection states, watchdogs, platform adapters): they run on
    // whatever ticks the loop gets and keep no still screen awake.
    ticking_ = loop_->Add([this](const FrameTime& time) { Tick(time); }, "container",
                          [] { return kNoDeadline; });
  }
}

void Container::Tick(const FrameTime& time) {
  if (disposed_ || !started_) return;
  for (const detail::ProviderBase* provider : tickables_) {
    if (disposed_) return;  // a tickable may end its own container
    // One throwing tickable must not stop the ones bound after it.
    try {
      provider->tickable->Tick(time);
    } catch (...) {
      LogCurrentException(log_channels::kEngine, "container tick: '" + provider->name + "'");
    }
  }
}

bool Container::HeldByAncestor(const IDisposable* disposable) const {
  for (const Container* c = parent_; c != nullptr; c = c->parent_) {
    for (const detail::ProviderBase* provider : c->created_) {
      if (provider->disposable == disposable) return true;
    }
  }
  return false;
}

void Container::Dispose() {
  if (disposed_) return;
  scope_.Cancel();  // coroutines bound to the scope unwind while everything still exists
  disposed_ = true;
  auto children = std::move(children_);
  children_.clear();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    (*it)->Dispose();
    (*it)->parent_ = nullptr;
  }
  ticking_.Dispose();
  // One object may be reached through several lifecycle bindings (an instance bound again, or
  // made by a method that hands out another binding's object): it is disposed once, by the
  // longest-lived container that holds it, when that one ends.
  std::unordered_set<IDisposable*> disposed;
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
    IDisposable* disposable = (*it)->disposable;
    if (disposable == nullptr || HeldByAncestor(disposable)) continue;
    if (!disposed.insert(disposable).second) continue;
    try {
      disposable->Dispose();
    } catch (const std::exception& e) {
      EngineLogWrite(EngineLogSeverity::kError,
                     "Disposing '" + (*it)->name + "' threw: " + e.what());
    } catch (...) {
      EngineLogWrite(EngineLogSeverity::kError, "Disposing '" + (*it)->name + "' threw");
    }
  }
  signal_bindings_.Dispose();
  signals_->Dispose();
  const auto created = std::move(created_);
  created_.clear();
  for (auto it = created.rbegin(); it != created.rend(); ++it) (*it)->Release();
}

}  // namespace engine
