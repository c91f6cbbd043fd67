#include "allocation_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

[[maybe_unused]] void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t now = held.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  std::size_t seen = peak.load(std::memory_order_relaxed);
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return p;
}

[[maybe_unused]] void Release(void* p) {
  if (p == nullptr) return;
  held.fetch_sub(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

// AddressSanitizer replaces operator new and delete itself and pairs every allocation with its
// own deallocation; a second replacement would free its blocks with the wrong function. Under
// it the meter measures nothing and the memory-bound tests skip.
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
#endif

namespace ostrin::testing {

AllocationMeter::AllocationMeter() : baseline_(held.load()) {
  peak.store(baseline_);
}

std::size_t AllocationMeter::PeakBytes() const {
  const std::size_t top = peak.load();
  return top > baseline_ ? top - baseline_ : 0;
}

}  // namespace ostrin::testing
