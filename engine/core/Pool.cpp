#include "engine/core/Pool.h"

#include <mutex>
#include <new>
#include <vector>

namespace hf {
namespace {

class Pool {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kClasses = 48;  // blocks up to 768 bytes; larger come from the heap
    static constexpr std::size_t kChunk = std::size_t{256} * 1024;

    void* Allocate(std::size_t size) {
        if (size == 0) size = 1;
        if (size > kGrain * kClasses) return ::operator new(size);
        const std::size_t k = (size - 1) / kGrain;
        const std::size_t block = (k + 1) * kGrain;
        std::lock_guard lock(mutex_);
        if (Node* n = free_[k]) {
            free_[k] = n->next;
            return n;
        }
        if (static_cast<std::size_t>(end_[k] - next_[k]) < block) {
            chunks_.push_back(static_cast<char*>(::operator new(kChunk)));
            next_[k] = chunks_.back();
            end_[k] = next_[k] + kChunk;
        }
        void* p = next_[k];
        next_[k] += block;
        return p;
    }

    void Free(void* p, std::size_t size) noexcept {
        if (!p) return;
        if (size == 0) size = 1;
        if (size > kGrain * kClasses) {
            ::operator delete(p);
            return;
        }
        const std::size_t k = (size - 1) / kGrain;
        std::lock_guard lock(mutex_);
        Node* n = static_cast<Node*>(p);
        n->next = free_[k];
        free_[k] = n;
    }

private:
    struct Node {
        Node* next;
    };
    std::mutex mutex_;  // objects are made on the main thread; the lock is cheap insurance
    Node* free_[kClasses] = {};
    char* next_[kClasses] = {};
    char* end_[kClasses] = {};
    std::vector<char*> chunks_;
};

#if !defined(__SANITIZE_ADDRESS__)
// Never destroyed: objects that outlive the end of main still have somewhere to go back to.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}
#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every object gets its own heap block, so a use after removal
// is caught instead of landing in a reused pool block.
void* PoolAllocate(std::size_t size) {
    return ::operator new(size);
}
void PoolFree(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#else
void* PoolAllocate(std::size_t size) {
    return ThePool().Allocate(size);
}
void PoolFree(void* p, std::size_t size) noexcept {
    ThePool().Free(p, size);
}
#endif

}  // namespace hf
