#pragma once
/// `Intro`: the story's opening, two lines between Lirra and Tovik. Each line brings its speaker to
/// the front and lasts until a tap or 5 seconds; after the second the intro hides its object. The
/// scene shows the intro and calls `SetMessage` for the first line; showing it again does not start
/// over.
#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Label;
class UiItem;
}  // namespace rt

class Intro : public rt::Component {
  RT_COMPONENT(Intro)
 public:
  static constexpr int kSecondsPerLine = 5;

  rt::Ref<rt::Label> text;
  rt::Ref<rt::Object> lirra;
  /// Tovik's figure.
  rt::Ref<rt::Object> bee;

  /// 0 the first line, 1 the second, 2 or more closed.
  int32_t Step() const { return step; }
  /// Shows the line of the current step (restarting the 5-second count), or closes after the last.
  void SetMessage();
  /// The tap control: the next line.
  void OnClickNext(rt::UiItem* item);
  void Close();
  rt::Task CoNextStepTimer();

  int32_t step = 0;

 private:
  rt::TaskHandle timer_;
};
