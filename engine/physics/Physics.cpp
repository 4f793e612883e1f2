#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Layout.h"
#include "engine/world/World.h"

namespace hf {

Vec2 Collider2D::Centre() const {
    const GameObject& o = gameObject();
    const Vec3 p = o.Parent() ? o.WorldPosition() : o.position;
    return {p.x + offset.x * o.scale.x, p.y + offset.y * o.scale.y};
}

void Collider2D::OnEnable() {
    // A serial of 0 means not yet registered, so enabling again adds no second entry; a disabled
    // collider stays listed and is skipped through IsActive.
    if (serial == 0) world().physics.Add(*this);
}

bool BoxCollider2D::Contains(Vec2 p) const {
    const Vec2 c = Centre(), h = HalfExtents();
    return std::fabs(p.x - c.x) <= h.x && std::fabs(p.y - c.y) <= h.y;
}

Vec2 BoxCollider2D::HalfExtents() const {
    const GameObject& o = gameObject();
    // fabs keeps the extents positive on a mirrored object: size 2 at scale -3 gives 3.
    return {std::fabs(size.x * o.scale.x) / 2, std::fabs(size.y * o.scale.y) / 2};
}

bool CircleCollider2D::Contains(Vec2 p) const {
    const Vec2 c = Centre();
    const float r = Radius();
    return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r;
}

Vec2 CircleCollider2D::HalfExtents() const {
    const GameObject& o = gameObject();
    // The larger scale keeps the shape a circle: radius 0.5 at scale (2, -3) gives 1.5.
    const float r = radius * std::max(std::fabs(o.scale.x), std::fabs(o.scale.y));
    return {r, r};
}

namespace {

// Inlined into the contact step, with the half extents of the kind at hand.
inline ColliderShape ShapeOf(const Collider2D& c) {
    const Vec2 half = c.IsCircle() ? static_cast<const CircleCollider2D&>(c).CircleCollider2D::HalfExtents()
                                   : static_cast<const BoxCollider2D&>(c).BoxCollider2D::HalfExtents();
    return {c.Centre(), half, c.IsCircle()};
}

}  // namespace

ColliderShape Collider2D::Shape() const {
    return ShapeOf(*this);
}

namespace {

// Inlined into the contact step, which asks it for every pair whose x ranges meet.
inline bool Touching(const ColliderShape& a, const ColliderShape& b) {
    if (a.circle && b.circle) {
        const float r = a.half.x + b.half.x;
        return (a.centre.x - b.centre.x) * (a.centre.x - b.centre.x) +
                   (a.centre.y - b.centre.y) * (a.centre.y - b.centre.y) <=
               r * r;
    }
    if (!a.circle && !b.circle)
        return std::fabs(a.centre.x - b.centre.x) <= a.half.x + b.half.x &&
               std::fabs(a.centre.y - b.centre.y) <= a.half.y + b.half.y;
    const ColliderShape& circle = a.circle ? a : b;
    const ColliderShape& box = a.circle ? b : a;
    const Vec2 cc = circle.centre, bc = box.centre, bh = box.half;
    const float nx = std::clamp(cc.x, bc.x - bh.x, bc.x + bh.x);
    const float ny = std::clamp(cc.y, bc.y - bh.y, bc.y + bh.y);
    const float r = circle.half.x;
    return (cc.x - nx) * (cc.x - nx) + (cc.y - ny) * (cc.y - ny) <= r * r;
}

}  // namespace

bool Overlap(const ColliderShape& a, const ColliderShape& b) {
    return Touching(a, b);
}

bool Overlap(const Collider2D& a, const Collider2D& b) {
    return Overlap(a.Shape(), b.Shape());
}

void Physics::Add(Collider2D& c) {
    c.serial = nextSerial_++;
    colliders_.emplace_back(&c);
}

namespace {

void Report(const Handle<Collider2D>& self, const Handle<Collider2D>& other, const std::string& otherTag,
            bool enter) {
    // With its own side gone there is nobody to tell; a destroyed other side still arrives as an
    // empty handle with its stored tag.
    if (!self) return;
    GameObject& obj = self->gameObject();
    Contact contact{other ? Handle<GameObject>(&other->gameObject()) : Handle<GameObject>(), otherTag};
    // The list may grow while we call out; walk it by index.
    for (size_t i = 0; i < obj.Components().size(); ++i) {
        Component* c = obj.Components()[i].get();
        if (!c->IsActive()) continue;
        if (enter)
            c->OnTriggerEnter(contact);
        else
            c->OnTriggerExit(contact);
    }
}

}  // namespace

void Physics::Step() {
    ended_.clear();  // also after a step whose reports threw
    began_.clear();
    FindTouches();
    Merge();
    for (const Pair& p : ended_) {
        Report(p.ca, p.cb, p.tagB, false);
        Report(p.cb, p.ca, p.tagA, false);
    }
    for (const Pair& p : began_) {
        Report(p.ca, p.cb, p.tagB, true);
        Report(p.cb, p.ca, p.tagA, true);
    }
}

void Physics::FindTouches() {
    spans_.clear();
    // The colliders that went are dropped on the way, the others keep their order.
    size_t kept = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i].Get();
        if (!c) continue;
        if (kept != i) colliders_[kept] = std::move(colliders_[i]);
        ++kept;
        if (!c->IsActive() || !c->isTrigger) continue;
        const ColliderShape shape = ShapeOf(*c);
        spans_.push_back(Span{shape.centre.x - shape.half.x, shape.centre.x + shape.half.x, shape, c});
    }
    colliders_.resize(kept);
    touches_.clear();
    auto test = [this](const Span& x, const Span& y) {
        Collider2D* a = x.collider;
        Collider2D* b = y.collider;
        if (&a->gameObject() == &b->gameObject() || !Touching(x.shape, y.shape)) return;
        if (a->serial > b->serial) std::swap(a, b);
        touches_.push_back(Touch{a->serial, b->serial, a, b});
    };
    // The factory has a handful: every pair, with the x ranges compared first. The colliders
    // are kept in the order of their serials, so the pairs come out in order.
    constexpr size_t kFew = 16;
    if (spans_.size() <= kFew) {
        const Span* s = spans_.data();  // the spans stay put while touches are added
        const size_t n = spans_.size();
        for (size_t i = 0; i < n; ++i) {
            const float minX = s[i].minX, maxX = s[i].maxX;
            for (size_t j = i + 1; j < n; ++j)
                if (s[j].minX <= maxX && minX <= s[j].maxX) test(s[i], s[j]);
        }
        return;
    }
    // Many: sweep along x, where only boxes whose x ranges meet can touch. Which pairs are found
    // does not depend on how spans that start alike are ordered.
    std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.minX < b.minX; });
    for (size_t i = 0; i < spans_.size(); ++i) {
        const float maxX = spans_[i].maxX;
        for (size_t j = i + 1; j < spans_.size() && spans_[j].minX <= maxX; ++j) test(spans_[i], spans_[j]);
    }
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
}

