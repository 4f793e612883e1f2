#pragma once
// A scene file's own templates: an object written once with ${name} placeholders, copied where
// the file uses it, once or once for each row of a table. A use stands in a list of objects:
//
//   "templates": {"Card": {"name": "Card${n}", "rect": ["${x}", 76, 300, 140], ...}},
//   ... "children": [{"template": "Card", "with": {"kind": "Bee"},
//                     "columns": ["n", "x"], "rows": [[2, 20], [3, 340]]}]
//
// A string that is exactly "${name}" becomes the parameter's value, of whatever kind (a number,
// a list, true); inside a longer string the parameter must be text or a number. An object of a
// template with "if": false is left out of that copy ("if": "${locked}"). Uses may nest, and
// the outer parameters fill the inner use's values.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace hf {

struct LoadContext;

// How many template copies may stand inside each other: each is as deep as a file may be, and
// the reader's stack (a small one on the browser's threads) holds them all.
inline constexpr size_t kMaxTemplateNesting = 4;

// Whether an entry of a list of objects is a use of a template.
bool IsTemplateUse(const nlohmann::json& entry);

// The objects one use makes, placeholders filled. `templates` is the file's "templates" map
// (null when it has none); `ctx` names the file and the path of the list the use stands in.
// Errors name the template, the row and the field.
std::vector<nlohmann::json> ExpandTemplateUse(const nlohmann::json& use, const nlohmann::json* templates,
                                              const LoadContext& ctx);

}  // namespace hf
