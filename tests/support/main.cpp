#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace {

/// Every test ends with no error in the engine's log: an error line is how the frame loop reports an
/// exception that it caught, so a test that leaves one behind has failed even if its checks passed.
class NoEngineErrors : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { rt::log::ResetCounts(); }
  void OnTestEnd(const testing::TestInfo& info) override {
    if (rt::log::ErrorCount() != 0 && !info.result()->Skipped()) {
      ADD_FAILURE() << rt::log::ErrorCount() << " engine error(s), last: " << rt::log::LastError();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new NoEngineErrors);
  int result = RUN_ALL_TESTS();
  // Whatever a test left alive goes now, before the statics it refers to are torn down.
  rt::Engine::Reset();
  return result;
}
