#pragma once
// How project-wide code reaches an object that whichever feature scene is loaded provides (the
// popup commands of the store, the wheel, the system message...). Frame loop only.
//
// The project container binds one ResourceLocator<T>; the feature scene binds a
// ScopedSingletonInstanceProvider of its own instance, which plugs itself into the locator
// when its container starts. When the scene's container is disposed the provider forgets the
// instance: Get() then gives null until the scene is loaded again.

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/disposable.h"
#include "engine/type_name.h"

namespace core {

template <class T>
class IResourceProvider {
 public:
  virtual ~IResourceProvider() = default;
  virtual std::shared_ptr<T> Get() = 0;
};

template <class T>
class IResourceAssigner {
 public:
  virtual ~IResourceAssigner() = default;
  virtual void Assign(std::shared_ptr<IResourceProvider<T>> provider) = 0;
};

template <class T>
class ResourceLocator final : public IResourceAssigner<T>, public IResourceProvider<T> {
 public:
  // A provider that hands out one instance until it is disposed.
  class ScopedSingletonInstanceProvider final : public engine::IDisposable,
                                                public IResourceProvider<T> {
   public:
    explicit ScopedSingletonInstanceProvider(std::shared_ptr<T> value) : value_(std::move(value)) {}
    std::shared_ptr<T> Get() override { return value_; }
    void Dispose() override { value_.reset(); }

   private:
    std::shared_ptr<T> value_;
  };

  void Assign(std::shared_ptr<IResourceProvider<T>> provider) override {
    provider_ = std::move(provider);
  }

  // The provider's instance (null once the providing scene has gone). Asking before any scene
  // provided one is a programming error.
  std::shared_ptr<T> Get() override {
    if (!provider_) {
      throw std::logic_error("Provider for type " + engine::TypeName<T>() + " is not set.");
    }
    return provider_->Get();
  }

  bool HasProvider() const { return provider_ != nullptr; }

 private:
  std::shared_ptr<IResourceProvider<T>> provider_;
};

}  // namespace core
