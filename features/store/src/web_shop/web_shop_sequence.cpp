/*
 * Opens the web shop's page and waits until the player comes back with the success link. Three
 * hooks share one completion source: a returned link, a regained focus and the caller's
 * cancellation. The first to complete it decides, and a wait that outlasts the return timeout
 * counts as not bought.
 */
#include "store/web_shop/web_shop_sequence.h"

#include "engine/completion_source.h"
#include "engine/disposable.h"
#include "engine/log.h"
#include "engine/secret.h"
#include "engine/task_delays.h"

namespace store {
namespace {

engine::Logger Log() {
  return engine::Log::Channel(engine::log_channels::kStore);
}

}  // namespace

bool IsWebShopSuccessLink(std::string_view url) {
  // All text after the first '?' must match, so a link with a further parameter is no success.
  const auto query = url.find('?');
  return query != std::string_view::npos && url.substr(query + 1) == "purchase_succesfull";
}

engine::Task<bool> WebShopSequenceChain::Execute(std::string address,
                                                 engine::CancellationToken token) {
  if (!core::IsWebUrl(address)) {
    Log().Warn("The web shop's address is not a web address: {}", engine::Secret::Link(address));
    co_return false;
  }
  // Thrown before anything is subscribed or opened.
  token.ThrowIfCancelled();
  engine::TaskCompletionSource<bool> back;
  engine::CompositeDisposable hooks;
  // Listening before the page opens: the platform may hand the link back at once.
  hooks.Add(links_->ReturnLinks().Subscribe([back](const std::string& url) mutable {
    if (IsWebShopSuccessLink(url)) back.TrySetResult(true);
  }));
  // Covers a return seen only as a focus change: the current link is read then, and any other link
  // keeps the wait going.
  hooks.Add(focus_->FocusChanges().Subscribe([back, links = links_](const bool& has_focus) mutable {
    if (has_focus && IsWebShopSuccessLink(links->CurrentLink())) back.TrySetResult(true);
  }));
  hooks.Add(token.Register([back]() mutable { back.TrySetCanceled(); }));
  opener_->OpenUrl(address);
  try {
    engine::Task<bool> returned = back.Task();
    engine::Task<bool> bounded = engine::WithTimeout(
        *loop_, std::move(returned), settings_->return_timeout, engine::TimeKind::Scaled);
    const bool bought = co_await std::move(bounded);
    co_return bought;
  } catch (const engine::TaskTimedOut&) {
    Log().Info("Nobody came back from the web shop in time");
  }
  co_return false;
}

}  // namespace store
