#pragma once
// The memory one decoded message lives in. The value reader takes the message's tables,
// strings and array nodes from one MessageArena by bumping a pointer, instead of one heap
// allocation each; the arena is freed when the last of them is gone (its first block is kept
// for a later message of about its size, one per size class). A value kept after its message
// thus keeps the message's arena (a few times the message's size) alive with it.
//
// Only the reader allocates from an arena, on its own thread, before any value of the message
// is handed out; afterwards blocks are only released, from any thread (the count is atomic).
// A table read into an arena moves its entries to the heap before it first grows.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace ostrin {

// Thrown by an arena whose budget a further block or charge would pass; the value reader
// catches it and fails the decode.
class DecodeBudgetExceeded : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "decode budget exceeded"; }
};

class MessageArena {
 public:
  // An arena with one reference, held by the reader, for a message of input_bytes whose read
  // position is *read_position (blocks never reach further ahead than what is left to read
  // could fill). Its blocks and charges together stay within budget bytes (at least its first
  // block): a block that would pass it throws DecodeBudgetExceeded.
  static MessageArena* Create(std::size_t input_bytes, const std::uint8_t* const* read_position,
                              const std::uint8_t* input_end, std::size_t budget);

  // Decoding thread only: counts bytes the decode takes outside the arena against its budget;
  // throws DecodeBudgetExceeded when that passes it.
  void Charge(std::size_t bytes) {
    charged_ += bytes;
    if (charged_ > budget_) throw DecodeBudgetExceeded();
  }

  // Decoding thread only, before the first value is handed out. Memory for bytes (a multiple
  // of 8, aligned to 8); every allocation holds one reference until Release.
  void* Allocate(std::size_t bytes) {
    if (static_cast<std::size_t>(limit_ - cursor_) < bytes) return Grow(bytes);
    void* p = cursor_;
    cursor_ += bytes;
    Hold();
    return p;
  }
  // As Allocate, but null instead of a new block when the current one lacks room (a caller's
  // fast path that calls nothing).
  void* TryAllocate(std::size_t bytes) {
    if (static_cast<std::size_t>(limit_ - cursor_) < bytes) return nullptr;
    void* p = cursor_;
    cursor_ += bytes;
    Hold();
    return p;
  }
  // Any thread, once the message's values are handed out: one more reference (a copy of a
  // part that holds the arena directly).
  void Retain() { refs_.fetch_add(1, std::memory_order_relaxed); }
  // The reader is done: no allocation follows.
  void EndOfInput() { read_position_ = nullptr; }
  // Any thread: ends one allocation's (or the reader's) reference; the last frees the arena.
  void Release() {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) Free();
  }

  MessageArena(const MessageArena&) = delete;
  MessageArena& operator=(const MessageArena&) = delete;

 private:
  struct Block {
    Block* next;
  };
  MessageArena() = default;
  ~MessageArena() = default;
  // Nothing else sees the arena while it is being filled: a plain add is enough.
  void Hold() { refs_.store(refs_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
  void* Grow(std::size_t bytes);
  char* NewBlock(std::size_t bytes);
  void Free();
  // Keeps a freed first block (its room in its first word) for a later arena of its class.
  static void GiveBack(void* first_block, int size_class);

  std::atomic<std::size_t> refs_{1};
  char* cursor_ = nullptr;
  char* limit_ = nullptr;
  Block* blocks_ = nullptr;  // further blocks; the first holds the arena itself
  std::size_t block_size_ = 0;
  std::size_t first_room_ = 0;  // the first block's, after the arena itself
  const std::uint8_t* const* read_position_ = nullptr;
  const std::uint8_t* input_end_ = nullptr;
  std::size_t budget_ = 0;
  std::size_t charged_ = 0;  // block bytes and charges so far
};

// A standard allocator over a MessageArena, or over the heap when it has none. Copies share
// the arena and take no reference of their own: each allocation does.
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  ArenaAllocator() noexcept = default;
  explicit ArenaAllocator(MessageArena* arena) noexcept : arena_(arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept  // NOLINT(google-explicit-constructor)
      : arena_(other.Arena()) {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= 8, "the arena aligns to 8 bytes");
    if (arena_ == nullptr) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(arena_->Allocate((n * sizeof(T) + 7) & ~std::size_t{7}));
  }
  void deallocate(T* p, std::size_t) noexcept {
    if (arena_ == nullptr) {
      ::operator delete(p);
    } else {
      arena_->Release();
    }
  }
  // Elements whose type names the parts that need destroying (through DestroyHeldParts,
  // found by argument-dependent lookup) have only those destroyed: the rest is plain data
  // whose storage goes with the block.
  template <class U>
  void destroy(U* p) noexcept {
    if constexpr (requires { DestroyHeldParts(*p); }) {
      DestroyHeldParts(*p);
    } else {
      p->~U();
    }
  }
  // A copied container lives on the heap: it never extends a message's arena.
  ArenaAllocator select_on_container_copy_construction() const { return ArenaAllocator(); }

  MessageArena* Arena() const { return arena_; }
  template <class U>
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator<U>& b) {
    return a.Arena() == b.Arena();
  }

 private:
  MessageArena* arena_ = nullptr;
};

}  // namespace ostrin
