#pragma once
// The memory a window description's tree is kept in.
//
// A Description owns a TreeArena; the containers and texts of its tree draw
// on it through a TreeAllocator, so that reading a window takes a handful of
// allocations rather than one for each record, list and long text, and
// gives them back all at once. An allocator made without an arena draws on
// the heap.
//
// What leaves a tree leaves its arena: a copy made without an allocator, as
// a container's copy is, draws on the heap, and so does a value moved out
// (Text, List and Record move onto the heap unless they are on it already).
// Only a value made with a tree's allocator, as the tree's containers make
// theirs, draws on the tree's arena.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace lukora::description {

// Memory handed out by moving a pointer along a block, in blocks that each
// grow by half; given back only when the arena goes.
class TreeArena {
public:
  explicit TreeArena(size_t firstBlock) : nextBlock_(firstBlock) {}
  TreeArena(const TreeArena&) = delete;
  TreeArena& operator=(const TreeArena&) = delete;
  ~TreeArena();

  void* Allocate(size_t bytes, size_t alignment) {
    const uintptr_t at = (next_ + alignment - 1) & ~(uintptr_t{alignment} - 1);
    if (at <= end_ && bytes <= end_ - at && newest_) {
      next_ = at + bytes;
      return reinterpret_cast<void*>(at);
    }
    return AllocateInNewBlock(bytes, alignment);
  }

private:
  void* AllocateInNewBlock(size_t bytes, size_t alignment);

  struct Block {
    Block* previous;
  };
  uintptr_t next_ = 0, end_ = 0;  // the free part of the newest block
  size_t nextBlock_;
  Block* newest_ = nullptr;
};

template <typename T>
class TreeAllocator {
public:
  using value_type = T;
  // A container keeps the memory it was made with when assigned to, and a
  // copy of one draws on the heap; swapping trades the memory along.
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_move_assignment = std::false_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  TreeAllocator() noexcept = default;  // the heap
  explicit TreeAllocator(TreeArena* arena) noexcept : arena_(arena) {}
  template <typename U>
  TreeAllocator(const TreeAllocator<U>& other) noexcept : arena_(other.arena_) {}  // NOLINT

  T* allocate(size_t n) {
    if (!arena_) return std::allocator<T>().allocate(n);
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T)));
  }
  // The arena gives back everything at once, when it goes.
  void deallocate(T* p, size_t n) noexcept {
    if (!arena_) std::allocator<T>().deallocate(p, n);
  }
  // What a container makes goes on its memory, texts and records included.
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    std::uninitialized_construct_using_allocator(p, *this, std::forward<Args>(args)...);
  }
  TreeAllocator select_on_container_copy_construction() const noexcept { return {}; }

  bool OnHeap() const noexcept { return arena_ == nullptr; }

  template <typename U>
  friend bool operator==(const TreeAllocator& a, const TreeAllocator<U>& b) noexcept {
    return a.arena_ == b.arena_;
  }

private:
  template <typename>
  friend class TreeAllocator;
  TreeArena* arena_ = nullptr;
};

}  // namespace lukora::description
