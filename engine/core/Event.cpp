#include "engine/core/Event.h"

namespace hf {

void Event::Add(Tracked* owner, const void* key, Fn fn) {
    // The copy leaves out listeners whose owner is gone, so the list does not grow over a
    // long session of objects that come and go without removing themselves.
    auto next = std::make_shared<List>();
    next->reserve(list_->size() + 1);
    for (const Listener& l : *list_)
        if (l.ownerPtr == nullptr || l.owner) next->push_back(l);
    next->push_back(Listener{AnyHandle(owner), owner, key, std::move(fn)});
    list_ = std::move(next);
}

void Event::Remove(Tracked* owner, const void* key) {
    for (size_t i = list_->size(); i-- > 0;) {
        const Listener& l = (*list_)[i];
        if (l.ownerPtr == owner && l.key == key) {
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            list_ = std::move(next);
            return;
        }
    }
}

void Event::Raise() const {
    const std::shared_ptr<const List> snapshot = list_;  // keeps the list alive during the raise
    for (const Listener& l : *snapshot) {
        if (l.ownerPtr == nullptr || l.owner) l.fn();
    }
}

size_t Event::ListenerCount() const {
    size_t n = 0;
    for (const Listener& l : *list_) n += (l.ownerPtr == nullptr || l.owner) ? 1 : 0;
    return n;
}

void Event::Clear() {
    list_ = std::make_shared<const List>();
}

}  // namespace hf
