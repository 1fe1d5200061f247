/*
 * Pops the UI items under an object into view as one tween sequence. Awake collects, filters and
 * sorts them; each OnEnable starts a task that walks the sorted list and gives every item a start
 * time from its row. Rows are found by comparing an item with the one before it, so the list must
 * be sorted by height before the pop is built.
 */
#include "match/effects/chain_pop_builder.h"

#include <algorithm>

#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/object.h"
#include "runtime/tween/tween_engine.h"
#include "runtime/ui/ui_item.h"

namespace {

const rt::EnumCodec<ChainPopBuilder::Y_DIRECTION> kDirectionCodec(
    {{ChainPopBuilder::Y_DIRECTION::UP, "UP"}, {ChainPopBuilder::Y_DIRECTION::DOWN, "DOWN"}});

constexpr float kGrow = 0.2f;
constexpr float kWobble = 0.2f;
constexpr float kWobbleFrom = 0.95f;
constexpr double kRetry = 0.01;  // seconds before collecting again when shown with no items

float WorldY(const rt::Object& o) { return o.Position().y; }

}  // namespace

RT_DESCRIBE(ChainPopBuilder, rt::Component) {
  d.Field("direction", &ChainPopBuilder::direction, kDirectionCodec);
  d.Field("delaySecOnStart", &ChainPopBuilder::delaySecOnStart);
  d.Field("popIntervalSec", &ChainPopBuilder::popIntervalSec);
  d.Field("ignoreList", &ChainPopBuilder::ignoreList);
}

void ChainPopBuilder::Awake() { Init(); }

void ChainPopBuilder::OnEnable() { StartTask(AnimateChainPop()); }

void ChainPopBuilder::Init() {
  CollectUIItems(Obj());
  RemoveItemsByIgnoreList();
  ArrangeItems(IsAscending());
}

void ChainPopBuilder::CollectUIItems(rt::Object& root) {
  root.Walk(true, [this](rt::Object& o) {
    // Init can run again, so listed items are skipped. A double entry would be shrunk twice, and
    // the second pass would read zero as the scale to grow back to.
    if (o.Get<rt::UiItem>() && std::none_of(items.begin(), items.end(),
                                            [&o](const rt::Ref<rt::Object>& r) { return r.Get() == &o; }))
      items.emplace_back(&o);
    return true;
  });
}

void ChainPopBuilder::RemoveItemsByIgnoreList() {
  std::erase_if(items, [this](const rt::Ref<rt::Object>& item) {
    const rt::Object* o = item.Get();
    if (!o) return true;
    return std::any_of(ignoreList.begin(), ignoreList.end(), [o](const rt::Ref<rt::Object>& ignored) {
      // The match is by name, not by object, so one entry removes all items that share its name.
      return ignored.Get() && ignored->Name() == o->Name();
    });
  });
}

bool ChainPopBuilder::IsAscending() const { return direction != Y_DIRECTION::DOWN; }

void ChainPopBuilder::ArrangeItems(bool ascending) {
  // Items that no longer exist go first, because the next loop dereferences each entry.
  std::erase_if(items, [](const rt::Ref<rt::Object>& r) { return !r; });
  // Items of one height keep their collected order: the sort key carries the place.
  std::vector<std::pair<float, size_t>> keys;
  for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(WorldY(*items[i]), i);
  // Heights 5, 2, 5 give the keys (5,0), (2,1), (5,2): ascending order is items 1, 0, 2 and
  // descending order is 0, 2, 1.
  std::sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
    if (a.first != b.first) return ascending ? a.first < b.first : a.first > b.first;
    return a.second < b.second;
  });
  std::vector<rt::Ref<rt::Object>> sorted;
  for (const auto& [y, i] : keys) sorted.push_back(items[i]);
  items = std::move(sorted);
}

bool ChainPopBuilder::IsSamePositionWithPrevItem(const rt::Object& item) const {
  // Heights are compared exactly, so items a hair apart count as separate rows.
  for (size_t i = 1; i < items.size(); ++i)
    if (items[i].Get() == &item) return items[i - 1] && WorldY(*items[i - 1]) == WorldY(item);
  return false;
}

rt::Tween ChainPopBuilder::MakeTweener(rt::Object& item) {
  // Read before the shrink below, since this is the scale the tween returns to.
  const glm::vec3 scale = item.LocalScale();
  item.SetLocalScale(glm::vec3{0.0f});
  rt::Ref<rt::Object> ref(&item);
  return item.ScaleTo(scale, kGrow)
      .SetEase(rt::Ease::InQuad)
      .OnStart([ref] {
        if (rt::Object* o = ref.Get(); o && !o->ActiveSelf()) o->SetActive(true);
      })
      .OnComplete([ref] {
        if (rt::Object* o = ref.Get()) AnimateLikePudding(*o);
      });
}

rt::Tween ChainPopBuilder::AnimateLikePudding(rt::Object& item) {
  const glm::vec3 scale = item.LocalScale();
  item.SetLocalScale(scale * kWobbleFrom);
  return item.ScaleTo(scale, kWobble).SetEase(rt::Ease::InOutBack);
}

rt::Task ChainPopBuilder::AnimateChainPop() {
  const std::string id = Obj().Name();
  // MakeTweener takes the current scale as its goal, so a running pop is finished first. An item
  // caught at 0.4 would otherwise grow back only to 0.4.
  rt::TweenEngine::Complete(id);
  if (items.empty()) {
    co_await rt::Seconds(kRetry);
    Init();
  }
  rt::Tween seq = rt::tween::Sequence().SetId(id);
  int row = 0;
  for (const rt::Ref<rt::Object>& ref : items) {
    rt::Object* item = ref.Get();
    if (!item) continue;
    // row counts the rows begun so far, and an item level with the previous one joins that row
    // without advancing the count. With heights 9, 9, 5, an interval of 0.03 and no delay, the
    // start times are 0, 0 and 0.03.
    const int same = IsSamePositionWithPrevItem(*item) ? 1 : 0;
    // MakeTweener shrinks its item right here, so the later rows are already at nothing when the
    // first one starts to grow.
    seq.Insert(popIntervalSec * static_cast<float>(row - same) + delaySecOnStart, MakeTweener(*item));
    row += 1 - same;
  }
  seq.Play();
}
