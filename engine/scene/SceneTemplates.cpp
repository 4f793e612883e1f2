/*
 * Turns one use of a template into plain JSON objects with no placeholder of that template left.
 * ExpandTemplateUse checks the use, looks up its template, builds one parameter map for each copy,
 * refuses parameters that no placeholder names, then runs a Filler over the template for each map.
 * The steps share a LoadContext: each sets its field, and the Filler its object path, before
 * anything can fail, so that a message points at the right place. Uses nested in a template come
 * out filled but still as uses, for the caller to expand.
 */
#include "engine/scene/SceneTemplates.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"

namespace hf {
namespace {

using nlohmann::json;
using Params = std::map<std::string, json, std::less<>>;

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every "${name}" of a template, wherever it stands, so a parameter it never uses is refused
// (a misspelt column) even when the part that would use it is left out of a copy.
void CollectPlaceholders(const json& j, std::set<std::string, std::less<>>& out) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        // The search resumes just after the "${", not after the "}", so "${a${b}" yields both
        // "a${b" and "b". An unclosed "${" ends the scan without an error; Text reports it if that
        // string is filled.
        for (size_t open = text.find("${"); open != std::string::npos; open = text.find("${", open + 2)) {
            const size_t close = text.find('}', open);
            if (close == std::string::npos) return;
            out.insert(text.substr(open + 2, close - open - 2));
        }
    } else if (j.is_structured()) {
        // Iterating an object gives its values only. Keys are never scanned, which matches Value,
        // where keys are copied unfilled.
        for (const json& v : j) CollectPlaceholders(v, out);
    }
}

// One copy of a template: its parameters, and what messages say the copy is.
class Filler {
public:
    // Only a reference to the parameters is kept, so the map must outlive the Filler.
    Filler(const Params& params, std::string copy) : params_(params), copy_(std::move(copy)) {}

    // The object with its placeholders filled; none when its "if" leaves it out.
    std::optional<json> Object(const json& o, LoadContext& ctx) const {
        if (!o.is_object()) return o;  // the object reader says what is wrong with it
        const std::string parent = ctx.objectPath;
        json out = json::object();
        // The name is filled ahead of the other keys so that errors in them carry the copy's own
        // path: under "Board", "Card${n}" with n = 2 gives "Board/Card2".
        if (o.contains("name")) {
            ctx.field = "name";
            out["name"] = Value(o["name"], ctx);
            if (out["name"].is_string())
                ctx.objectPath = (parent.empty() ? "" : parent + "/") + out["name"].get<std::string>();
        }
        for (const auto& [key, v] : o.items()) {
            ctx.field = key;
            if (key == "name") continue;
            if (key == "if") {
                const json on = Value(v, ctx);
                // A boolean gets here from a literal or from a string that is exactly one
                // placeholder. Text such as "true" is refused, not converted.
                if (!on.is_boolean()) Fail(ctx, "expected true or false");
                if (!on.get<bool>()) {
                    // The caller goes on with its next child in the same context, so the path is
                    // put back on this exit too. Whatever was already filled into `out` is
                    // dropped.
                    ctx.objectPath = parent;
                    return std::nullopt;
                }
            } else if (key == "children" && v.is_array()) {
                json& children = out[key] = json::array();
                for (const json& c : v) {
                    // A use inside the template is filled here and copied by the object reader.
                    if (IsTemplateUse(c)) {
                        children.push_back(Value(c, ctx));
                    } else if (std::optional<json> child = Object(c, ctx)) {
                        children.push_back(std::move(*child));
                    }
                    // Filling a child object moves ctx.field to the child's keys; without this, an
                    // error in the next element would name the wrong field.
                    ctx.field = key;
                }
            } else {
                out[key] = Value(v, ctx);
            }
        }
        ctx.objectPath = parent;
        return out;
    }

private:
    [[noreturn]] void Fail(const LoadContext& ctx, const std::string& what) const {
        ctx.Fail(what + " (" + copy_ + ")");
    }

