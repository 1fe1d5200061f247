// What a message does once it is shown: the alert, the grant through the wallet, the used-mark.
#include <array>
#include <climits>
#include <cstdint>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/control_center.h"
#include "platform/kestrune_request.h"
#include "platform/native/native_interface.h"
#include "platform/profile.h"
#include "platform/url_escape.h"
#include "runtime/store/prefs.h"

namespace Kestrune {
namespace {

using Debugger = Diagnostics::Debugger;

// Keys that the game itself keeps; a message may never mark them, whether they exist yet or not.
constexpr std::array kReservedKeys = {"wallet_inventory",
                                      "Profile.userLv",
                                      "GDPR_Agreed",
                                      "KX_TermsAgree",
                                      "TOS_Agreed",
                                      "Targeting_Ads_Agreed",
                                      "lastPlayed",
                                      "installed",
                                      "UUID",
                                      "DeviceUniqueId",
                                      "InstallVersion",
                                      "CurrentVersion",
                                      "InstallTime",
                                      "ZEPTA.LastStage",
                                      "CloudAnalytics.LastStage",
                                      "DailySessionDate",
                                      "DailySessionTime",
                                      "DailySessionCountDate",
                                      "DailySessionCount",
                                      "AccumSessionTime",
                                      "AccumSessionCount",
                                      "UserStaticsReportTime",
                                      "Alarm",
                                      "push_noti",
                                      "CloudAnalytics.cielp",
                                      "InterstitialZone",
                                      "ADREWARD_TIME_L2",
                                      "ADREWARD_COUNT_L2",
                                      "ZEPTA.cielp",
                                      "ZEPTALogQueue",
                                      "ReceiveDaily",
                                      "boottime",
                                      "END_INFINITY_HEARTTIME",
                                      "ReceiveNotification",
                                      "wallet_balance",
                                      "SAVE_HEARTTIME",
                                      "dailyRewardDate",
                                      "gameData"};
// Families of such keys: alarm codes, sound settings, progress records.
constexpr std::array kReservedPrefixes = {"KX_ALARM_", "Sound.", "themes."};

constexpr int kUsedMark = 1;
constexpr std::string_view kCoinId = "gamemoney";
constexpr std::string_view kPackageSuffix = "_pkg";

GiftWallet& PluggedWallet() {
  static GiftWallet wallet;
  return wallet;
}

bool Empty(const std::optional<std::string>& s) { return !s || s->empty(); }

std::string Unescaped(const std::optional<std::string>& text) {
  if (!text) return {};
  return UnescapeURL(*text).value_or(*text);
}

bool IsUnlimited(int count) { return count < 0 || count == INT_MAX; }

// The wallet counts in 32 bits, and its largest value means unlimited: a grant lowers an item no
// further than 0 and raises it no further than one below that.
int Bounded(std::string_view id, std::int64_t delta) {
  const GiftWallet& wallet = GiftWallet::Current();
  std::int64_t current = wallet.count ? wallet.count(id).value_or(0) : 0;
  if (IsUnlimited(static_cast<int>(current)))
    return static_cast<int>(std::clamp<std::int64_t>(delta, -INT_MAX, INT_MAX - 1));
  return static_cast<int>(std::clamp<std::int64_t>(delta, -current, INT_MAX - 1 - current));
}

void Gain(std::string_view id, std::int64_t count, const std::string& where) {
  const GiftWallet& wallet = GiftWallet::Current();
  if (wallet.gain) wallet.gain(id, Bounded(id, count), where);
}

std::optional<GiftWallet::Item> FindItem(std::string_view id) {
  const GiftWallet& wallet = GiftWallet::Current();
  return wallet.findItem ? wallet.findItem(id) : std::nullopt;
}

// An integer 1; a getter of another type answers its fallback, so two fallbacks tell them apart.
bool IsUsedMark(const std::string& key) {
  return rt::Prefs::Get().GetInt(key, 0) == kUsedMark && rt::Prefs::Get().GetInt(key, -1) == kUsedMark;
}

}  // namespace

const GiftWallet& GiftWallet::Current() { return PluggedWallet(); }
void GiftWallet::Set(GiftWallet wallet) { PluggedWallet() = std::move(wallet); }
void GiftWallet::Reset() { PluggedWallet() = GiftWallet{}; }

bool ControlCenter::IsReservedKey(std::string_view key) {
  for (std::string_view k : kReservedKeys)
    if (key == k) return true;
  for (std::string_view p : kReservedPrefixes)
    if (key.starts_with(p)) return true;
  return false;
}

bool ControlCenter::MayMark(const Msg& msg) {
  std::string idx = msg.idx.value_or(std::string());
  std::string_view why;
  if (idx.empty()) {
    why = "idx is missing";
  } else if (IsReservedKey(idx)) {
    why = "idx is a key of the game : ";
  } else if (rt::Prefs::Get().HasKey(idx) && !IsUsedMark(idx)) {
    why = "idx names a key that holds something else : ";
  } else {
    return true;
  }
  Debugger::Assert(false, "ControlCenter.MayMark " + std::string(why) + idx);
  return false;
}

std::optional<int> ControlCenter::ReadAmount(const std::optional<std::string>& amount, std::string& failure) {
  if (!amount) return 0;
  std::string_view text = *amount;
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(kBlanks);
  text = first == std::string_view::npos ? std::string_view()
                                         : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    failure = "amount is no number : " + *amount;
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    if (value > std::int64_t{INT_MAX} + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) {
    failure = "amount is out of range : " + *amount;
    return std::nullopt;
  }
  return static_cast<int>(value);
}

void ControlCenter::ShowAlert(const Msg& msg) {
  Debugger::Assert(msg.IsValid(), "ControlCenter.ShowMessage item and desc is null");
  if (!msg.IsValid()) return;
  Debugger::Log("ControlCenter.ShowMessage - " + msg.idx.value_or(std::string()));
  std::string body = Unescaped(msg.desc);
  if (!Empty(msg.item)) {
    std::string failure;
    std::optional<int> amount = ReadAmount(msg.amount, failure);
    if (!amount) {
      Debugger::LogError("ControlCenter.ShowMessage " + failure);
      return;
    }
    Debugger::Assert(*amount > 0, "ControlCenter.ShowMessage amount is Zero");
    std::string name = "coin";
    if (*msg.item != kCoinId) {
      std::optional<GiftWallet::Item> item = FindItem(*msg.item);
      if (!item) {
        Debugger::Assert(false, "ControlCenter.Showmessage inventory item not found " + *msg.item);
        return;
      }
      name = item->name.empty() ? item->id : item->name;
    }
    body += (Empty(msg.desc) ? "" : "\n") + name + " x " + std::to_string(*amount);
  }
  NativeInterface::ShowAlert(Unescaped(msg.title), body, "OK", [msg](bool pressed) {
    // The alert answers on whatever thread the device uses; the grant belongs to the main thread.
    if (pressed) TaskManager::ExecuteOnMainThread([msg] { UseMessage(msg); });
  });
}

void ControlCenter::UseMessage(const Msg& msg) {
  std::string idx = msg.idx.value_or(std::string());
  Debugger::Log("ControlCenter.UseMessage - " + idx);
  Debugger::Assert(msg.IsValid(), "ControlCenter.UseMessage item or desc is null");
  if (!msg.IsValid() || !MayMark(msg)) return;
  if (!Empty(msg.item)) {
    std::string failure;
    std::optional<int> amount = ReadAmount(msg.amount, failure);
    if (!amount) {
      Debugger::LogError("ControlCenter.UseMessage " + failure);
    } else {
      Debugger::Assert(*amount > 0, "ControlCenter.UseMessage amount is Zero");
      if (*amount == 0) return;
      std::optional<GiftWallet::Item> item = FindItem(*msg.item);
      if (!item) {
        Debugger::Assert(false, "ControlCenter.Showmessage inventory item not found " + *msg.item);
        return;
      }
      try {
        if (!HandlePackageItem(*item, *amount, msg)) Gain(*msg.item, *amount, "ControlCenter_" + idx);
        if (GiftWallet::Current().save) GiftWallet::Current().save();
      } catch (const std::exception& e) {
        Debugger::LogError(std::string("ControlCenter.UseMessage ") + e.what());
      }
    }
  }
  rt::Prefs::Get().SetInt(idx, kUsedMark);
  rt::Prefs::Commit();
  if (msg.needAck == "1") {
    Debugger::Log("ControlCenter.UseMessage acknowledgement due - " + WebParams::Join(AckParams(msg)));
  }
}

bool ControlCenter::HandlePackageItem(const GiftWallet::Item& item, int count, const Msg& msg) {
  Debugger::Assert(count > 0, "ControlCenter.HandlePackageItem count is zero or minus");
  if (count <= 0 || !std::string_view(item.id).ends_with(kPackageSuffix)) return false;
  std::string shopId = item.id.substr(0, item.id.size() - kPackageSuffix.size());
  Debugger::Log("shopItem: " + shopId);
  const GiftWallet& wallet = GiftWallet::Current();
  std::optional<std::vector<GiftWallet::Reward>> rewards =
      wallet.findShopItem ? wallet.findShopItem(shopId) : std::nullopt;
  if (!rewards) return false;
  for (const GiftWallet::Reward& reward : *rewards)
    Gain(reward.itemId, std::int64_t{count} * reward.count,
         "ControlCenter_" + msg.idx.value_or(std::string()));
  return true;
}

std::vector<std::pair<std::string, std::string>> ControlCenter::AckParams(const Msg& msg) {
  return {{"protocolVer", std::string(protocolVersion)},
          {"aid", Profile::ADID()},
          {"idx", msg.idx.value_or(std::string())}};
}

}  // namespace Kestrune
