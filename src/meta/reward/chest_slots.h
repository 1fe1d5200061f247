#pragma once
/// `ChestSlots`: the prize slots of a chest popup as its scene author binds them (one sprite, one
/// count label and one time label per slot), and what both chests do with the prizes of an opening:
/// show each in its slot and put it into the wallet. Also the check that both run after they close,
/// which may queue the having-fun prompt.
#include <vector>

#include <glm/vec3.hpp>

#include "meta/reward/chest_rewards.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

namespace Reward {

struct ChestSlots {
  const std::vector<rt::Ref<rt::SpriteRenderer>>& items;
  const std::vector<rt::Ref<rt::Label>>& itemCounts;
  const std::vector<rt::Ref<rt::Label>>& infinityHeartTime;

  /// How many prizes an opening holds: one per slot, at most eight.
  int Count() const;
  /// The object that draws slot `i` (its plate and labels): the parent that its icon and its count
  /// label share; null when they share none.
  rt::Object* SlotOf(size_t i) const;
  /// Shows `prizes` in the first slots (sprite, then "x{n}" or, for unlimited lives, the time),
  /// hides the slots beyond them (their whole slot object where there is one), and gains each prize through
  /// the wallet with no reason. Writes each sprite name to the log. Saving is the caller's.
  void ShowAndGain(const std::vector<Item>& prizes) const;
  /// Where each slot object stands now (local; the origin for a slot without one), for `CentreShown`.
  std::vector<glm::vec3> Places() const;
  /// Puts the first `shown` slots, keeping their spacing from `places`, under the middle of the whole
  /// row, and the others back at their places; fewer prizes than slots then sit centred.
  void CentreShown(size_t shown, const std::vector<glm::vec3>& places) const;
};

/// After a chest closes: unless the game has been rated (and, for the star clam, below the played
/// level index 30), queues "HavingFunPopup" once the stored "SEEN_HAVINGFUN_TIME" lies before now.
/// An absent or unreadable stored moment counts as long past.
void HavingFunCheck(bool isStarBox);

}  // namespace Reward
