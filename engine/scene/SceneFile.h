#pragma once
// Scene and template files as data: objects with their looks, components and field values.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace hf {

class TypeInfo;
struct FieldPlan;

struct ComponentSpec {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
    // The registered type of that name, found by the first copy made (types never go away);
    // copies of a template are made on the frame's thread only.
    mutable const TypeInfo* found = nullptr;
    // How a copy of a template fills this component, worked out by the first copy that
    // filled it without fault (engine/world/SceneLoader.cpp).
    mutable std::shared_ptr<const FieldPlan> plan;
};

struct ObjectSpec {
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position;
    Vec2 scale{1, 1};
    std::string picture;
    Vec2 size{1, 1};
    int order = 0;
    bool flipX = false;
    Color tint;
    bool ui = false;
    Rect rect;
    std::vector<std::pair<std::string, bool>> anim;
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
};

// A template: one object (with children) copied into the scene at a position.
struct Template {
    std::string name;
    std::string file;
    ObjectSpec root;
};

struct SceneFile {
    std::string name;
    std::string file;
    std::vector<ObjectSpec> roots;
    size_t objects = 0;  // the roots and all their children
};

// The most objects one scene may hold with everything it includes: a file that includes the
// same file twice at every level would otherwise double with each level.
inline constexpr size_t kMaxSceneObjects = 50'000;
// How many files deep includes may go (each level is a step deeper into the reader's stack).
inline constexpr size_t kMaxIncludeDepth = 64;

// Reads files below an assets folder. Errors name the file and the object path.
class SceneFiles {
public:
    explicit SceneFiles(std::filesystem::path assets) : assets_(std::move(assets)) {}
    const std::filesystem::path& Assets() const { return assets_; }
    // assets/scenes/NAME.json, with the objects of the files it includes appended.
    SceneFile ReadScene(const std::string& name) const;
    // assets/templates/NAME.json
    Template ReadTemplate(const std::string& name) const;
    std::filesystem::path ScenePath(const std::string& name) const;
    std::filesystem::path TemplatePath(const std::string& name) const;
    // From now on every scene and template read is kept for the rest of the process, and read
    // again from memory: for a harness that loads the same few scenes thousands of times from
    // assets that do not change while it runs. Off by default, so a file written meanwhile is
    // seen (the game's tests write their own).
    static void KeepEveryFileRead();

private:
    struct Reading;  // one load: the include chain, and each file read so far
    const SceneFile& ReadScene(const std::string& name, Reading& reading) const;
    SceneFile ReadSceneFile(const std::string& name) const;
    Template ReadTemplateFile(const std::string& name) const;
    std::filesystem::path assets_;
};

}  // namespace hf
