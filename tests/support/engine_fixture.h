#pragma once
/// A fresh engine for every test: everything the last test made is gone, time starts at zero.
#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "runtime/core/object.h"

namespace test {

class EngineTest : public testing::Test {
 protected:
  void SetUp() override { rt::Engine::Reset(); }
  void TearDown() override { rt::Engine::Reset(); }
  static void Step(int n = 1) { rt::Engine::Steps(n); }
};

}  // namespace test
