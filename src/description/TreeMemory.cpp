/*
 * Gives back an arena's blocks newest first, and opens a new block when the newest lacks room;
 * each new block is at least the planned size.
 */
#include "description/TreeMemory.h"

#include <algorithm>

namespace lukora::description {

TreeArena::~TreeArena() {
  while (newest_) {
    Block* previous = newest_->previous;
    ::operator delete(newest_);
    newest_ = previous;
  }
}

void* TreeArena::AllocateInNewBlock(size_t bytes, size_t alignment) {
  // Room for the block's link, for the largest alignment, and for the bytes.
  const size_t header = std::max(sizeof(Block), alignof(std::max_align_t));
  // Sizes so large that the block's size could overflow are refused as a failed allocation.
  if (bytes > SIZE_MAX / 2 - header - alignment) throw std::bad_alloc();
  const size_t size = std::max(nextBlock_, header + alignment + bytes);
  auto* block = static_cast<Block*>(::operator new(size));
  block->previous = newest_;
  newest_ = block;
  next_ = reinterpret_cast<uintptr_t>(block) + header;
  end_ = reinterpret_cast<uintptr_t>(block) + size;
  // Planned sizes grow by half with each block: 4096, then 6144, then 9216.
  nextBlock_ += nextBlock_ / 2;
  // The retry fits, since the block holds the header, the largest alignment gap and the bytes.
  return Allocate(bytes, alignment);
}

}  // namespace lukora::description
