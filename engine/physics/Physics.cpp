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
    const Vec3 p = o.WorldPosition();
    return {p.x + offset.x * o.scale.x, p.y + offset.y * o.scale.y};
}

void Collider2D::OnEnable() {
    if (serial == 0) world().physics.Add(*this);
}

bool BoxCollider2D::Contains(Vec2 p) const {
    const Vec2 c = Centre(), h = HalfExtents();
    return std::fabs(p.x - c.x) <= h.x && std::fabs(p.y - c.y) <= h.y;
}

Vec2 BoxCollider2D::HalfExtents() const {
    const GameObject& o = gameObject();
    return {std::fabs(size.x * o.scale.x) / 2, std::fabs(size.y * o.scale.y) / 2};
}

bool CircleCollider2D::Contains(Vec2 p) const {
    const Vec2 c = Centre();
    const float r = Radius();
    return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r;
}

Vec2 CircleCollider2D::HalfExtents() const {
    const GameObject& o = gameObject();
    const float r = radius * std::max(std::fabs(o.scale.x), std::fabs(o.scale.y));
    return {r, r};
}

bool Overlap(const Collider2D& a, const Collider2D& b) {
    const Vec2 ca = a.Centre(), cb = b.Centre();
    const Vec2 ha = a.HalfExtents(), hb = b.HalfExtents();
    if (a.IsCircle() && b.IsCircle()) {
        const float r = ha.x + hb.x;
        return (ca.x - cb.x) * (ca.x - cb.x) + (ca.y - cb.y) * (ca.y - cb.y) <= r * r;
    }
    if (!a.IsCircle() && !b.IsCircle())
        return std::fabs(ca.x - cb.x) <= ha.x + hb.x && std::fabs(ca.y - cb.y) <= ha.y + hb.y;
    const Collider2D& circle = a.IsCircle() ? a : b;
    const Collider2D& box = a.IsCircle() ? b : a;
    const Vec2 cc = circle.Centre(), bc = box.Centre(), bh = box.HalfExtents();
    const float nx = std::clamp(cc.x, bc.x - bh.x, bc.x + bh.x);
    const float ny = std::clamp(cc.y, bc.y - bh.y, bc.y + bh.y);
    const float r = circle.Radius();
    return (cc.x - nx) * (cc.x - nx) + (cc.y - ny) * (cc.y - ny) <= r * r;
}

void Physics::Add(Collider2D& c) {
    c.serial = nextSerial_++;
    colliders_.emplace_back(&c);
}

namespace {

void Report(const Handle<Collider2D>& self, const Handle<Collider2D>& other, const std::string& otherTag,
            bool enter) {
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
    std::erase_if(colliders_, [](const Handle<Collider2D>& h) { return !h; });
    // Each collider's x range, worked out once per step rather than in every comparison.
    struct Span {
        float minX, maxX;
        Collider2D* collider;
    };
    std::vector<Span> active;
    active.reserve(colliders_.size());
    for (const auto& h : colliders_) {
        Collider2D* c = h.Get();
        if (!c->IsActive() || !c->isTrigger) continue;
        const float x = c->Centre().x, half = c->HalfExtents().x;
        active.push_back(Span{x - half, x + half, c});
    }
    // Sweep along x: only boxes whose x ranges meet can touch.
    std::sort(active.begin(), active.end(), [](const Span& a, const Span& b) { return a.minX < b.minX; });
    // The touching pairs of this step, light: most went on touching since the last one, and
    // keep their entry; only a pair that began gets a new one.
    struct Touch {
        uint64_t a, b;
        Collider2D *ca, *cb;
    };
    std::vector<Touch> now;
    for (size_t i = 0; i < active.size(); ++i) {
        const float maxX = active[i].maxX;
        for (size_t j = i + 1; j < active.size(); ++j) {
            if (active[j].minX > maxX) break;
            Collider2D* a = active[i].collider;
            Collider2D* b = active[j].collider;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!Overlap(*a, *b)) continue;
            if (a->serial > b->serial) std::swap(a, b);
            now.push_back(Touch{a->serial, b->serial, a, b});
        }
    }
    auto before = [](uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
        return a1 != a2 ? a1 < a2 : b1 < b2;
    };
    std::sort(now.begin(), now.end(),
              [&](const Touch& x, const Touch& y) { return before(x.a, x.b, y.a, y.b); });
    // Both lists in order: a pair in the old list only has ended, in the new one only began.
    std::vector<Pair> next, began, ended;
    next.reserve(now.size());
    size_t old = 0;
    for (const Touch& t : now) {
        while (old < contacts_.size() && before(contacts_[old].a, contacts_[old].b, t.a, t.b))
            ended.push_back(std::move(contacts_[old++]));
        if (old < contacts_.size() && contacts_[old].a == t.a && contacts_[old].b == t.b) {
            Pair& still = next.emplace_back(std::move(contacts_[old++]));
            still.tagA = t.ca->gameObject().tag;  // the tags as they are now
            still.tagB = t.cb->gameObject().tag;
        } else {
            began.push_back(next.emplace_back(
                Pair{t.a, t.b, t.ca, t.cb, t.ca->gameObject().tag, t.cb->gameObject().tag}));
        }
    }
    while (old < contacts_.size()) ended.push_back(std::move(contacts_[old++]));
    contacts_ = std::move(next);
    for (const Pair& p : ended) {
        Report(p.ca, p.cb, p.tagB, false);
        Report(p.cb, p.ca, p.tagA, false);
    }
    for (const Pair& p : began) {
        Report(p.ca, p.cb, p.tagB, true);
        Report(p.cb, p.ca, p.tagA, true);
    }
}

Collider2D* Physics::OverlapPoint(Vec2 p) const {
    std::vector<Collider2D*> hits;
    for (const auto& h : colliders_)
        if (h && h->IsActive() && h->Contains(p)) hits.push_back(h.Get());
    if (hits.size() < 2) return hits.empty() ? nullptr : hits.front();
    // The one in front: its object drawn last (interface objects over the world), and of the
    // colliders of one object the newest.
    const World& world = hits.front()->world();
    std::vector<const GameObject*> drawn = WorldDrawList(world);
    const std::vector<const GameObject*> ui = InterfaceDrawList(world);
    drawn.insert(drawn.end(), ui.begin(), ui.end());
    auto rank = [&drawn](const Collider2D* c) {
        const auto at = std::find(drawn.begin(), drawn.end(), &c->gameObject());
        return at == drawn.end() ? -1 : static_cast<long>(at - drawn.begin());
    };
    Collider2D* front = hits.front();
    long frontRank = rank(front);
    for (Collider2D* c : hits) {
        const long r = rank(c);
        if (r > frontRank || (r == frontRank && c->serial > front->serial)) {
            front = c;
            frontRank = r;
        }
    }
    return front;
}

void Physics::Clear() {
    colliders_.clear();
    contacts_.clear();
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
