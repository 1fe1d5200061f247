#pragma once
/// `Kestrune::ControlCenter`: the client of our control-centre server.
///
/// At start-up and at every resume without a pending recover point the client asks the server for
/// the player's profile: one GET of "/api/v1/profile?data=" + the enciphered request parameter, to
/// the address of the settings (`ServiceSettings::controlCentre`; with none, nothing is sent). The
/// enciphered reply carries the player's user level and a list of messages, notices and gifts. Each
/// message not used yet is shown as an alert with one "OK"; "OK" grants its item through the wallet
/// (`GiftWallet`) and marks the message used in the preference store (integer 1 under its `idx`), so
/// that it never comes back, also after a restart. Push messages carry the same fields and go the
/// same way, without the used-mark check.
///
/// A reply that is empty, cut off, oversized, of the wrong shape or wrongly enciphered is logged and
/// dropped, and nothing changes. A message is never allowed to touch a key that is not its own: one
/// whose `idx` is missing, empty, one of the game's own keys, or an existing key that holds anything
/// but a used-mark is dropped with an assertion. Grants are kept within what the wallet can count.
/// Everything here runs on the main thread; push messages and alert answers are handed to it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gift_wallet.h"
#include "platform/push_service.h"

namespace Kestrune {

class ControlCenter {
 public:
  static constexpr std::string_view protocolVersion = "2.1";
  static constexpr std::string_view kProfilePath = "/api/v1/profile?data=";
  /// The longest reply taken; a longer one is dropped unread.
  static constexpr std::size_t kMaxReplyBytes = 256 * 1024;

  /// One notice or gift; every field may be missing.
  struct Msg {
    std::optional<std::string> idx, title, desc, item, amount, needAck, url;
    /// It has a non-empty `item` or a non-empty `desc`.
    bool IsValid() const;
  };

  /// The reply.
  struct Data {
    std::string protocolVer;
    int userLv = 0;
    std::vector<Msg> message;
  };

  /// A push message as the push service delivers it: a data table, or a notification part.
  using PushMessage = PushService::Message;

  /// When set, messages go here instead of the alert. Nothing in the game sets it.
  static inline std::function<void(const Msg&)> OnMessageArrived;

  /// Starts a fetch when one is allowed: not without a network, not while one is under way (a log
  /// line), not for a player in the EU (the user level becomes the default and nothing is sent), and
  /// not without a server address.
  static void GetControlCenterInfo();
  /// True from the start of a fetch until its reply has been handled.
  static bool IsDataDownLoading();
  /// The last reply handled this run.
  static const std::optional<Data>& LastData();

  /// Reads a reply; none (with an error line) for JSON that is not a profile record. The messages
  /// that must not be shown are already removed.
  static std::optional<Data> ParseControlCenterInfo(std::string_view json);
  /// Removes from `data.message` the invalid messages, those with an `idx` that may not be used as a
  /// mark, and those already used.
  static void ValidateMessage(Data& data);
  /// Hands a message to `OnMessageArrived` or to `ShowAlert`.
  static void InvokeMessageCallback(const Msg& msg);
  /// Shows the alert; its "OK" leads to `UseMessage`. An amount that is no number, or an item the
  /// catalogue lacks, shows nothing.
  static void ShowAlert(const Msg& msg);
  /// Grants and marks the message. An amount of 0, or an item the catalogue lacks, leaves it unmarked;
  /// a failed grant still marks it.
  static void UseMessage(const Msg& msg);
  /// Grants a "_pkg" package: each reward of the shop item named before "_pkg", times `count`. False
  /// when the item is no package, `count` is not positive or the shop item is missing.
  static bool HandlePackageItem(const GiftWallet::Item& item, int count, const Msg& msg);
  /// `amount` as a whole number: blanks around it and a sign allowed, missing reads as 0; none (with
  /// the reason in `failure`) when it is no 32-bit number.
  static std::optional<int> ReadAmount(const std::optional<std::string>& amount, std::string& failure);
  /// The push service's message handler; safe from any thread (the work moves to the main thread).
  static void OnPushMessageReceived(PushMessage message);
  /// Builds the plain request parameter, ten pairs joined by "&", before enciphering.
  static std::string InitPlainParam();
  /// The enciphered, escaped request parameter.
  static std::string InitParam();
  /// The pairs of the acknowledgement that a message with `needAck` "1" asks for; nothing sends them.
  static std::vector<std::pair<std::string, std::string>> AckParams(const Msg& msg);
  /// True when `key` is one of the game's own preference keys, which no message may mark.
  static bool IsReservedKey(std::string_view key);

  /// Forgets the run's state: the parameter, the last reply, the fetch under way (tests).
  static void Reset();

 private:
  /// True when the message's `idx` may carry its used-mark; otherwise an assertion says why.
  static bool MayMark(const Msg& msg);
  /// Once the services' check has answered, subscribes to the push service's messages.
  static void StartPushRegistration();
};

}  // namespace Kestrune
