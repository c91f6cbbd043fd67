#pragma once
// The table's pool of bone pictures: 28 made when the scene starts (one per bone of the set),
// more only if a holder ever needs them. The app's bone views derive from IPooledBoneView; the
// headless table uses plain placeholders. Frame loop only.

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/memory_pool.h"

namespace game {

class IPooledBoneView {
 public:
  virtual ~IPooledBoneView() = default;
};

using BoneViewPool = engine::MemoryPool<IPooledBoneView>;
using BoneViewMaker = std::function<std::shared_ptr<IPooledBoneView>()>;

inline constexpr std::size_t kBoneViewPoolSize = 28;

}  // namespace game
