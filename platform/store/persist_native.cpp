#include "store/persist.h"

namespace gn::progress::persist {

void open() {}
bool ready(const std::string&) { return true; }
void changed() {}

}  // namespace gn::progress::persist
