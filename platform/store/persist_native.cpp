/*
 * Here the folder counts as ready at once, since writes need no second step.
 */
#include "store/persist.h"

namespace gn::progress::persist {

void open() {}
bool ready(const std::string&) { return true; }
void changed() {}
bool offerDownload(const std::string&, const std::string&) { return false; }

}  // namespace gn::progress::persist
