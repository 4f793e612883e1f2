#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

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
    std::vector<Collider2D*> active;
    for (const auto& h : colliders_)
        if (h->IsActive() && h->isTrigger) active.push_back(h.Get());
    // Sweep along x: only boxes whose x ranges meet can touch.
    std::sort(active.begin(), active.end(), [](Collider2D* a, Collider2D* b) {
        return a->Centre().x - a->HalfExtents().x < b->Centre().x - b->HalfExtents().x;
    });
    std::vector<Pair> now;
    for (size_t i = 0; i < active.size(); ++i) {
        const float maxX = active[i]->Centre().x + active[i]->HalfExtents().x;
        for (size_t j = i + 1; j < active.size(); ++j) {
            if (active[j]->Centre().x - active[j]->HalfExtents().x > maxX) break;
            if (&active[i]->gameObject() == &active[j]->gameObject()) continue;
            if (!Overlap(*active[i], *active[j])) continue;
            Collider2D* a = active[i];
            Collider2D* b = active[j];
            if (a->serial > b->serial) std::swap(a, b);
            now.push_back(Pair{a->serial, b->serial, a, b, a->gameObject().tag, b->gameObject().tag});
        }
    }
    std::sort(now.begin(), now.end());
    std::vector<Pair> began, ended;
    std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(began));
    std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(),
                        std::back_inserter(ended));
    contacts_ = std::move(now);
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
