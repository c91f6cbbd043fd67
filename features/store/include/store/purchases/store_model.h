#pragma once
// The store's state for the application: whether the platform store is initialised, the
// product of the current request and of the last outcome, the last failure reasons; and the
// one pending outcome of the purchase sequence that waits. Frame loop only.

#include <cstdint>
#include <optional>
#include <string>

#include "core/commands/completion_sources.h"
#include "engine/cancellation.h"
#include "engine/task.h"
#include "store/purchases/platform_store.h"

namespace store {

enum class StoreActions { Purchased = 0, Failed = 1, Unknown = 2 };

class IVesperIAPModel {
 public:
  virtual ~IVesperIAPModel() = default;
  bool is_initialized = false;
  std::string product_id;               // of the current or last request
  std::optional<StoreProduct> product;  // of the last outcome
  PurchaseFailureReason purchase_failure_reason = PurchaseFailureReason::Unknown;
  std::optional<InitializationFailureReason> initialization_failure_reason;
};

class VesperIAPModel final : public IVesperIAPModel {};

// The pending outcome, keyed by the product it waits for: an outcome for another product (a
// late answer of an earlier purchase) completes nothing. Begin() replaces (cancels) whatever
// waited before and hands out a handle; End(handle) releases the source only while it is still
// that handle's, so an older sequence's clean-up never touches a newer one's.
class StoreActionSource {
 public:
  using Handle = std::uint64_t;

  Handle Begin(std::string product_id, const engine::CancellationToken& token);
  engine::Task<StoreActions> Task() const { return source_.Task(); }
  // Completes the pending outcome when it waits for `product_id`; false otherwise.
  bool Complete(const std::string& product_id, StoreActions action);
  void End(Handle handle);
  bool IsWaiting() const { return source_.WaitForAction(); }

 private:
  core::ScopedCompletionSource<StoreActions> source_;
  std::string product_id_;
  Handle current_ = 0;
  Handle next_ = 0;
};

}  // namespace store
