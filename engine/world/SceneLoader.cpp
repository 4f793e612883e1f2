// The world's side of scenes and templates: building objects from their files.
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Schema.h"
#include "engine/world/Copying.h"
#include "engine/world/World.h"

namespace hf {

void World::LoadSceneNow(const std::string& name) {
    auto scene = std::make_unique<SceneFile>(files_->ReadScene(name));
    if (inFrame_) {
        deferredScene_ = std::move(scene);
        return;
    }
    ClearScene();
    BuildScene(*scene);
}

void World::LoadScene(const std::string& name) {
    if (pendingScene_.Started()) return;  // one load at a time; the first one wins
    pendingName_ = name;
    const SceneFiles files = *files_;
    // Whatever goes wrong in the background reaches the frame as a LoadError naming the file,
    // which the frame logs, keeping the current scene.
    pendingScene_.Start(1, [files, name](size_t) {
        try {
            return std::make_unique<SceneFile>(files.ReadScene(name));
        } catch (const LoadError&) {
            throw;
        } catch (const std::exception& e) {
            throw LoadError(files.ScenePath(name).string() + ": " + e.what());
        }
    });
}

void World::ClearScene() {
    // A few passes: an OnDestroy may make new objects, and they go with the scene too.
    for (int pass = 0; pass < 4 && !objects_.empty(); ++pass) {
        const std::vector<GameObject*> roots = Roots();
        std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
        for (const auto& h : handles)
            if (h && !h->Parent()) DestroyNow(*h.Get());
        removals_.clear();
        haveTombstones_ = true;
        ApplyRemovals();
        Tidy(true);
    }
    startQueue_.clear();
    waitingForEnable_.clear();
    physics.Clear();
}

void World::BuildScene(const SceneFile& scene) {
    Made made;
    std::vector<GameObject*> roots;
    ++building_;
    try {
        for (const ObjectSpec& spec : scene.roots) roots.push_back(&Build(scene.file, spec, nullptr, made));
        FillFields(scene.file, nullptr, made);
    } catch (...) {
        --building_;
        ClearScene();  // a scene that does not load leaves nothing half-built behind
        throw;
    }
    --building_;
    sceneName_ = scene.name;
    ++sceneLoads_;
    for (const auto& hook : sceneEntryHooks_) hook(scene.name);
    for (GameObject* r : roots) Wake(*r);
    StartPending();
}

GameObject& World::NewObject(const std::string& name, GameObject* parent, Shells* from) {
    if (!from || from->empty()) return CreateObject(name, parent);
    // As CreateObject does, with an object that was removed before.
    objects_.push_back(std::move(from->back()));
    from->pop_back();
    GameObject& o = *objects_.back();
    o.Reuse(name);
    o.slot_ = objects_.size() - 1;
    if (parent)
        o.SetParent(parent);
    else
        AddRoot(o);
    return o;
}

GameObject& World::Build(const std::string& file, const ObjectSpec& spec, GameObject* parent, Made& made,
                         Shells* from) {
    GameObject& o = NewObject(spec.name, parent, from);
    o.tag = spec.tag;
    o.position = spec.position;
    o.scale = spec.scale;
    o.picture = spec.picture;
    o.size = spec.size;
    o.order = spec.order;
    o.flipX = spec.flipX;
    o.tint = spec.tint;
    o.ui = spec.ui;
    o.rect = spec.rect;
    for (const auto& [flag, on] : spec.anim) o.anim.Set(flag, on);
    o.activeSelf_ = spec.active;
    o.activeInHierarchy_ = spec.active && (parent ? parent->activeInHierarchy_ : true);
    for (const ComponentSpec& cs : spec.components) {
        if (!cs.found) cs.found = Types().Find(cs.type);
        const TypeInfo* type = cs.found;
        if (!type || !type->create)
            throw LoadError(file + ": object '" + o.Path() + "': unknown component type '" + cs.type + "'");
        Component& c = o.Add(type->create());
        made.emplace_back(&c, &cs);
    }
    for (const ObjectSpec& child : spec.children) Build(file, child, &o, made, from);
    return o;
}

void World::PrepareContext(LoadContext& ctx, const std::string& file, GameObject* const* templateRoot) {
    ctx.file = file;
    ctx.objectPath.clear();
    ctx.object = nullptr;
    ctx.field.clear();
    // `templateRoot` points at the root of the copy being filled (null for a scene), so that
    // the copies' context is set up once and serves every copy.
    ctx.findObject = [this, templateRoot](std::string_view path) -> GameObject* {
        if (!*templateRoot) return Find(path);
        // A template refers to its own parts, or with a leading '/' to an object of the scene
        // it is copied into (a pest's path).
        if (path.starts_with('/')) return Find(path.substr(1));
        return (*templateRoot)->FindChild(path);
    };
    ctx.findTemplate = [this, &ctx](std::string_view name) -> TemplateRef {
        try {
            return FindTemplate(name);
        } catch (const LoadError& e) {
            ctx.Fail(e.what());
        }
    };
}

namespace {

// Finds the field `name` of the component's type, as a file may set it; its buffer of
// ctx.field is reused.
const FieldInfo& FileField(const TypeInfo& type, const std::string& name, LoadContext& ctx) {
    ctx.field.assign(type.name).append(".").append(name);
    const FieldInfo* f = type.FindField(name);
    if (!f) ctx.Fail("no such field");
    if (f->classWide) ctx.Fail("a class-wide field cannot be set in a file");
    return *f;
}

// Loads every field of `spec` into `c`, in the file's order. With `plan`, it also notes how
// the next copies fill them and keeps the values they copy.
void LoadFields(Component& c, const ComponentSpec& spec, LoadContext& ctx, FieldPlan* plan) {
    const TypeInfo& type = c.Type();
    for (const auto& [name, value] : spec.fields.items()) {
        const FieldInfo& f = FileField(type, name, ctx);
        f.codec->Load(f.Address(&c), value, ctx);
        if (plan) {
            const bool copied = f.codec->CopyLoaded(f.Address(plan->loaded.get()), f.Address(&c));
            plan->steps.push_back(FieldPlan::Step{&f, &value, copied});
        }
    }
}

// Fills `c` as the plan says: what loads the same for every copy is copied.
void FollowPlan(Component& c, const FieldPlan& plan, LoadContext& ctx) {
    Component* from = plan.loaded.get();
    for (const FieldPlan::Step& step : plan.steps) {
        const FieldInfo& f = *step.field;
        if (step.copied) {
            f.codec->CopyLoaded(f.Address(&c), f.Address(from));
            continue;
        }
        ctx.field.assign(c.Type().name).append(".").append(f.name);
        f.codec->Load(f.Address(&c), *step.value, ctx);
    }
}

}  // namespace

void World::FillFields(const std::string& file, GameObject* templateRoot, const Made& made) {
    LoadContext ctx;
    PrepareContext(ctx, file, &templateRoot);
    for (const auto& [c, spec] : made) {
        ctx.object = &c->gameObject();
        LoadFields(*c, *spec, ctx, nullptr);
        ctx.field = c->Type().name;
        c->Validate(ctx);
    }
}

void World::FillCopy(const Made& made, LoadContext& ctx) {
    for (const auto& [c, spec] : made) {
        ctx.object = &c->gameObject();
        const TypeInfo& type = c->Type();
        if (spec->plan) {
            FollowPlan(*c, *spec->plan, ctx);
        } else {
            // The first copy loads every field; the plan is kept once they all loaded.
            auto plan = std::make_shared<FieldPlan>();
            plan->loaded = type.create();
            LoadFields(*c, *spec, ctx, plan.get());
            spec->plan = std::move(plan);
        }
        ctx.field = type.name;
        c->Validate(ctx);
    }
}

namespace {
void DropPlans(const ObjectSpec& spec) {
    for (const ComponentSpec& c : spec.components) c.plan.reset();
    for (const ObjectSpec& child : spec.children) DropPlans(child);
}
}  // namespace

// A plan keeps the values of the templates its fields name, and a template may name itself
// (or one that names it back): the plans are let go with the world, so no template keeps
// itself alive.
void World::ForgetCopyPlans() {
    for (const auto& [t, pool] : pools_) DropPlans(pool.keep->root);
}

// A copy is made of the objects that earlier copies of the same template left when they were
// removed, while there are some: each is reset to a new object's values and its components
// are made anew, so a copy cannot tell whether its objects are new.
GameObject& World::Instantiate(const TemplateRef& t, Vec3 position) {
    if (!t) throw LoadError("no template to copy");
    CopyPool& pool = pools_[t.get()];
    if (!pool.keep) pool.keep = t;
    // The buffers are the world's unless a copy is being made already (by a field's check).
    CopyScratch own;
    if (!copyScratch_) copyScratch_ = std::make_unique<CopyScratch>();
    CopyScratch& scratch = copying_ ? own : *copyScratch_;
    const bool wasCopying = std::exchange(copying_, true);
    scratch.made.clear();
    const size_t first = objects_.size();
    GameObject* root = nullptr;
    ++building_;
    try {
        root = &Build(t->file, t->root, nullptr, scratch.made, &pool.shells);
        root->copyOf_ = t.get();
        root->position = position;
        scratch.root = root;
        if (!scratch.ctx.findObject) PrepareContext(scratch.ctx, t->file, &scratch.root);
        scratch.ctx.file = t->file;
        FillCopy(scratch.made, scratch.ctx);
    } catch (...) {
        --building_;
        copying_ = wasCopying;
        DiscardFrom(first);  // nothing half-built stays in the scene
        throw;
    }
    --building_;
    copying_ = wasCopying;
    Wake(*root);
    return *root;
}

TemplateRef World::FindTemplate(std::string_view name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    auto t = std::make_shared<const Template>(files_->ReadTemplate(std::string(name)));
    templates_.emplace(std::string(name), t);
    return t;
}

}  // namespace hf
