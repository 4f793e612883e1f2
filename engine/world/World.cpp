#include "engine/world/World.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Schema.h"
#include "engine/services/AdClient.h"
#include "engine/services/AppServices.h"
#include "engine/services/HttpClient.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/ReviewClient.h"
#include "engine/world/Copying.h"
#include "engine/world/WorldServices.h"

namespace hf {
namespace {

// A list is closed up once at least this many of its entries, and a quarter of it, are gaps:
// the renumbering is then paid for by the removals that made the gaps.
constexpr size_t kFewGaps = 32;
bool WorthClosing(size_t gaps, size_t size) {
    return gaps >= kFewGaps && gaps * 4 >= size;
}

// Drops the null entries, keeping the order, and tells each entry its new index.
template <class List, class Renumber>
void CloseGaps(List& list, size_t& gaps, Renumber renumber) {
    std::erase_if(list, [](const auto& p) { return !p; });
    for (size_t i = 0; i < list.size(); ++i) renumber(*list[i], i);
    gaps = 0;
}

// Raises a pass's flag (a start or removal pass under way) for a scope, and puts back what it
// held, so a pass set off inside another knows it is nested.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = was_; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace

World::World(const WorldServices& s)
    : log(s.log),
      prefs(s.prefs),
      audio(s.audio),
      app(s.app),
      settings(s.settings),
      files_(std::make_unique<const SceneFiles>(s.assets)) {
    if (s.games) {
        games_ = s.games;
    } else {
        ownGames_ = std::make_unique<LocalGameServices>(prefs, log);
        games_ = ownGames_.get();
    }
    if (s.http) {
        http_ = s.http;
    } else {
        ownHttp_ = MakeHttpClient();
        http_ = ownHttp_.get();
    }
    if (!s.ads) ownAds_ = MakeLocalAdClient();
    ads_ = s.ads ? s.ads : ownAds_.get();
    if (!s.reviews) ownReviews_ = MakeLocalReviewClient();
    reviews_ = s.reviews ? s.reviews : ownReviews_.get();
    previousActive_ = active_;
    active_ = this;
}

World::~World() {
    ClearScene();
    ForgetCopyPlans();
    if (active_ == this) active_ = previousActive_;
}

// ---------------------------------------------------------------- the frame

void World::Frame(float measuredSeconds) {
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(inFrame_);
    clock.BeginFrame(measuredSeconds);
    routines.BeginFrame();
    // Without threads, a scene asked for before this frame is read now, to arrive at its end
    // as a background read that finished in this frame does.
    pendingScene_.Poll();
    StartPending();             // 2
    timers.Fire(clock.Time());  // 3
    const float dt = clock.DeltaTime();
    // 4. Components added during the pass wait for the next frame. Only those whose type
    // has a step are in the list, in scene order.
    for (size_t i = 0, n = steppers_.size(); i < n; ++i) {
        Component* c = steppers_[i];
        if (c && c->started_ && c->IsActive()) c->Update(dt);
    }
    for (size_t i = 0; i < frameChecks_.size(); ++i) frameChecks_[i].second->Run();
    routines.ResumeNextFrame();   // 5
    physics.Step();               // 6
    routines.ResumeEndOfFrame();  // 7
    ApplyRemovals();
    if (deferredScene_) {
        // A start in the new scene may ask for yet another; a few rounds at most.
        for (int round = 0; round < 4 && deferredScene_; ++round) {
            const std::unique_ptr<const SceneFile> scene = std::move(deferredScene_);
            try {
                ClearScene();
                BuildScene(*scene);
            } catch (const LoadError& e) {
                log.Error(std::string("Scene '") + scene->name + "' did not load: " + e.what());
            }
        }
        deferredScene_.reset();
    } else if (pendingScene_.Ready()) {
        try {
            const std::unique_ptr<const SceneFile> scene = std::move(pendingScene_.Take().front());
            ClearScene();
            BuildScene(*scene);
        } catch (const LoadError& e) {
            log.Error(std::string("Scene '") + pendingName_ + "' did not load: " + e.what());
        }
    }
    if (!fastForward.Playing()) prefs.Commit();  // a played slice commits once, at its end
    input.NextFrame();
}

void World::StartPending() {
    if (!waitingForEnable_.empty()) {
        std::erase_if(waitingForEnable_, [this](const Handle<Component>& h) {
            Component* c = h.Get();
            if (!c) return true;
            if (!c->object_->ActiveInHierarchy() || c->started_) {
                c->queuedForStart_ = false;  // queued again when shown
                return true;
            }
            if (!c->enabled) return false;
            startQueue_.push_back(h);
            return true;
        });
    }
    // Starts may create or show objects; those start in this same pass. The batch's buffer is
    // the world's but for a pass that a start set off (one that loads a scene at once).
    std::vector<Handle<Component>> ownQueue;
    std::vector<Handle<Component>>& queue = starting_ ? ownQueue : startBatch_;
    const RaisedFlag starting(starting_);
    while (!startQueue_.empty()) {
        queue.clear();
        queue.swap(startQueue_);
        for (const Handle<Component>& h : queue) {
            Component* c = h.Get();
            if (!c) continue;
            if (!c->started_ && c->object_->ActiveInHierarchy() && !c->enabled) {
                waitingForEnable_.push_back(h);  // still counts as queued
                continue;
            }
            c->queuedForStart_ = false;
            if (c->started_ || !c->IsActive()) continue;  // a hidden one is queued again when shown
            c->started_ = true;
            c->Start();
        }
    }
    queue.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    o.slot_ = objects_.size() - 1;
    // An object made by hand has its looks (`ui`, `order`) set after it is made.
    if (building_ == 0) ++interfaceRevision_;
    if (parent)
        o.SetParent(parent);
    else
        AddRoot(o);
    return o;
}

void World::AddRoot(GameObject& o) {
    // The newest object goes last; one that comes up from below a parent goes where its
    // creation puts it among the others.
    size_t at = roots_.size();
    if (!objects_.empty() && objects_.back().get() != &o) {
        while (at > 0 && (!roots_[at - 1] || roots_[at - 1]->slot_ > o.slot_)) --at;
    }
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(at), &o);
    for (size_t i = at; i < roots_.size(); ++i)
        if (roots_[i]) roots_[i]->rootSlot_ = i;
}

void World::RemoveRoot(GameObject& o) {
    roots_[o.rootSlot_] = nullptr;
    o.rootSlot_ = GameObject::kNotRoot;
    ++rootGaps_;
}

void World::OnParentChanged(GameObject& object) {
    if (TouchesInterface(object)) ++interfaceRevision_;
    const bool root = object.rootSlot_ != GameObject::kNotRoot;
    if (object.parent_ && root)
        RemoveRoot(object);
    else if (!object.parent_ && !root)
        AddRoot(object);
}

void World::OnComponentAdded(Component& c) {
    components_.push_back(&c);
    c.slot_ = components_.size() - 1;
    const TypeInfo& type = c.Type();
    if (type.steps) {
        steppers_.push_back(&c);
        c.stepSlot_ = steppers_.size() - 1;
    }
    std::vector<Component*>& sameType = byType_[&type].items;
    sameType.push_back(&c);
    c.typeSlot_ = sameType.size() - 1;
    c.objectActive_ = c.object_->activeInHierarchy_;
    // Added to a live, shown object: awake and enabled at once. Objects built from a file
    // wake when the whole file is in and their fields are filled.
    if (building_ == 0 && c.object_->activeInHierarchy_ && !c.object_->destroyPending_) WakeComponent(c);
}

void World::InvokeByName(Component& c, std::string_view operation, float delay, float period) {
    const OpInfo* op = c.Type().FindOp(operation);
    if (!op) {
        log.Error("Timer names no operation of " + c.Type().name + ": " + std::string(operation));
        return;
    }
    InvokeOp(c, *op, delay, period);
}

void World::InvokeOp(Component& c, const OpInfo& op, float delay, float period) {
    timers.Arm(&c, clock.Time() + delay, period, [&c, &op] { op.call(&c); });
}

void World::WakeComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    if (!c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        startQueue_.emplace_back(&c);
    }
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
    if (TouchesInterface(object)) ++interfaceRevision_;
    for (const auto& c : object.components_) c->objectActive_ = nowActive;
    // By index: a hook may add components to the object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A hook that shows or hides the object again has already told the rest.
        if (object.activeInHierarchy_ != nowActive) return;
        if (nowActive) {
            WakeComponent(c);
        } else {
            if (c.enableCalled_) {
                c.enableCalled_ = false;
                c.OnDisable();
            }
            routines.StopAll(&c);
        }
    }
}

