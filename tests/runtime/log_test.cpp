/*
 * Checks that one error reaches an added sink once, even when that sink logs too.
 */
#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "support/expect_errors.h"

TEST(Log, ErrorsAreCountedAndReachSinksOnce) {
  test::ExpectErrors expect;
  int heard = 0;
  // The count may already be above zero, so the test compares the difference: one echo.
  int warningsBefore = rt::log::WarningCount();
  int id = rt::log::AddSink([&](rt::log::Level, std::string_view text) {
    ++heard;
    rt::log::Warning("echo of {}", text);  // a sink that logs does not hear itself
  });
  rt::log::Error("bad {}", 42);
  rt::log::RemoveSink(id);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(rt::log::WarningCount(), warningsBefore + 1);
  EXPECT_TRUE(expect.Saw("bad 42"));
  EXPECT_TRUE(expect.Warnings().empty());
}
