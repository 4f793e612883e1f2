#pragma once
// Storage for scene objects and components: small blocks of a few sizes carved out of large
// chunks, so things made one after another lie one after another in memory and the frame's
// update pass walks it in order instead of hopping across the heap.
#include <cstddef>

namespace hf {

void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size) noexcept;

}  // namespace hf
