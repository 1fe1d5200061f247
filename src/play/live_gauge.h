#pragma once
/// The booster gauge of the level in play, when it has one that is alive: the gauge's character
/// cheers or mourns along with the result popups only then. A level without a gauge is normal play.
namespace Data {
class Level;
}
class SpecialOfferManager;

namespace play_popups {

/// The gauge registered by the play screen, when `level` has a gauge and that gauge's object is
/// active; else null.
SpecialOfferManager* LiveGauge(const Data::Level* level);

}  // namespace play_popups
