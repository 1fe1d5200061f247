/*
 * A gtest listener zeroes the log's counts as each test starts and turns errors still counted at
 * its end into a failure, unless the test was skipped.
 */
#include "engine_checks.h"

#include <gtest/gtest.h>

#include "runtime/core/log.h"

namespace test {
namespace {

class NoEngineErrors : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { rt::log::ResetCounts(); }
  void OnTestEnd(const testing::TestInfo& info) override {
    if (rt::log::ErrorCount() != 0 && !info.result()->Skipped()) {
      ADD_FAILURE() << rt::log::ErrorCount() << " engine error(s), last: " << rt::log::LastError();
    }
  }
};

}  // namespace

// The listener list takes ownership and deletes the object.
void InstallEngineChecks() { testing::UnitTest::GetInstance()->listeners().Append(new NoEngineErrors); }

}  // namespace test
