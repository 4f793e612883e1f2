// The world's side of scenes and templates: building objects from their files.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Schema.h"
#include "engine/world/World.h"

namespace hf {

using Made = std::vector<std::pair<Component*, const ComponentSpec*>>;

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

GameObject& World::Build(const std::string& file, const ObjectSpec& spec, GameObject* parent, Made& made) {
    GameObject& o = CreateObject(spec.name, parent);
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
    for (const ObjectSpec& child : spec.children) Build(file, child, &o, made);
    return o;
}

void World::FillFields(const std::string& file, GameObject* templateRoot, const Made& made) {
    LoadContext ctx;
    ctx.file = file;
    ctx.findObject = [this, templateRoot](std::string_view path) -> GameObject* {
        if (!templateRoot) return Find(path);
        // A template refers to its own parts, or with a leading '/' to an object of the scene
        // it is copied into (a pest's path).
        if (path.starts_with('/')) return Find(path.substr(1));
        return templateRoot->FindChild(path);
    };
    ctx.findTemplate = [this, &ctx](std::string_view name) -> TemplateRef {
        try {
            return FindTemplate(name);
        } catch (const LoadError& e) {
            ctx.Fail(e.what());
        }
    };
    for (const auto& [c, spec] : made) {
        ctx.object = &c->gameObject();
        const TypeInfo& type = c->Type();
        for (const auto& [name, value] : spec->fields.items()) {
            ctx.field.assign(type.name).append(".").append(name);  // its buffer is reused
            const FieldInfo* f = type.FindField(name);
            if (!f) ctx.Fail("no such field");
            if (f->classWide) ctx.Fail("a class-wide field cannot be set in a file");
            f->codec->Load(f->Address(c), value, ctx);
        }
        ctx.field = type.name;
        c->Validate(ctx);
    }
}

GameObject& World::Instantiate(const TemplateRef& t, Vec3 position) {
    if (!t) throw LoadError("no template to copy");
    Made made;
    const size_t first = objects_.size();
    GameObject* root = nullptr;
    ++building_;
    try {
        root = &Build(t->file, t->root, nullptr, made);
        root->position = position;
        FillFields(t->file, root, made);
    } catch (...) {
        --building_;
        DiscardFrom(first);  // nothing half-built stays in the scene
        throw;
    }
    --building_;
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
