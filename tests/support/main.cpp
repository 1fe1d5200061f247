#include <gtest/gtest.h>

#include "engine_checks.h"
#include "runtime/core/engine.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  test::InstallEngineChecks();
  int result = RUN_ALL_TESTS();
  // Whatever a test left alive goes now, before the statics it refers to are torn down.
  rt::Engine::Reset();
  return result;
}
