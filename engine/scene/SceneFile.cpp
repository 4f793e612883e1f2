#include "engine/scene/SceneFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/scene/Schema.h"

namespace hf {
namespace {

using nlohmann::json;

// Names a name safely: a scene or template name is a plain file name, never a path.
void CheckName(const std::string& kind, const std::string& name) {
    const bool ok =
        !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    if (!ok) throw LoadError(kind + " name '" + name + "' is not a plain name");
}

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw LoadError(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::parse_error& e) {
        throw LoadError(file.string() + ": not valid JSON: " + e.what());
    }
}

struct Reader {
    std::string file;

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw LoadError(file + ": object '" + path + "': " + what);
    }

    float Number(const json& j, const std::string& path, const char* key) const {
        if (!j.is_number()) Fail(path, std::string("'") + key + "' must be a number");
        return j.get<float>();
    }

    std::string Text(const json& j, const std::string& path, const char* key) const {
        if (!j.is_string()) Fail(path, std::string("'") + key + "' must be text");
        return j.get<std::string>();
    }

    bool Truth(const json& j, const std::string& path, const std::string& key) const {
        if (!j.is_boolean()) Fail(path, "'" + key + "' must be true or false");
        return j.get<bool>();
    }

    std::vector<float> Numbers(const json& j, const std::string& path, const char* key, size_t n) const {
        if (!j.is_array() || j.size() != n)
            Fail(path, std::string("'") + key + "' must be a list of " + std::to_string(n) + " numbers");
        std::vector<float> v;
        for (const json& e : j) v.push_back(Number(e, path, key));
        return v;
    }

    ObjectSpec Object(const json& j, const std::string& parentPath) const {
        if (!j.is_object()) Fail(parentPath, "an object must be a JSON object");
        ObjectSpec o;
        if (!j.contains("name") || !j["name"].is_string())
            Fail(parentPath + "/?", "every object needs a \"name\"");
        o.name = j["name"].get<std::string>();
        const std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
        for (const auto& [key, v] : j.items()) {
            if (key == "name") continue;
            if (key == "tag") {
                o.tag = Text(v, path, "tag");
            } else if (key == "active") {
                o.active = Truth(v, path, "active");
            } else if (key == "position") {
                auto p = Numbers(v, path, "position", v.is_array() && v.size() == 3 ? 3 : 2);
                o.position = {p[0], p[1], p.size() > 2 ? p[2] : 0};
            } else if (key == "scale") {
                auto p = Numbers(v, path, "scale", 2);
                o.scale = {p[0], p[1]};
            } else if (key == "picture") {
                o.picture = Text(v, path, "picture");
            } else if (key == "size") {
                auto p = Numbers(v, path, "size", 2);
                o.size = {p[0], p[1]};
            } else if (key == "order") {
                o.order = static_cast<int>(Number(v, path, "order"));
            } else if (key == "flipX") {
                o.flipX = Truth(v, path, "flipX");
            } else if (key == "tint") {
                bool ok = false;
                o.tint = ParseColor(v.is_string() ? v.get<std::string>() : "", ok);
                if (!ok) Fail(path, "'tint' must be a colour like \"#FFCC00\"");
            } else if (key == "rect") {
                auto p = Numbers(v, path, "rect", 4);
                o.ui = true;
                o.rect = {p[0], p[1], p[2], p[3]};
            } else if (key == "anim") {
                if (!v.is_object()) Fail(path, "'anim' must map flag names to true or false");
                for (const auto& [flag, on] : v.items())
                    o.anim.emplace_back(flag, Truth(on, path, "anim." + flag));
            } else if (key == "components") {
                if (!v.is_array()) Fail(path, "'components' must be a list");
                for (const json& c : v) {
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                        Fail(path, "every component needs a \"type\"");
                    ComponentSpec spec;
                    spec.type = c["type"].get<std::string>();
                    for (const auto& [f, fv] : c.items())
                        if (f != "type") spec.fields[f] = fv;
                    o.components.push_back(std::move(spec));
                }
            } else if (key == "children") {
                if (!v.is_array()) Fail(path, "'children' must be a list");
                for (const json& c : v) o.children.push_back(Object(c, path));
            } else {
                Fail(path, "unknown key '" + key + "'");
            }
        }
        return o;
    }
};

}  // namespace

std::filesystem::path SceneFiles::ScenePath(const std::string& name) const {
    return assets_ / "scenes" / (name + ".json");
}

std::filesystem::path SceneFiles::TemplatePath(const std::string& name) const {
    return assets_ / "templates" / (name + ".json");
}

SceneFile SceneFiles::ReadScene(const std::string& name) const {
    std::vector<std::string> chain;
    return ReadScene(name, chain);
}

SceneFile SceneFiles::ReadScene(const std::string& name, std::vector<std::string>& chain) const {
    CheckName("scene", name);
    for (const std::string& outer : chain)
        if (outer == name)
            throw LoadError(ScenePath(chain.back()).string() + ": includes '" + name + "' in a loop");
    chain.push_back(name);
    SceneFile scene;
    scene.name = name;
    scene.file = ScenePath(name).string();
    const json j = ReadJson(scene.file);
    Reader reader{scene.file};
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw LoadError(scene.file + ": a scene needs an \"objects\" list");
    for (const json& o : j["objects"]) scene.roots.push_back(reader.Object(o, ""));
    // A scene may be split over several files (one per subsystem) that it includes.
    if (j.contains("include")) {
        if (!j["include"].is_array())
            throw LoadError(scene.file + ": 'include' must be a list of scene names");
        for (const json& inc : j["include"]) {
            if (!inc.is_string()) throw LoadError(scene.file + ": 'include' must be a list of scene names");
            const std::string part = inc.get<std::string>();
            SceneFile sub = ReadScene(part, chain);
            for (ObjectSpec& o : sub.roots) scene.roots.push_back(std::move(o));
        }
    }
    chain.pop_back();
    return scene;
}

Template SceneFiles::ReadTemplate(const std::string& name) const {
    CheckName("template", name);
    Template t;
    t.name = name;
    t.file = TemplatePath(name).string();
    const json j = ReadJson(t.file);
    t.root = Reader{t.file}.Object(j, "");
    return t;
}

Color ParseColor(const std::string& text, bool& ok) {
    ok = false;
    Color c;
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return c;
    unsigned v[4] = {255, 255, 255, 255};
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
