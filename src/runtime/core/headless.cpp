/*
 * Keeps one process-wide flag that stays false until SetHeadless changes it.
 */
#include "runtime/core/headless.h"

namespace rt {
namespace {

bool g_headless = false;

}  // namespace

bool Headless() { return g_headless; }
void SetHeadless(bool headless) { g_headless = headless; }

}  // namespace rt