void Physics::Merge() {
    auto same = [](const Pair& p, const Touch& t) { return p.a == t.a && p.b == t.b; };
    // Mostly the same pairs go on touching: then only their tags are brought up to date.
    const bool unchanged = touches_.size() == contacts_.size() &&
                           std::equal(contacts_.begin(), contacts_.end(), touches_.begin(), same);
    if (unchanged) {
        // The tags as they are now; they seldom change, and comparing is cheaper than copying.
        auto follow = [](std::string& kept, const std::string& now) {
            if (kept != now) kept = now;
        };
        for (size_t i = 0; i < touches_.size(); ++i) {
            follow(contacts_[i].tagA, touches_[i].ca->gameObject().tag);
            follow(contacts_[i].tagB, touches_[i].cb->gameObject().tag);
        }
        return;
    }
    auto before = [](const Pair& p, const Touch& t) { return p.a != t.a ? p.a < t.a : p.b < t.b; };
    // Both lists in order: a pair in the old list only has ended, in the new one only began.
    next_.clear();
    size_t old = 0;
    for (const Touch& t : touches_) {
        while (old < contacts_.size() && before(contacts_[old], t))
            ended_.push_back(std::move(contacts_[old++]));
        if (old < contacts_.size() && same(contacts_[old], t)) {
            Pair& still = next_.emplace_back(std::move(contacts_[old++]));
            still.tagA = t.ca->gameObject().tag;
            still.tagB = t.cb->gameObject().tag;
        } else {
            began_.push_back(next_.emplace_back(
                Pair{t.a, t.b, t.ca, t.cb, t.ca->gameObject().tag, t.cb->gameObject().tag}));
        }
    }
    while (old < contacts_.size()) ended_.push_back(std::move(contacts_[old++]));
    contacts_.swap(next_);
    next_.clear();
}

namespace {

// Where an object stands in the drawing: interface objects over the world, world objects by
// `order`, then creation order; interface objects in the interface's list. Not drawn: lowest.
struct DrawRank {
    int layer = -1;  // -1 not drawn, 0 the world, 1 the interface
    int order = 0;
    size_t index = 0;
    auto operator<=>(const DrawRank&) const = default;
};

DrawRank RankOf(const GameObject& o) {
    const World& world = o.world();
    if (o.ui) {
        const std::vector<const GameObject*>& list = InterfaceDrawList(world);
        const auto at = std::find(list.begin(), list.end(), &o);
        if (at == list.end()) return {};
        return {1, 0, static_cast<size_t>(at - list.begin())};
    }
    if (!o.ActiveInHierarchy() || o.DestroyPending()) return {};
    const auto& objects = world.Objects();
    const auto at =
        std::find_if(objects.begin(), objects.end(), [&o](const auto& p) { return p.get() == &o; });
    return {0, o.order, static_cast<size_t>(at - objects.begin())};
}

}  // namespace

Collider2D* Physics::OverlapPoint(Vec2 p) const {
    // The one in front: its object drawn last, and of the colliders of one object the newest.
    // Ranks are looked up only when two colliders are hit.
    Collider2D* front = nullptr;
    DrawRank frontRank;
    bool ranked = false;
    for (const auto& h : colliders_) {
        Collider2D* c = h.Get();
        if (!c || !c->IsActive() || !c->Contains(p)) continue;
        if (!front) {
            front = c;
            continue;
        }
        if (!ranked) {
            frontRank = RankOf(front->gameObject());
            ranked = true;
        }
        const DrawRank r = RankOf(c->gameObject());
        if (frontRank < r || (r == frontRank && c->serial > front->serial)) {
            front = c;
            frontRank = r;
        }
    }
    return front;
}

void Physics::Clear() {
    colliders_.clear();
    contacts_.clear();
    touches_.clear();
}

HF_DESCRIBE(BoxCollider2D, b) {
    HF_FIELD(b, size);
    HF_FIELD(b, offset);
    HF_FIELD(b, isTrigger);
}

HF_DESCRIBE(CircleCollider2D, b) {
    HF_FIELD(b, radius);
    HF_FIELD(b, offset);
    HF_FIELD(b, isTrigger);
}

}  // namespace hf
