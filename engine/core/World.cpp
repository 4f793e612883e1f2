/*
 * Runs one frame as a fixed sequence and keeps the flat lists of objects and components that it
 * walks. Activation wakes components and queues their Start for StartPending, while Destroy queues
 * an object that DestroyNow tears down near the frame's end. Destruction leaves null entries in
 * the lists, and ApplyRemovals closes the gaps once the frame's loops are done, so walks by index
 * stay valid while callbacks create and destroy objects. Each slot_ must match its entry's index
 * whenever DestroyNow runs.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/scene/Schema.h"

namespace hf {

World::World(const WorldServices& s)
    : log(s.log), prefs(s.prefs), audio(s.audio), app(s.app), settings(s.settings), files_(s.assets) {}

World::~World() { ClearScene(); }

// ---------------------------------------------------------------- the frame

void World::Frame(float measuredSeconds) {
    clock.BeginFrame(measuredSeconds);
    StartPending();                 // 2
    timers.Fire(clock.Time());      // 3
    const float dt = clock.DeltaTime();
    // The count is fixed first, so components added by an Update wait for the next frame; indexing
    // survives the list's growth, and null marks a destroyed one.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {  // 4
        Component* c = components_[i];
        if (c && c->started_ && c->IsActive()) c->Update(dt);
    }
    routines.ResumeNextFrame();     // 5
    physics.Step();                 // 6
    routines.ResumeEndOfFrame();    // 7
    ApplyRemovals();
    if (pendingScene_.valid() &&
        pendingScene_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        try {
            // get() rethrows a loading error before ClearScene, so the current scene then plays
            // on; it also empties the future, so one load is built once.
            SceneFile scene = pendingScene_.get();
            ClearScene();
            BuildScene(scene);
        } catch (const LoadError& e) {
            log.Error(std::string("Scene '") + pendingName_ + "' did not load: " + e.what());
        }
    }
    prefs.Commit();
    input.NextFrame();
}

void World::StartPending() {
    // Starts may create or show objects; those start in this same pass.
    while (!startQueue_.empty()) {
        std::vector<Component*> queue;
        queue.swap(startQueue_);
        for (Component* c : queue) {
            if (!c) continue;
            c->queuedForStart_ = false;
            if (c->started_ || !c->IsActive()) continue;  // a hidden one is queued again when shown
            // Set before the call, so a Start that hides and shows its own object is not queued
            // again.
            c->started_ = true;
            c->Start();
        }
    }
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    o.slot_ = objects_.size() - 1;
    if (parent) o.SetParent(parent);
    return o;
}

void World::OnComponentAdded(Component& c) {
    components_.push_back(&c);
    c.slot_ = components_.size() - 1;
}

// Awake runs once in a component's life, and enableCalled_ pairs each OnDisable with an earlier
// OnEnable. Start is queued whatever `enabled` says; StartPending decides by IsActive.
void World::OnActiveChanged(GameObject& object, bool nowActive) {
    for (const auto& cp : object.components_) {
        Component& c = *cp;
        if (nowActive) {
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
                startQueue_.push_back(&c);
            }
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
    for (GameObject* child : object.children_) Wake(*child);
}

void World::Destroy(GameObject& object, float delay) {
    if (delay > 0) {
        // With delay 2 at time 10 the timer is due at 12. The object owns it, so an earlier
        // destruction cancels it.
        Handle<GameObject> h(&object);
        timers.Arm(&object, clock.Time() + delay, -1, [this, h] {
            if (h) Destroy(*h.Get());
        });
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    removals_.push_back(&object);
}

// The loop over children ends because each child's own call detaches it through
// SetParent(nullptr). `object` is gone when this returns.
void World::DestroyNow(GameObject& object) {
    // Children go first, so a parent's OnDestroy still finds its world intact.
    while (!object.children_.empty()) DestroyNow(*object.children_.back());
    for (const auto& cp : object.components_) {
        Component& c = *cp;
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.OnDisable();
        }
        if (c.awoken_) c.OnDestroy();
        routines.StopAll(&c);
        timers.CancelAll(&c);
        components_[c.slot_] = nullptr;
    }
    timers.CancelAll(&object);
    object.SetParent(nullptr);
    haveTombstones_ = true;
    objects_[object.slot_].reset();
}

void World::ApplyRemovals() {
    // An OnDestroy may queue further objects; they form the next batch of this same call.
    while (!removals_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(removals_);
        // An object may be in the batch after its parent already took it along.
        std::vector<Handle<GameObject>> handles(batch.begin(), batch.end());
        for (auto& h : handles)
            if (h) DestroyNow(*h.Get());
    }
    if (!haveTombstones_) return;
    haveTombstones_ = false;
    std::erase(components_, nullptr);
    // Closing gaps moves entries: from [A, null, C], C goes from index 2 to 1, and with its old
    // slot_ DestroyNow would clear the wrong entry.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    std::erase_if(objects_, [](const auto& o) { return !o; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    std::erase(startQueue_, nullptr);
}

// For "Level/Door/Key" the first part picks the root Level and FindChild gets "Door/Key". The
// first matching root decides; a later root of the same name is not tried.
GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o && !o->parent_ && o->name == first && !o->destroyPending_)
            return slash == std::string_view::npos ? o.get() : o->FindChild(path.substr(slash + 1));
    }
    return nullptr;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> r;
    for (const auto& o : objects_)
        if (o && !o->parent_) r.push_back(o.get());
    return r;
}

// Matches the exact type by TypeInfo address, so derived types are left out; inactive components
// are included.
std::vector<Component*> World::FindAll(const TypeInfo& type) const {
    std::vector<Component*> r;
    for (Component* c : components_)
        if (c && &c->Type() == &type) r.push_back(c);
    return r;
}

Component* World::FindFirst(const TypeInfo& type) const {
    for (Component* c : components_)
        if (c && &c->Type() == &type) return c;
    return nullptr;
}

// ---------------------------------------------------------------- application

void World::Quit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]) components_[i]->OnApplicationQuit();
    // Comes after the callbacks, so what they stored is committed before the application ends.
    prefs.Commit();
    app.Quit();
}

void World::Pause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]) components_[i]->OnApplicationPause(paused);
    prefs.Commit();
}

}  // namespace hf
