/*
 * Runs a label's count as a linear tween of progress from 0 to 1, whose setter turns progress into
 * a whole number, formats it and writes it to the label. The label's text is where one count hands
 * over to the next: a running count is killed, and whatever it last wrote is parsed as the new
 * start.
 */
#include "app/text/text_mesh_ex.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/services/formats.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

namespace Kestrune::TextMeshEx {
namespace {

/// What one count needs between its updates.
struct Count {
  rt::Ref<rt::Label> label;
  PostProcessor preProcessing;
  int64_t start = 0;
  int64_t goal = 0;
  float progress = 0;

  /// Writes the value reached at `t` (0 to 1) into the label.
  void Show(float t) {
    progress = t;
    // Subtracting in 64 bits keeps a start and goal far apart from overflowing. From 100 to 200 at
    // t = 0.25 this gives 100 + 25 = 125; at the end the goal is taken exactly.
    int64_t value = t >= 1 ? goal : start + std::llround(static_cast<double>(goal - start) * t);
    std::string text = rt::formats::FormatGrouped(value);
    if (preProcessing) text = preProcessing(std::move(text));
    if (rt::Label* l = label.Get()) l->SetText(std::move(text));
  }
};

}  // namespace

int TrimToNumber(const rt::Label& tm) {
  std::string digits;
  for (char c : tm.Text())
    if (NUMBERS.find(c) != std::string_view::npos) digits += c;
  int32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    rt::log::Error("Error : TrimToNumber");
    return 0;
  }
  return value;
}

void IncreaseNumberWithAnimation(rt::Label& tm, int goal, float duration, PostProcessor preProcessing) {
  const rt::TweenId id = tm.Obj().InstanceId();
  if (rt::TweenEngine::IsTweening(id)) rt::TweenEngine::Kill(id);
  // The getter and setter lambdas share this one state, which lives until the last copy of either
  // is gone.
  auto count = std::make_shared<Count>();
  count->label = &tm;
  count->preProcessing = std::move(preProcessing);
  count->start = TrimToNumber(tm);
  count->goal = goal;
  rt::tween::To([count] { return count->progress; }, [count](float t) { count->Show(t); }, 1.0f, duration,
                &tm)
      .SetEase(rt::Ease::Linear)
      .SetId(id);
}

}  // namespace Kestrune::TextMeshEx
