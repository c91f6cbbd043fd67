#pragma once
// A purchase sequence that records the products it was asked for and answers `bought` at
// once, also as the provider a resource locator hands out. Frame loop only.

#include <memory>
#include <string>
#include <vector>

#include "core/composition/resource_locator.h"
#include "core/startup/popup_commands.h"

namespace core::testing {

class FakePurchase final : public IBuyProductSequenceChain,
                           public IResourceProvider<IBuyProductSequenceChain> {
 public:
  std::vector<std::string> products;
  bool bought = true;
  engine::Task<bool> Execute(std::string product, engine::CancellationToken) override {
    products.push_back(std::move(product));
    co_return bought;
  }
  std::shared_ptr<IBuyProductSequenceChain> Get() override {
    return std::shared_ptr<IBuyProductSequenceChain>(std::shared_ptr<void>(), this);
  }
};

}  // namespace core::testing
