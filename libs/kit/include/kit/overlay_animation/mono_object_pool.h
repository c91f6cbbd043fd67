#pragma once
// A pool of one kind of scene object, grown on demand and never shrunk. Frame loop only.
//
// The first InitialCount objects are made, inactive, when the pool starts; GetPooledObject
// gives the first object (in making order) that is not active, making a new one when all are.
// ReturnObjectToPool (= ResetObject) deactivates an object and gives it back to the pool's
// parent.

#include <functional>
#include <memory>
#include <vector>

namespace core::overlay_animation {

// What the pool needs of its objects.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void SetActive(bool active) = 0;
  virtual bool IsActive() const = 0;
  // Back under the pool's parent, keeping where it is on screen.
  virtual void ReturnToPoolParent() = 0;
};

template <class T>
class MonoObjectPool {
 public:
  using Make = std::function<std::shared_ptr<T>()>;

  MonoObjectPool(Make make, int initial_count = 10) : make_(std::move(make)) {
    for (int i = 0; i < initial_count; ++i) CreateObject();
  }

  std::shared_ptr<T> GetPooledObject() {
    for (const auto& object : objects_) {
      if (!object->IsActive()) return object;
    }
    return CreateObject();
  }
  std::shared_ptr<T> CreateObject() {
    auto object = make_();
    object->SetActive(false);
    objects_.push_back(object);
    return object;
  }
  void ReturnObjectToPool(T& object) { ResetObject(object); }
  void ResetObject(T& object) {
    object.SetActive(false);
    object.ReturnToPoolParent();
  }
  const std::vector<std::shared_ptr<T>>& PoolOfObjects() const { return objects_; }

 private:
  Make make_;
  std::vector<std::shared_ptr<T>> objects_;
};

}  // namespace core::overlay_animation
