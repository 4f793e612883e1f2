#include "backends/headless/HeadlessRunner.h"

#include <ostream>

namespace hf {

int RunScript(const std::filesystem::path&, const RuntimeOptions&, const std::string&, std::ostream&, std::ostream& err) {
    err << "headless runner not built yet\n";
    return 2;
}

}  // namespace hf
