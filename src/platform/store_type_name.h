#pragma once
/// The member names of the store kinds ("AndroidStore"), as the servers and the logs spell them.
#include <string_view>

#include "platform/platform_context.h"

namespace Kestrune {

std::string_view StoreTypeName(PlatformContext::StoreType type);

}  // namespace Kestrune
