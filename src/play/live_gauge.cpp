/*
 * Looks up the registered gauge and hands it out only while the level uses one and its object is
 * active.
 */
#include "play/live_gauge.h"

#include "data/model.h"
#include "match/engine/special_offer_manager.h"

namespace play_popups {

SpecialOfferManager* LiveGauge(const Data::Level* level) {
  SpecialOfferManager* gauge = SpecialOfferManager::SO;
  if (!level || !level->isSpecialItemOfferGame || !gauge) return nullptr;
  return gauge->Obj().ActiveInHierarchy() ? gauge : nullptr;
}

}  // namespace play_popups
