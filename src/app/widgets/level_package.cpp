/*
 * Describes the abstract page component to the runtime, with no fields.
 */
#include "app/widgets/level_package.h"

#include "runtime/core/describe.h"

RT_DESCRIBE(LevelPackage, rt::Component) {}
