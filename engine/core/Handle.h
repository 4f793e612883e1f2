#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/Pool.h"

namespace hf {

// Liveness shared between an engine object and every handle to it. The object drops `alive`
// when it is destroyed; the block itself lives until the last handle lets go, so a handle
// never dangles: it just reads as empty. Single-threaded by design, so the count is plain.
struct LifeBlock {
    bool alive = true;
    uint32_t refs = 1;
    uint32_t timers = 0;  // timers armed for the object and not yet done (engine/core/Timers.h)
    // One is made for every object and every reuse of one: kept with the objects.
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }
};

class LifeRef {
public:
    LifeRef() = default;
    explicit LifeRef(LifeBlock* b) : block_(b) {}
    LifeRef(const LifeRef& o) : block_(o.block_) {
        if (block_) ++block_->refs;
    }
    LifeRef(LifeRef&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
    LifeRef& operator=(LifeRef o) noexcept {
        std::swap(block_, o.block_);
        return *this;
    }
    // The analyzer does not follow the count: the block is deleted by its last reference only.
    ~LifeRef() {
        if (block_ && --block_->refs == 0) delete block_;  // NOLINT(clang-analyzer-cplusplus.NewDelete)
    }
    bool Alive() const { return block_ && block_->alive; }  // NOLINT(clang-analyzer-cplusplus.NewDelete)
    LifeBlock* Block() const { return block_; }

private:
    LifeBlock* block_ = nullptr;
};

// Base of everything a handle can point at (scene objects and components).
class Tracked {
public:
    Tracked() : life_(new LifeBlock) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_.Block()->alive = false; }
    const LifeRef& Life() const { return life_; }

protected:
    // The object is gone for everyone who held it, but its storage is kept to be used again:
    // the handles to it read as empty from now on, and those taken later follow the new life.
    void Renew() {
        life_.Block()->alive = false;
        life_ = LifeRef(new LifeBlock);
    }

private:
    LifeRef life_;
};

// A non-owning reference that reads as null once its target is destroyed.
class AnyHandle {
public:
    AnyHandle() = default;
    AnyHandle(Tracked* t) : ptr_(t), life_(t ? t->Life() : LifeRef()) {}  // NOLINT: implicit on purpose
    Tracked* GetAny() const { return life_.Alive() ? ptr_ : nullptr; }
    // The target's life block, alive or not (null for an empty handle).
    LifeBlock* Life() const { return life_.Block(); }
    explicit operator bool() const { return life_.Alive(); }
    bool Is(const Tracked* t) const { return GetAny() == t && t != nullptr; }
    void Reset() { *this = AnyHandle(); }

protected:
    Tracked* ptr_ = nullptr;
    LifeRef life_;
};

template <class T>
class Handle : public AnyHandle {
public:
    Handle() = default;
    Handle(T* t) : AnyHandle(t) {}  // NOLINT: implicit on purpose
    T* Get() const { return static_cast<T*>(GetAny()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
};

}  // namespace hf