void World::Wake(GameObject& object) {
    if (!object.activeInHierarchy_) return;
    OnActiveChanged(object, true);
    for (size_t i = 0; i < object.children_.size(); ++i) Wake(*object.children_[i]);
}

void World::Destroy(GameObject& object, float delay) {
    if (delay > 0) {
        // The timer dies with its owner, the object: it never calls for one that went.
        timers.Arm(&object, clock.Time() + delay, -1, [this, &object] { Destroy(object); });
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    if (TouchesInterface(object)) ++interfaceRevision_;
    removals_.push_back(&object);
}

void World::KeepRemovedCopies(size_t perTemplate) {
    shellsPerTemplate_ = perTemplate;
    for (auto& [t, pool] : pools_)
        if (pool.shells.size() > perTemplate) pool.shells.resize(perTemplate);
}

void World::DestroyNow(GameObject& object, Shells* keep) {
    if (!keep && object.copyOf_) {
        const auto pool = pools_.find(object.copyOf_);
        if (pool != pools_.end()) keep = &pool->second.shells;
    }
    object.destroyPending_ = true;  // nothing added from here on wakes
    if (TouchesInterface(object)) ++interfaceRevision_;
    // Children go first, so a parent's OnDestroy still finds its world intact.
    while (!object.children_.empty()) DestroyNow(*object.children_.back(), keep);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.OnDisable();
        }
        if (c.awoken_) c.OnDestroy();
        routines.StopAll(&c);
        timers.CancelAll(&c);
        components_[c.slot_] = nullptr;
        ++componentGaps_;
        if (c.stepSlot_ != Component::kNoSlot) {
            steppers_[c.stepSlot_] = nullptr;
            ++stepperGaps_;
        }
        TypeList& sameType = byType_.find(c.type_)->second;
        sameType.items[c.typeSlot_] = nullptr;
        if (sameType.gaps++ == 0) typesWithGaps_.push_back(&sameType);
    }
    timers.CancelAll(&object);
    // Detached without SetParent, which would show a hidden child on its way out.
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    }
    if (object.rootSlot_ != GameObject::kNotRoot) RemoveRoot(object);
    haveTombstones_ = true;
    if (keep && keep->size() < shellsPerTemplate_) {
        object.Retire();  // its handles read as empty, as after a destruction
        keep->push_back(std::move(objects_[object.slot_]));
    } else {
        objects_[object.slot_].reset();
    }
    ++objectGaps_;
}

