#pragma once
// A walker's path as the scene gives it: the waypoint objects in order, and whether the scene
// gave a list at all. A walker with no list says so; one with an empty list just stands.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/Codecs.h"

namespace hf {

struct WaypointList {
    std::vector<Handle<GameObject>> points;
    bool given = false;  // the scene set the field (a null there counts as not given)
};

// Read and written as the plain list of objects it holds; a list that was not given shows as null.
class WaypointListCodec : public Codec {
public:
    std::string Kind() const override { return List().Kind(); }
    Value Get(const void* f) const override { return Given(f) ? List().Get(Points(f)) : Value(); }
    bool Set(void*, const Value&) const override { return false; }
    void Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const override {
        auto& list = *static_cast<WaypointList*>(f);
        list.given = !j.is_null();
        list.points.clear();
        if (list.given) List().Load(&list.points, j, ctx);
    }
    void Dump(const void* f, nlohmann::json& out) const override {
        if (Given(f))
            List().Dump(Points(f), out);
        else
            out = nullptr;
    }
    const Codec* Element() const override { return List().Element(); }
    size_t Size(const void* f) const override { return List().Size(Points(f)); }
    void* At(void* f, size_t i) const override {
        return List().At(&static_cast<WaypointList*>(f)->points, i);
    }

private:
    static const Codec& List() { return CodecFor<std::vector<Handle<GameObject>>>(); }
    static bool Given(const void* f) { return static_cast<const WaypointList*>(f)->given; }
    static const void* Points(const void* f) { return &static_cast<const WaypointList*>(f)->points; }
};

template <>
struct CodecTraits<WaypointList> {
    static const Codec& Get() {
        static const WaypointListCodec c;
        return c;
    }
};

}  // namespace hf
