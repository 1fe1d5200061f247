#pragma once
/// `Offers`: the schedule of the four timed offers (starter pack, special bundle, special offer and
/// coins sale). Each offer runs in windows of three days with a pause of three days between them, and
/// pauses for three days after a purchase. The whole schedule lives in the preference store, so it runs
/// across app starts; the world overlay evaluates it on every entry and owns the buttons.
///
/// All times are local wall times read from the injected clock (`rt::Clocks::LocalNow`), stored as
/// "yyyyMMddHHmmss". A key that is absent, or whose text does not parse, reads as "NONE": the offer
/// then starts over as if it had never run. Every write is committed at once. The key names (with
/// their spelling) are the stored form and must not change.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Offers {

using TimePoint = std::chrono::system_clock::time_point;

/// The stored keys of one offer.
struct OfferKeys {
  /// End of the current window.
  const char* endTime;
  /// Time of the last purchase; null for the starter pack, whose purchase ends it for good.
  const char* buyTime;
  /// The last showing of its popup.
  const char* sawTime;
  /// The number of purchases.
  const char* buyCount;
  /// The days a popup's first look gives the window when no end is stored.
  int popupDays;
};

inline constexpr OfferKeys kStarterPack{"StarterPackEndTime", "StarterPackBuyTime", "StarterPackPopupSawTime",
                                        "StarterPackBuyCount", 3};
// The special bundle sells the starter pack's item and counts into the starter pack's keys.
inline constexpr OfferKeys kSpecialBundle{"SpeicalBundleEndTime", "SpeicalBundleBuyTime",
                                          "StarterPackPopupSawTime", "StarterPackBuyCount", 3};
inline constexpr OfferKeys kSpecialOffer{"SpeicalofferSaleEndTime", "SpeicalofferSaleBuyTime",
                                         "SpeicalofferSaleSawTime", "SpeicalofferSaleBuyCount", 3};
inline constexpr OfferKeys kCoinsSale{"CoinsSaleEndTime", "CoinsSaleBuyTime", "CoinsSalePopupSawTime",
                                      "CoinsSaleBuyCount", 2};

inline constexpr const char* kStarterPackBg = "StarterPackBG";
inline constexpr const char* kBgType1 = "BG_TYPE_1";
inline constexpr const char* kBgType2 = "BG_TYPE_2";
inline constexpr const char* kNone = "NONE";

/// Now on the local wall clock.
TimePoint Now();
/// A stored time; empty for "NONE", an absent key or a text that is not of the stored form.
std::optional<TimePoint> ReadTime(std::string_view key);
/// Stores `t` and commits.
void WriteTime(std::string_view key, TimePoint t);
/// A stored count (absent: 0), and adding one to it (committed).
int ReadCount(std::string_view key);
void AddCount(std::string_view key);

/// Whether the starter pack may still be offered: never bought, and never seen or seen less than
/// three days ago.
bool IsAvailableStarterPack();
/// The starter pack's window rule. The first evaluation starts a window of three days; once a window
/// has been over for three days a new one starts, the showing time is set to now and the background
/// switches. True inside a window, false in the pause.
bool IsRemainStarterPackButton();
/// The window rule of the other three offers: like the starter pack's, and after a purchase a pause of
/// three days, then a window to the purchase time + six days, then the ordinary windows and pauses.
bool IsRemainWindow(const OfferKeys& offer);
/// The window rule of each of the three, by the overlay's names for it.
inline bool IsRemainSpeicalBundleButton() { return IsRemainWindow(kSpecialBundle); }
inline bool IsRemainSpeicalofferSaleButton() { return IsRemainWindow(kSpecialOffer); }
inline bool IsRemainCoinsSaleButton() { return IsRemainWindow(kCoinsSale); }
/// "StarterPackBG"; "NONE" stores and answers "BG_TYPE_1".
std::string GetStarterBgType();
/// The popup name of the starter pack's background: "StarterPackBPopup" for "BG_TYPE_2", else
/// "StarterPackPopup".
const char* StarterPackPopupName();

/// The offer's stored end, or, with none, now + `days` (stored when `store` is set).
TimePoint EndOrDefault(const OfferKeys& offer, int days, bool store);
/// The time left to `end` as "HH:mm:ss", the hours counting whole days; a time run out shows
/// "00:00:00", never negative parts.
std::string Countdown(TimePoint end, TimePoint now);

}  // namespace Offers
