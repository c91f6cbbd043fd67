#pragma once
// A purchase sequence that records the products it was asked for and answers `bought` at
// once, also as the provider a resource locator hands out. Frame loop only.

#include <memory>
#include <string>
#include <vector>

#include "core/composition/resource_locator.h"
#include "core/startup/popup_commands.h"

namespace core::testing {

// Hold it in a shared_ptr: what Get() hands out keeps it alive.
class FakePurchase final : public IBuyProductSequenceChain,
                           public IResourceProvider<IBuyProductSequenceChain>,
                           public std::enable_shared_from_this<FakePurchase> {
 public:
  std::vector<std::string> products;
  bool bought = true;
  engine::Task<bool> Execute(std::string product, engine::CancellationToken) override {
    products.push_back(std::move(product));
    co_return bought;
  }
  std::shared_ptr<IBuyProductSequenceChain> Get() override { return shared_from_this(); }
};

}  // namespace core::testing
