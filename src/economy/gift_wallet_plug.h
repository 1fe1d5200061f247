#pragma once
/// What the control centre's gifts need of the catalogue and the wallet (`Kestrune::GiftWallet`,
/// owned by the platform floor below, which cannot reach up here): the catalogue lookups of the
/// live store context and the facade's count, gain and save. Start-up hands them over with
/// `Kestrune::GiftWallet::Set(Economy::GiftWalletFunctions())` once the store context exists.
#include "platform/gift_wallet.h"

namespace Economy {

/// Every function answers from the live store context and the current wallet at the time of the
/// call; with none live, the lookups find nothing and the changes do nothing.
Kestrune::GiftWallet GiftWalletFunctions();

}  // namespace Economy
