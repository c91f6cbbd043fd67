// Fuzzes the MessagePack reader: any input either fails cleanly or gives a table that the
// writer packs and the reader reads back; after one such round the bytes are a fixed point.
// Memory is bounded by the input: decoding may hold at most OSTRIN_FUZZ_BYTES_PER_BYTE bytes
// (default 32, the reader's budget; 0 turns the check off) per input byte at its peak, plus a
// small allowance (the reader's fixed allowance and an error text).
// Unlike a per-allocation cap, this finds counts that claim more than the input holds even in
// small inputs.
#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ostrin/log.h"
#include "ostrin/value_reader.h"
#include "ostrin/value_writer.h"

namespace {

std::size_t bytes_per_byte = 32;
constexpr std::size_t kAllowance = 5 * 1024;  // the budget's own 4 KiB and an error text

// Heap bytes held and their peak, counted by the sanitizer's allocation hooks while a decode
// runs (libFuzzer's own allocations happen outside it).
bool metering = false;
std::size_t held = 0;
std::size_t peak = 0;

void OnMalloc(const volatile void*, std::size_t size) {
  if (!metering) return;
  held += size;
  if (held > peak) peak = held;
}

void OnFree(const volatile void* p) {
  if (!metering || p == nullptr) return;
  const std::size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(p));
  held = size > held ? 0 : held - size;
}

// Packs `table`; a failure aborts unless `deep_leaves_allowed` and it is the nesting limit. The
// reader takes an int or bool array (an extension) as a leaf, but the writer packs it as an
// array, one level deeper: such an array at the deepest level read cannot be packed again.
ostrin::ByteArray Pack(const ostrin::OstrinHashtable& table, bool deep_leaves_allowed,
                       bool* too_deep = nullptr) {
  ostrin::ByteArray out;
  std::string error;
  if (!ostrin::ValueWriter::WriteTable(table, out, error)) {
    if (!deep_leaves_allowed || error.find("nesting") == std::string::npos) std::abort();
    if (too_deep != nullptr) *too_deep = true;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ostrin::SetLogSink([](ostrin::LogLevel, std::string_view) {});
  __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
  if (const char* ratio = std::getenv("OSTRIN_FUZZ_BYTES_PER_BYTE")) {
    bytes_per_byte = static_cast<std::size_t>(std::strtoul(ratio, nullptr, 10));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<ostrin::OstrinHashtable> table;
  held = peak = 0;
  metering = true;
  table = ostrin::ValueReader::ReadTable({data, size}, error);
  metering = false;
  if (bytes_per_byte != 0 && peak > bytes_per_byte * size + kAllowance) {
    std::fprintf(stderr, "decoding %zu bytes held %zu bytes at its peak\n", size, peak);
    std::abort();
  }
  if (!table) {
    if (error.empty()) std::abort();  // every failure says why
    return 0;
  }
  bool too_deep = false;
  const ostrin::ByteArray first = Pack(*table, true, &too_deep);
  if (too_deep) return 0;
  auto again = ostrin::ValueReader::ReadTable(first, error);
  // Int and bool arrays come back as object arrays, which may make two keys equal; and the
  // writer's shortest headers can pack the same values into fewer bytes than the input, past
  // the reader's budget per input byte.
  if (!again) {
    if (error.find("duplicate key") == std::string::npos &&
        error.find("bytes per input byte") == std::string::npos) {
      std::abort();
    }
    return 0;
  }
  const ostrin::ByteArray second = Pack(*again, false);
  auto third = ostrin::ValueReader::ReadTable(second, error);
  if (!third || Pack(*third, false) != second) std::abort();
  return 0;
}
