#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <type_traits>

#include "engine/scene/Codecs.h"
#include "engine/scene/JsonReader.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/scene/Schema.h"

namespace hf {
namespace {

using nlohmann::json;

// Names a name safely: a scene or template name is a plain file name, never a path.
void CheckName(const std::string& kind, const std::string& name) {
    // The name is pasted into a path below the assets folder, so both kinds of slash are refused
    // on every platform: "ui/main" fails here.
    const bool ok =
        !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    if (!ok) throw LoadError(kind + " name '" + name + "' is not a plain name");
}

// JsonError becomes LoadError because ReadScene catches only LoadError when it adds the outer
// scene's path.
json ReadFile(const std::filesystem::path& file) {
    try {
        return ReadJsonFile(file);
    } catch (const JsonError& e) {
        throw LoadError(e.what());
    }
}

// The keys of an object that fill one of its members, each through its type's codec, so a
// number out of range or a value of the wrong kind is refused as it is for component fields.
using KeyLoad = void (*)(ObjectSpec&, const json&, const LoadContext&);

// The member is a template argument, so each instance is a plain function of type KeyLoad and fits
// in the constexpr table below.
template <auto Member>
void LoadMember(ObjectSpec& o, const json& v, const LoadContext& ctx) {
    auto& m = o.*Member;
    // decltype(m) is a reference type, for which CodecTraits has no specialization, so the
    // reference is removed first.
    CodecFor<std::remove_reference_t<decltype(m)>>().Load(&m, v, ctx);
}

void LoadRect(ObjectSpec& o, const json& v, const LoadContext& ctx) {
    if (!v.is_array() || v.size() != 4) ctx.Fail("expected [x, y, width, height]");
    float p[4];
    LoadFloats(v, p, ctx);
    // No key sets ui by name; giving a rect does, whatever its numbers.
    o.ui = true;
    o.rect = {p[0], p[1], p[2], p[3]};
}

void LoadAnim(ObjectSpec& o, const json& v, const LoadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected a map of flag names to true or false");
    LoadContext flag = ctx;
    // items() walks the flags in sorted key order, so o.anim does not follow the order in the
    // file.
    for (const auto& [name, on] : v.items()) {
        flag.field = ctx.field + "." + name;
        bool value = false;
        CodecFor<bool>().Load(&value, on, flag);
        o.anim.emplace_back(name, value);
    }
}

void LoadComponents(ObjectSpec& o, const json& v, const LoadContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected a list");
    for (const json& c : v) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx.Fail("every component needs a \"type\"");
        ComponentSpec spec;
        spec.type = c["type"].get<std::string>();
        // Only the component's shape is checked here. Its fields are copied without looking at
        // their names or values, so a misspelt field passes this point.
        for (const auto& [f, fv] : c.items())
            if (f != "type") spec.fields[f] = fv;
        o.components.push_back(std::move(spec));
    }
}

struct ObjectKey {
    std::string_view key;
    KeyLoad load;
};

// "name" and "children" have no row because Reader::Object handles them itself. A new key needs a
// row here, or it is refused as unknown.
constexpr ObjectKey kObjectKeys[] = {
    {"tag", LoadMember<&ObjectSpec::tag>},
    {"active", LoadMember<&ObjectSpec::active>},
    {"position", LoadMember<&ObjectSpec::position>},
    {"scale", LoadMember<&ObjectSpec::scale>},
    {"picture", LoadMember<&ObjectSpec::picture>},
    {"size", LoadMember<&ObjectSpec::size>},
    {"order", LoadMember<&ObjectSpec::order>},
    {"flipX", LoadMember<&ObjectSpec::flipX>},
    {"tint", LoadMember<&ObjectSpec::tint>},
    {"rect", LoadRect},
    {"anim", LoadAnim},
    {"components", LoadComponents},
};

KeyLoad FindKey(std::string_view key) {
    for (const ObjectKey& k : kObjectKeys)
        if (k.key == key) return k.load;
    return nullptr;
}

// Builds the objects of one file. The reader has already refused files nested deeper than its
// limit, so the recursion through "children" is as shallow as that.
struct Reader {
    explicit Reader(std::string name) : file(std::move(name)) {}
    std::string file;
    const json* templates = nullptr;  // the file's own, for the uses in its lists of objects
    size_t objects = 0;
    std::vector<std::string> expanding;  // the templates being copied, outermost first

