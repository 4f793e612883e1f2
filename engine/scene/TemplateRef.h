#pragma once
// A template as fields and the world hold it: read once, shared by every copy made from it.
#include <memory>

namespace hf {

struct Template;
using TemplateRef = std::shared_ptr<const Template>;

}  // namespace hf