void World::ApplyRemovals() {
    // The batch's buffers are the world's (kept from frame to frame), but for a removal
    // that a removal's own hook set off.
    std::vector<GameObject*> ownBatch;
    std::vector<Handle<GameObject>> ownHandles;
    const bool nested = removing_;
    const RaisedFlag removing(removing_);
    std::vector<GameObject*>& batch = nested ? ownBatch : removalBatch_;
    std::vector<Handle<GameObject>>& handles = nested ? ownHandles : removalHandles_;
    while (!removals_.empty()) {
        batch.clear();
        batch.swap(removals_);
        // An object may be in the batch after its parent already took it along.
        handles.assign(batch.begin(), batch.end());
        for (auto& h : handles)
            if (h) DestroyNow(*h.Get());
        handles.clear();
    }
    if (!haveTombstones_) return;
    haveTombstones_ = false;
    Tidy(false);
    std::erase_if(startQueue_, [](const Handle<Component>& h) { return !h; });
}

void World::Tidy(bool force) {
    if (objectGaps_ > 0 && (force || WorthClosing(objectGaps_, objects_.size())))
        CloseGaps(objects_, objectGaps_, [](GameObject& o, size_t i) { o.slot_ = i; });
    if (componentGaps_ > 0 && (force || WorthClosing(componentGaps_, components_.size())))
        CloseGaps(components_, componentGaps_, [](Component& c, size_t i) { c.slot_ = i; });
    if (rootGaps_ > 0 && (force || WorthClosing(rootGaps_, roots_.size())))
        CloseGaps(roots_, rootGaps_, [](GameObject& o, size_t i) { o.rootSlot_ = i; });
    if (stepperGaps_ > 0 && (force || WorthClosing(stepperGaps_, steppers_.size())))
        CloseGaps(steppers_, stepperGaps_, [](Component& c, size_t i) { c.stepSlot_ = i; });
    std::erase_if(typesWithGaps_, [force](TypeList* t) {
        if (!force && !WorthClosing(t->gaps, t->items.size())) return false;
        CloseGaps(t->items, t->gaps, [](Component& c, size_t i) { c.typeSlot_ = i; });
        return true;
    });
}