    // The objects of a list, each use of a template standing for the copies it makes.
    void Objects(const json& list, const LoadContext& ctx, std::vector<ObjectSpec>& out) {
        for (const json& entry : list) {
            if (!IsTemplateUse(entry)) {
                out.push_back(Object(entry, ctx.objectPath));
                continue;
            }
            LoadContext at = ctx;
            at.field = "template";
            const std::vector<json> copies = ExpandTemplateUse(entry, templates, at);
            const std::string name = entry["template"].get<std::string>();
            if (std::find(expanding.begin(), expanding.end(), name) != expanding.end())
                at.Fail("template '" + name + "' is used inside itself");
            if (expanding.size() >= kMaxTemplateNesting)
                at.Fail("templates are nested deeper than " + std::to_string(kMaxTemplateNesting));
            expanding.push_back(name);
            for (const json& copy : copies) out.push_back(Object(copy, ctx.objectPath));
            expanding.pop_back();
        }
    }

    ObjectSpec Object(const json& j, const std::string& parentPath) {
        LoadContext ctx;
        ctx.file = file;
        ctx.objectPath = parentPath;
        if (!j.is_object()) ctx.Fail("an object must be a JSON object");
        if (!j.contains("name") || !j["name"].is_string()) {
            ctx.objectPath = parentPath + "/?";
            ctx.Fail("every object needs a \"name\"");
        }
        if (++objects > kMaxSceneObjects)
            ctx.Fail("the file holds more than " + std::to_string(kMaxSceneObjects) + " objects");
        ObjectSpec o;
        o.name = j["name"].get<std::string>();
        ctx.objectPath = parentPath.empty() ? o.name : parentPath + "/" + o.name;
        for (const auto& [key, v] : j.items()) {
            ctx.field = key;
            if (key == "name") continue;
            if (key == "children") {
                if (!v.is_array()) ctx.Fail("expected a list");
                Objects(v, ctx, o.children);
            } else if (const KeyLoad load = FindKey(key)) {
                load(o, v, ctx);
            } else {
                ctx.field.clear();
                ctx.Fail("unknown key '" + key + "'");
            }
        }
        return o;
    }
};

}  // namespace

// One load of a scene: the scenes that include the one being read (an include loop fails
// instead of recursing), and every scene read so far, so a file included many times is read
// once.
struct SceneFiles::Reading {
    std::vector<std::string> chain;
    // The inner ReadScene returns references into this map while deeper includes add to it; that
    // works because inserting into a std::map never moves its elements.
    std::map<std::string, SceneFile, std::less<>> done;
};

std::filesystem::path SceneFiles::ScenePath(const std::string& name) const {
    return assets_ / "scenes" / (name + ".json");
}

std::filesystem::path SceneFiles::TemplatePath(const std::string& name) const {
    return assets_ / "templates" / (name + ".json");
}

SceneFile SceneFiles::ReadSceneFile(const std::string& name) const {
    Reading reading;
    try {
        ReadScene(name, reading);
    } catch (const LoadError& e) {
        // A fault in an included file: say which scene was loading too.
        const std::string file = ScenePath(name).string();
        if (std::string_view(e.what()).starts_with(file)) throw;
        throw LoadError(file + ": " + e.what());
    }
    return std::move(reading.done.extract(name).mapped());
}

