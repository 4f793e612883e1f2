#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace hf {

// A class-wide event without arguments. It starts out with an empty handler, so raising it
// never fails. Adding and removing are safe at any moment, also from inside a handler: a
// raise walks the listener list as it stood when the raise began.
class Event {
public:
    using Fn = std::function<void()>;

    // Adds a listener. `owner` and `key` identify it for removal; a listener whose owner has
    // been destroyed is skipped, so a dead component is never called.
    void Add(Tracked* owner, const void* key, Fn fn);
    // Removes the most recently added listener with this owner and key, if any.
    void Remove(Tracked* owner, const void* key);
    void Raise() const;
    size_t ListenerCount() const;  // live listeners, the empty handler not counted
    void Clear();

private:
    struct Listener {
        AnyHandle owner;
        const void* ownerPtr;
        const void* key;
        Fn fn;
    };
    using List = std::vector<Listener>;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
};

}  // namespace hf
