#include <vector>

#include "runtime/input/picking.h"

namespace rt {

// The engine's cameras as views for picking.
std::vector<PickView> CameraViews() { return {}; }

}  // namespace rt
