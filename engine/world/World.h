#pragma once
// The world: the objects of the running scene and the services they share.
//
// Frame order. One thread. Each frame:
//   1. the backend's events become this frame's input (touch began, mouse down, quit asked);
//   2. components created, shown or switched on since the last frame that have not started,
//      start;
//   3. due timers fire, earliest first; a timer armed or re-armed while timers are firing
//      waits for the next frame, so a zero delay means "in the next frame" there and "in this
//      frame" when armed earlier in the frame (for example in a start);
//   4. every active, started component's per-frame step, in scene order (creation order);
//      then the world's frame checks, in the order they were first asked for;
//   5. routines waiting for the next frame (or for a condition that now holds) resume;
//   6. trigger contacts are reported (enter, exit);
//   7. end of frame: routines waiting for it resume; removals take effect; a finished scene
//      load (or a scene asked for during the frame) replaces the scene (the old objects are
//      destroyed, the new ones created, enabled and started, so their first per-frame step
//      is in the next frame); the store commits the frame's writes in one transaction; the
//      backend draws.
// Step 1 and the drawing are the backend's; World::Frame runs steps 2 to 7 (but the drawing).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Background.h"
#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectHost.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Timers.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Layout.h"
#include "engine/world/FastForward.h"

namespace hf {

// The world holds these by reference or pointer; a unit that uses one includes its header
// (the services built with the world: engine/world/WorldServices.h).
class AdClient;
class AppServices;
class AudioDevice;
class Component;
class GameObject;
class GameServicesClient;
class HttpClient;
class Log;
class Prefs;
class ReviewClient;
class Settings;
class TypeInfo;
struct WorldServices;
// Scene files are read in World.cpp and SceneLoader.cpp; their JSON stays out of this header.
struct ComponentSpec;
struct LoadContext;
struct ObjectSpec;
struct SceneFile;
class SceneFiles;

class World final : public ObjectHost {
public:
    explicit World(const WorldServices& services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- the frame (steps 2 to 7; the backend has written `input` first)
    void Frame(float measuredSeconds = 0);

    // --- objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of a template at a world position: created, awake and enabled now, started in
    // the next frame's step 2.
    GameObject& Instantiate(const TemplateRef& t, Vec3 position);
    // Removal at the end of this frame, or after `delay` seconds.
    void Destroy(GameObject& object, float delay = 0);
    // How many removed objects are kept per template to make the next copies of (0: none,
    // every copy is allocated anew).
    void KeepRemovedCopies(size_t perTemplate);
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> Roots() const;
    // Moves on whenever the interface may have changed: an interface object, or one above or
    // below one, was shown, hidden, moved, removed or marked for removal; or an object was made
    // by hand. What is worked out from the interface is kept until it moves.
    uint64_t InterfaceRevision() const { return interfaceRevision_; }
    // Every live object, in creation order (entries may be null mid-frame).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const;
    // Live components of exactly this type, in creation order.
    std::vector<Component*> FindAll(const TypeInfo& type) const;
    Component* FindFirst(const TypeInfo& type) const;
    template <class T>
    T* FindFirst() const {
        return static_cast<T*>(FindFirst(T::StaticType()));
    }
    // Every live component, in scene order (entries may be null mid-frame).
    const std::vector<Component*>& AllComponents() const;

    // --- scenes
    // Loads a scene synchronously: the current objects go, the new ones are created and
    // started. Throws LoadError. Called during a frame (from a component), the file is read
    // at once but the replacement waits for the end of that frame, so the caller is not
    // destroyed under its own feet.
    void LoadSceneNow(const std::string& name);
    // Starts reading a scene in the background; it replaces the current one at the end of
    // the frame in which reading finishes. In a build without threads the file is read at
    // the start of the next frame (or by SceneReadReady), so it arrives at that frame's end.
    void LoadScene(const std::string& name);
    bool SceneLoadPending() const { return pendingScene_.Started(); }
    // The background read has finished: the scene replaces the current one at the next
    // frame's end. Without threads, asking reads the file here.
    bool SceneReadReady() { return pendingScene_.Poll(); }
    const std::string& SceneName() const { return sceneName_; }
    uint64_t SceneLoads() const { return sceneLoads_; }
    TemplateRef FindTemplate(std::string_view name);
    // Called with the scene's name each time a scene has been built, before any of its
    // objects wakes or starts (the runtime backs up the store there).
    void OnSceneEntry(std::function<void(const std::string&)> hook) {
        sceneEntryHooks_.push_back(std::move(hook));
    }
    const SceneFiles& Files() const { return *files_; }

    // --- frame checks
    // One piece of code that follows something for many components at once (a stored volume,
    // say) runs once a frame, after the components' steps, instead of each of them stepping.
    // Only for what no step reads back within the frame: a check sees the frame's changes
    // after every step, where a step of its own would have seen some of them a frame late.
    class FrameCheck {
    public:
        virtual ~FrameCheck() = default;
        virtual void Run() = 0;
    };
    // The check kept under `key` (one per kind of check, for the world's lifetime), made with
    // `make` the first time it is asked for.
    template <class Check>
    Check& FrameCheckFor(const void* key) {
        for (const auto& [k, check] : frameChecks_)
            if (k == key) return static_cast<Check&>(*check);
        return static_cast<Check&>(*frameChecks_.emplace_back(key, std::make_unique<Check>(*this)).second);
    }

    // --- application
    // Quits as a player would: every component hears OnApplicationQuit, then the store commits.
    void Quit();
    bool HasQuit() const { return quit_; }
    void Pause(bool paused);  // the window was minimised or lost focus (true), or is back
    // A handler failed (`failure` names it): logged, and the progress saved as on losing focus;
    // the caller goes on with the next frame.
    void SurviveHandlerFailure(const std::exception& failure);

    // --- services
    GameServicesClient& Games() const { return *games_; }
    HttpClient& Http() const { return *http_; }
    AdClient& Ads() const { return *ads_; }
    ReviewClient& Reviews() const { return *reviews_; }
    // The world most recently built and not yet gone, for the class-wide operations of the
    // game that hold no component (the game-services wrapper); nullptr when there is none.
    static World* Active() { return active_; }
    Log& log;
    Prefs& prefs;
    AudioDevice& audio;
    AppServices& app;
    const Settings& settings;
    Clock clock;
    Random random;
    Input input;
    Camera camera;
    Physics physics;
    Timers timers;
    Routines routines;
    FastForward fastForward;  // frames the game asked to have played ahead
    // The interface's draw list, kept between changes (engine/ui/Layout.h).
    mutable InterfaceList interfaceList;

    // Called by GameObject and Component.
    void OnActiveChanged(GameObject& object, bool nowActive) override;
    void OnParentChanged(GameObject& object) override;
    void OnComponentAdded(Component& c) override;

private:
    void InvokeByName(Component& c, std::string_view operation, float delay, float period) override;
    void InvokeOp(Component& c, const OpInfo& op, float delay, float period) override;
    Timers& HostTimers() override { return timers; }
    Routines& HostRoutines() override { return routines; }
    World& HostWorld() override { return *this; }

    // Removed objects kept to be used again (see Instantiate).
    using Shells = std::vector<std::unique_ptr<GameObject>>;
    using Made = std::vector<std::pair<Component*, const ComponentSpec*>>;

    void StartPending();
    void ApplyRemovals();
    // Removed entries stay in the lists as null, so a removal costs what it removes; a list is
    // closed up once enough of it is gaps (`force`: at once), never while it is being walked.
    void Tidy(bool force);
    bool CanTidy() const { return !inFrame_ && building_ == 0 && holdTidy_ == 0; }
    // `keep`: where the removed objects go to be used again (the pool of the template that
    // an object above was copied from); by default the pool of the object's own template.
    void DestroyNow(GameObject& object, Shells* keep = nullptr);
    void ClearScene();
    void BuildScene(const SceneFile& scene);
    // Builds `spec` below `parent`, taking the objects from `from` while it has some.
    GameObject& Build(const std::string& file, const ObjectSpec& spec, GameObject* parent, Made& made,
                      Shells* from = nullptr);
    GameObject& NewObject(const std::string& name, GameObject* parent, Shells* from);
    // Destroys the objects made from index `first` on (a build that failed half-way).
    void DiscardFrom(size_t first);
    // Fills the fields of `made` from their specs; references resolve in the scene, or below
    // `templateRoot` for a template (there a path with a leading '/' names a scene object).
    void FillFields(const std::string& file, GameObject* templateRoot, const Made& made);
    // Sets `ctx` up to fill the objects of `file` (below `templateRoot` for a template).
    void PrepareContext(LoadContext& ctx, const std::string& file, GameObject* const* templateRoot);
    // Fills a copy of a template: each component as the first copy's plan says.
    void FillCopy(const Made& made, LoadContext& ctx);
    void ForgetCopyPlans();
    void Wake(GameObject& object);
    void WakeComponent(Component& c);

    std::unique_ptr<GameServicesClient> ownGames_;
    GameServicesClient* games_ = nullptr;
    std::unique_ptr<HttpClient> ownHttp_;
    HttpClient* http_ = nullptr;
    std::unique_ptr<AdClient> ownAds_;
    AdClient* ads_ = nullptr;
    std::unique_ptr<ReviewClient> ownReviews_;
    ReviewClient* reviews_ = nullptr;
    World* previousActive_ = nullptr;
    static inline World* active_ = nullptr;
    std::unique_ptr<const SceneFiles> files_;
    // Before the objects, so that it goes after them: a component leaving at the world's end
    // still finds the check it was in.
    std::vector<std::pair<const void*, std::unique_ptr<FrameCheck>>> frameChecks_;
    // A list of the components of one type, in creation order, with gaps where some went.
    struct TypeList {
        std::vector<Component*> items;
        size_t gaps = 0;
    };
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Objects removed from copies of a template, which the next copies are made of: a reused
    // object costs the reset of its fields, not its storage. Each pool keeps a few only.
    struct CopyPool {
        TemplateRef keep;  // the pool is keyed by the template, which must outlive it
        Shells shells;
    };
    static constexpr size_t kShellsPerTemplate = 48;
    size_t shellsPerTemplate_ = kShellsPerTemplate;
    std::unordered_map<const Template*, CopyPool> pools_;
    // What a copy is filled with, kept from copy to copy for its buffers.
    struct CopyScratch;
    std::unique_ptr<CopyScratch> copyScratch_;
    bool copying_ = false;
    std::vector<Component*> components_;
    // The objects without a parent, in creation order (as in objects_), with gaps.
    std::vector<GameObject*> roots_;
    void AddRoot(GameObject& o);
    void RemoveRoot(GameObject& o);
    // The components whose type has a per-frame step, in the same order as components_.
    std::vector<Component*> steppers_;
    std::unordered_map<const TypeInfo*, TypeList> byType_;
    std::vector<TypeList*> typesWithGaps_;
    size_t objectGaps_ = 0, componentGaps_ = 0, stepperGaps_ = 0, rootGaps_ = 0;
    int holdTidy_ = 0;  // > 0 while a list is walked by index outside a frame
    // Handles, not pointers: a queued component may be destroyed before its turn.
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Component>> startBatch_;  // the pass under way, kept for its buffer
    bool starting_ = false;
    // Components whose object is shown but which are switched off (`enabled` false) and have
    // not started: they start in the first step 2 that finds them switched on.
    std::vector<Handle<Component>> waitingForEnable_;
    bool inFrame_ = false;
    bool quit_ = false;
    std::unique_ptr<SceneFile> deferredScene_;  // read during a frame, built at its end
    int building_ = 0;  // > 0 while objects are built from a file: they wake when complete
    std::vector<GameObject*> removals_;
    std::vector<GameObject*> removalBatch_;
    std::vector<Handle<GameObject>> removalHandles_;
    bool removing_ = false;
    bool haveTombstones_ = false;
    std::string sceneName_;
    uint64_t sceneLoads_ = 0;
    uint64_t interfaceRevision_ = 0;
    std::string pendingName_;
    Background<std::unique_ptr<SceneFile>> pendingScene_;
    std::map<std::string, TemplateRef, std::less<>> templates_;
    std::vector<std::function<void(const std::string&)>> sceneEntryHooks_;
};

}  // namespace hf
