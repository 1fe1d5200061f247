#pragma once
/// A test's screen size: set while the guard lives, and the size before it put back afterwards. A
/// fixture holds one as a member, so the screen is set before its `SetUp` and put back after its
/// `TearDown`.
#include "runtime/draw/camera.h"

namespace test {

class ScreenSize {
 public:
  ScreenSize(int width, int height) : savedWidth_(rt::Screen::Width()), savedHeight_(rt::Screen::Height()) {
    rt::Screen::SetSize(width, height);
  }
  ~ScreenSize() { rt::Screen::SetSize(savedWidth_, savedHeight_); }
  ScreenSize(const ScreenSize&) = delete;
  ScreenSize& operator=(const ScreenSize&) = delete;

 private:
  int savedWidth_, savedHeight_;
};

}  // namespace test
