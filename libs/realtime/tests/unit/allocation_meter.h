#pragma once
// Counts the bytes this program holds from operator new, for tests that bound memory by the
// input. allocation_meter.cpp replaces the global operator new and delete (every form but the
// aligned ones, which keep their own pair); link it once per executable. Any thread; a meter
// measures the whole process, so use it where nothing else allocates meanwhile.

#include <cstddef>

namespace ostrin::testing {

class AllocationMeter {
 public:
  // Starts measuring: the peak is counted from what is held now.
  AllocationMeter();
  // The most bytes held at once since the start, above what was held at the start.
  std::size_t PeakBytes() const;

 private:
  std::size_t baseline_;
};

}  // namespace ostrin::testing
