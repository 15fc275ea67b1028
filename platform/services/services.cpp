/*
 * Builds a run's services, handing the advertising layer their stage.
 */
#include "services/services.h"

namespace gn {

Services::Services() : advertising(stage) {}

Services::~Services() = default;

}  // namespace gn