    // Fills strings at any depth, but gives "if" and "children" no special meaning: that belongs
    // to Object. Numbers, booleans and null pass through unchanged.
    json Value(const json& v, const LoadContext& ctx) const {
        if (v.is_string()) return Text(v.get_ref<const std::string&>(), ctx);
        if (v.is_array()) {
            json out = json::array();
            for (const json& e : v) out.push_back(Value(e, ctx));
            return out;
        }
        if (v.is_object()) {
            json out = json::object();
            for (const auto& [key, e] : v.items()) out[key] = Value(e, ctx);
            return out;
        }
        return v;
    }

    // Copies the text between placeholders and puts values in their place. "Card${n}" with n = 2:
    // open is 4 and close 7, so "Card" and then "2" are appended, `from` becomes 8 and the tail is
    // empty. The search runs over the original text only, so a "${" inside an inserted value is
    // not expanded.
    json Text(const std::string& text, const LoadContext& ctx) const {
        std::string out;
        size_t from = 0;
        for (size_t open = text.find("${"); open != std::string::npos; open = text.find("${", from)) {
            const size_t close = text.find('}', open);
            if (close == std::string::npos) Fail(ctx, "'${' without its '}' in \"" + text + "\"");
            const std::string_view name = std::string_view(text).substr(open + 2, close - open - 2);
            if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameChar))
                Fail(ctx, "'${" + std::string(name) + "}' is not a parameter name (letters, digits, _)");
            const json& value = Param(name, ctx);
            // With x = 20, "${x}" has open 0, close 3 and size 4, so the number 20 is returned,
            // not the text "20". "${a}${b}" fails this test at its first placeholder and becomes
            // text.
            if (open == 0 && close + 1 == text.size()) return value;  // the whole string: the value as it is
            out.append(text, from, open - from);
            out += AsText(name, value, ctx);
            from = close + 1;
        }
        out.append(text, from);
        return out;
    }

    const json& Param(std::string_view name, const LoadContext& ctx) const {
        const auto it = params_.find(name);
        if (it == params_.end()) Fail(ctx, "no parameter '" + std::string(name) + "'");
        return it->second;
    }

    std::string AsText(std::string_view name, const json& value, const LoadContext& ctx) const {
        if (value.is_string()) return value.get<std::string>();
        // Integers are tested first because is_number() holds for them as well.
        if (value.is_number_integer()) return value.dump();
        if (value.is_number()) return ShortestText(value.get<double>());
        const char* kind = value.is_array()     ? "a list"
                           : value.is_object()  ? "a map"
                           : value.is_boolean() ? "a truth"
                                                : "null";
        Fail(ctx, "parameter '" + std::string(name) + "' is " + kind +
                      ", and only text or a number can stand inside text");
    }

    const Params& params_;
    std::string copy_;
};

// The use must have a "template" key, as IsTemplateUse checks: operator[] on a const json is
// undefined for a missing key. The result refers into the file's map and is not a copy.
const json& TemplateNamed(const json& use, const json* templates, const LoadContext& ctx) {
    const json& name = use["template"];
    if (!name.is_string()) ctx.Fail("expected the name of a template of this file");
    if (!templates || !templates->contains(name.get<std::string>()))
        ctx.Fail("no template '" + name.get<std::string>() + "' in this file");
    return (*templates)[name.get<std::string>()];
}

void CheckKeys(const json& use, const LoadContext& ctx) {
    for (const auto& [key, v] : use.items())
        if (key != "template" && key != "with" && key != "columns" && key != "rows")
            ctx.Fail("unknown key '" + key + "' (a template use has template, with, columns, rows)");
    if (use.contains("columns") != use.contains("rows")) ctx.Fail("'columns' and 'rows' go together");
}

Params SharedParams(const json& use, LoadContext& ctx) {
    Params params;
    if (!use.contains("with")) return params;
    ctx.field = "with";
    if (!use["with"].is_object()) ctx.Fail("expected a map of parameter names to values");
    for (const auto& [name, v] : use["with"].items()) params[name] = v;
    return params;
}