const SceneFile& SceneFiles::ReadScene(const std::string& name, Reading& reading) const {
    CheckName("scene", name);
    if (auto it = reading.done.find(name); it != reading.done.end()) return it->second;
    for (const std::string& outer : reading.chain)
        if (outer == name)
            throw LoadError(ScenePath(reading.chain.back()).string() + ": includes '" + name + "' in a loop");
    if (reading.chain.size() >= kMaxIncludeDepth)
        throw LoadError(ScenePath(reading.chain.back()).string() + ": includes are nested deeper than " +
                        std::to_string(kMaxIncludeDepth) + " files");
    reading.chain.push_back(name);
    SceneFile scene;
    scene.name = name;
    scene.file = ScenePath(name).string();
    const json j = ReadFile(scene.file);
    Reader reader{scene.file};
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw LoadError(scene.file + ": a scene needs an \"objects\" list");
    if (j.contains("templates")) {
        reader.templates = &j["templates"];
        if (!reader.templates->is_object())
            throw LoadError(scene.file + ": 'templates' must be a map of names to objects");
        for (const auto& [templateName, t] : reader.templates->items())
            if (!t.is_object())
                throw LoadError(scene.file + ": template '" + templateName + "' must be an object");
    }
    LoadContext top;
    top.file = scene.file;
    reader.Objects(j["objects"], top, scene.roots);
    scene.objects = reader.objects;
    // A scene may be split over several files (one per subsystem) that it includes.
    if (j.contains("include")) {
        const json& includes = j["include"];
        if (!includes.is_array()) throw LoadError(scene.file + ": 'include' must be a list of scene names");
        for (const json& inc : includes) {
            if (!inc.is_string()) throw LoadError(scene.file + ": 'include' must be a list of scene names");
            const SceneFile& sub = ReadScene(inc.get<std::string>(), reading);
            if (scene.objects + sub.objects > kMaxSceneObjects)
                throw LoadError(scene.file + ": holds more than " + std::to_string(kMaxSceneObjects) +
                                " objects with the files it includes (is a file included more than once?)");
            scene.roots.insert(scene.roots.end(), sub.roots.begin(), sub.roots.end());
            scene.objects += sub.objects;
        }
    }
    reading.chain.pop_back();
    return reading.done.emplace(name, std::move(scene)).first->second;
}

Template SceneFiles::ReadTemplateFile(const std::string& name) const {
    CheckName("template", name);
    Template t;
    t.name = name;
    t.file = TemplatePath(name).string();
    Reader reader{t.file};
    t.root = reader.Object(ReadFile(t.file), "");
    return t;
}

namespace {

// The files kept by KeepEveryFileRead, by path. A scene may be read on a background thread
// while the frame reads a template.
struct KeptFiles {
    std::mutex mutex;
    bool on = false;
    std::map<std::string, SceneFile, std::less<>> scenes;
    std::map<std::string, Template, std::less<>> templates;
};

KeptFiles& Kept() {
    static KeptFiles kept;
    return kept;
}

// The kept copy of `file`, or what `read` makes of it, kept when keeping is on. A file that
// fails to read is not kept: it fails the same way each time.
template <class T, class Read>
T ReadKept(std::map<std::string, T, std::less<>>& kept, const std::string& file, Read read) {
    KeptFiles& k = Kept();
    bool on = false;
    {
        const std::lock_guard lock(k.mutex);
        on = k.on;
        if (auto it = kept.find(file); on && it != kept.end()) return it->second;
    }
    T fresh = read();
    if (!on) return fresh;
    const std::lock_guard lock(k.mutex);
    return kept.try_emplace(file, std::move(fresh)).first->second;
}

}  // namespace

void SceneFiles::KeepEveryFileRead() {
    const std::lock_guard lock(Kept().mutex);
    Kept().on = true;
}

SceneFile SceneFiles::ReadScene(const std::string& name) const {
    return ReadKept(Kept().scenes, ScenePath(name).string(), [&] { return ReadSceneFile(name); });
}

Template SceneFiles::ReadTemplate(const std::string& name) const {
    return ReadKept(Kept().templates, TemplatePath(name).string(), [&] { return ReadTemplateFile(name); });
}

// Takes "#RRGGBB" or "#RRGGBBAA". On failure a default Color is returned, so callers must test ok
// before using it.
Color ParseColor(const std::string& text, bool& ok) {
    ok = false;
    Color c;
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return c;
    unsigned v[4] = {255, 255, 255, 255};
    // Seven characters give three pairs (i = 0 to 2) and nine give four; without the fourth, alpha
    // stays 255. "#FFCC00" becomes 255, 204, 0, 255.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::string pair = text.substr(1 + i * 2, 2);
        char* end = nullptr;
        v[i] = static_cast<unsigned>(std::strtoul(pair.c_str(), &end, 16));
        if (*end != '\0') return c;
    }
    ok = true;
    return Color{static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                 static_cast<uint8_t>(v[3])};
}

std::string FormatColor(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

}  // namespace hf
