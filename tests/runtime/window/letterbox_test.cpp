// The game area inside the window, and where a window point lands in it.
#include <gtest/gtest.h>

#include "runtime/window/letterbox.h"

namespace {

TEST(Letterbox, TheLargestPortraitRectangleThatFitsSitsInTheMiddle) {
  struct Case {
    glm::ivec2 drawable;
    rt::PixelRect area;
  };
  const Case cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}},   // exactly 9:16
      {{1920, 1080}, {656, 0, 608, 1080}},  // landscape: bars left and right
      {{1000, 1000}, {218, 0, 563, 1000}},  // square
      {{600, 1920}, {0, 426, 600, 1067}},   // taller than 9:16: bars above and below
      {{540, 961}, {0, 0, 540, 960}},       // a pixel too tall
      {{1, 1}, {0, 0, 1, 1}},
      {{0, 0}, {0, 0, 1, 1}},  // a minimised window reports nothing useful
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drawable.x << "x" << c.drawable.y);
    rt::PixelRect r = rt::Letterbox::Fit(c.drawable);
    EXPECT_EQ(r, c.area) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}

TEST(Letterbox, WindowPointsMapToGamePixelsAndTheBarsToNothing) {
  struct Case {
    glm::ivec2 window, drawable;
    glm::vec2 point;
    std::optional<glm::vec2> game;
  };
  const Case cases[] = {
      {{1920, 1080}, {1920, 1080}, {656, 0}, glm::vec2(0, 0)},
      {{1920, 1080}, {1920, 1080}, {960, 540}, glm::vec2(304, 540)},
      {{1920, 1080}, {1920, 1080}, {655.5f, 500}, std::nullopt},  // left bar
      {{1920, 1080}, {1920, 1080}, {1264, 500}, std::nullopt},    // right bar starts past the area
      {{1920, 1080}, {1920, 1080}, {1263.5f, 1079.5f}, glm::vec2(607.5f, 1079.5f)},
      {{600, 1920}, {600, 1920}, {300, 100}, std::nullopt},  // top bar
      {{600, 1920}, {600, 1920}, {300, 426}, glm::vec2(300, 0)},
      // HiDPI: the window reports half the drawable's pixels.
      {{960, 540}, {1920, 1080}, {480, 270}, glm::vec2(304, 540)},
      {{960, 540}, {1920, 1080}, {100, 270}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window.x << "x" << c.window.y << " at " << c.point.x
                                    << "," << c.point.y);
    EXPECT_EQ(rt::Letterbox::ToGame(c.point, c.window, c.drawable), c.game);
  }
}

}  // namespace