const std::vector<std::unique_ptr<GameObject>>& World::Objects() const {
    // Closing the gaps changes no object, only where the list keeps it.
    if (objectGaps_ > 0 && CanTidy()) const_cast<World*>(this)->Tidy(true);
    return objects_;
}

const std::vector<Component*>& World::AllComponents() const {
    if (componentGaps_ > 0 && CanTidy()) const_cast<World*>(this)->Tidy(true);
    return components_;
}

void World::DiscardFrom(size_t first) {
    ++holdTidy_;
    // Built parents before their children, so from the back every object is a leaf.
    for (size_t i = objects_.size(); i-- > first;)
        if (objects_[i]) DestroyNow(*objects_[i]);
    --holdTidy_;
}

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // A scene split over several files may repeat a root, one copy per file (the interface
    // canvas, one per panel): the rest of the path is looked for under each copy in turn.
    for (GameObject* o : roots_) {
        if (!o || o->name != first || o->destroyPending_) continue;
        if (slash == std::string_view::npos) return o;
        if (GameObject* found = o->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> r;
    r.reserve(roots_.size() - rootGaps_);
    for (GameObject* o : roots_)
        if (o) r.push_back(o);
    return r;
}

std::vector<Component*> World::FindAll(const TypeInfo& type) const {
    std::vector<Component*> r;
    const auto it = byType_.find(&type);
    if (it == byType_.end()) return r;
    r.reserve(it->second.items.size() - it->second.gaps);
    for (Component* c : it->second.items)
        if (c) r.push_back(c);
    return r;
}

Component* World::FindFirst(const TypeInfo& type) const {
    const auto it = byType_.find(&type);
    if (it == byType_.end()) return nullptr;
    for (Component* c : it->second.items)
        if (c) return c;
    return nullptr;
}

// ---------------------------------------------------------------- application

// Only components that have woken hear these: one that never did has never been set up.
void World::Quit() {
    quit_ = true;
    ++holdTidy_;
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i] && components_[i]->awoken_) components_[i]->OnApplicationQuit();
    --holdTidy_;
    prefs.Flush();  // the last save is on disk before the application goes
    app.Quit();
}

void World::SurviveHandlerFailure(const std::exception& failure) {
    log.Error(std::string(failure.what()) + "; the progress is saved and the game goes on");
    Pause(true);
    Pause(false);
}

void World::Pause(bool paused) {
    ++holdTidy_;
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i] && components_[i]->awoken_) components_[i]->OnApplicationPause(paused);
    --holdTidy_;
    prefs.Flush();  // a paused application may be ended without another word
}

}  // namespace hf