std::vector<std::string> Columns(const json& use, const Params& shared, LoadContext& ctx) {
    std::vector<std::string> columns;
    if (!use.contains("columns")) return columns;
    ctx.field = "columns";
    if (!use["columns"].is_array()) ctx.Fail("expected a list of parameter names");
    for (const json& c : use["columns"]) {
        if (!c.is_string()) ctx.Fail("expected a list of parameter names");
        const std::string name = c.get<std::string>();
        // Copies stores values by name, so a repeated column, or one also in "with", would
        // silently overwrite the earlier value.
        for (const std::string& before : columns)
            if (before == name) ctx.Fail("parameter '" + name + "' is named twice");
        if (shared.contains(name)) ctx.Fail("parameter '" + name + "' is both a column and in 'with'");
        columns.push_back(name);
    }
    return columns;
}

// The parameters of each copy: the shared ones, and a row's values by their columns.
std::vector<Params> Copies(const json& use, LoadContext& ctx) {
    // The shared parameters come first because Columns checks its names against them.
    const Params shared = SharedParams(use, ctx);
    const std::vector<std::string> columns = Columns(use, shared, ctx);
    // Without "rows" there is exactly one copy; an empty "rows" list gives none.
    if (!use.contains("rows")) return {shared};
    ctx.field = "rows";
    const json& rows = use["rows"];
    if (!rows.is_array()) ctx.Fail("expected a list of rows");
    std::vector<Params> copies;
    for (size_t r = 0; r < rows.size(); ++r) {
        ctx.field = "rows[" + std::to_string(r) + "]";
        if (!rows[r].is_array() || rows[r].size() != columns.size())
            ctx.Fail("expected a list of " + std::to_string(columns.size()) + " values, one for each column");
        // With {"kind": "Bee"} shared and columns n and x, the row [2, 20] gives kind = "Bee", n =
        // 2, x = 20.
        Params params = shared;
        for (size_t c = 0; c < columns.size(); ++c) params[columns[c]] = rows[r][c];
        copies.push_back(std::move(params));
    }
    return copies;
}

void CheckEveryParamIsUsed(const json& use, const json& templ, const Params& params, LoadContext& ctx) {
    std::set<std::string, std::less<>> used;
    CollectPlaceholders(templ, used);
    for (const auto& [name, v] : params) {
        if (used.contains(name)) continue;
        // Columns refuses a name that stands in both places, so a name missing from "with" must be
        // a column.
        ctx.field = use.contains("with") && use["with"].contains(name) ? "with" : "columns";
        ctx.Fail("template '" + use["template"].get<std::string>() + "' has no placeholder '${" + name +
                 "}'");
    }
}

}  // namespace

bool IsTemplateUse(const json& entry) {
    return entry.is_object() && entry.contains("template");
}

std::vector<json> ExpandTemplateUse(const json& use, const json* templates, const LoadContext& where) {
    // The caller's context is const and stays as it was; this copy takes the changes.
    LoadContext ctx = where;
    ctx.field = "template";
    CheckKeys(use, ctx);
    const json& templ = TemplateNamed(use, templates, ctx);
    const std::string name = use["template"].get<std::string>();
    const std::vector<Params> copies = Copies(use, ctx);
    if (!copies.empty()) CheckEveryParamIsUsed(use, templ, copies.front(), ctx);  // all have the same names
    std::vector<json> objects;
    for (size_t r = 0; r < copies.size(); ++r) {
        ctx.objectPath = where.objectPath;
        ctx.field = use.contains("rows") ? "rows[" + std::to_string(r) + "]" : "with";
        // Reads ctx.field, so the field must be set first. The second row gives "template 'Card',
        // rows[1]".
        const std::string copy = "template '" + name + "'" + (use.contains("rows") ? ", " + ctx.field : "");
        // A false "if" on the template's outermost object drops the whole copy, so the result can
        // be shorter than "rows".
        if (std::optional<json> o = Filler(copies[r], copy).Object(templ, ctx))
            objects.push_back(std::move(*o));
    }
    return objects;
}

}  // namespace hf
