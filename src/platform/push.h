#pragma once
/// `KXCommon::Push`: the game's side of push messages: the player's push switch ("push_noti"), the
/// token and data messages of the push service (through an exchangeable implementation), gift
/// records made from data messages, and the handlers that screens register for them.
///
/// A data message becomes a gift (`Msg`) when it has "title", "desc", "item" and "amount", the item
/// is one the wallet knows, and the amount is a positive 32-bit number; anything else is reported by
/// an assertion and never delivered. Messages and tokens arrive on the service's thread; they are
/// handed to the main thread (the next drain of `TaskManager`) and handled and delivered there.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/push_service.h"

namespace KXCommon {

/// How the front end reaches the push service.
class PushServiceImpl {
 public:
  using MessageHandler = Kestrune::PushService::MessageHandler;
  using TokenHandler = Kestrune::PushService::TokenHandler;

  virtual ~PushServiceImpl() = default;
  virtual void Subscribe(std::string_view topic) {}
  virtual void UnSubscribe(std::string_view topic) {}
  virtual void RemoveMessageHandler(int id) {}
  virtual int AddTokenReceivedEvent(TokenHandler handler) { return 0; }
  virtual int AddMessageHandler(MessageHandler handler) { return 0; }
  virtual void DoAction() {}

  /// The implementation of the device: the installed push service.
  static std::unique_ptr<PushServiceImpl> Create();
};

/// Forwards to the installed push service (`Kestrune::PushService`); with none, nothing arrives.
class PushServiceRuntimeImpl : public PushServiceImpl {
 public:
  void Subscribe(std::string_view topic) override;
  void UnSubscribe(std::string_view topic) override;
  void RemoveMessageHandler(int id) override;
  int AddTokenReceivedEvent(TokenHandler handler) override;
  int AddMessageHandler(MessageHandler handler) override;
};

/// Stands alone, without any service: it keeps topics and handlers, raises no token, and
/// `DoAction` delivers an empty message to the message handlers.
class PushServiceDummyImpl : public PushServiceImpl {
 public:
  void Subscribe(std::string_view topic) override { topics[std::string(topic)] = true; }
  void UnSubscribe(std::string_view topic) override { topics[std::string(topic)] = false; }
  void RemoveMessageHandler(int id) override { messageHandler.erase(id); }
  int AddTokenReceivedEvent(TokenHandler handler) override;
  int AddMessageHandler(MessageHandler handler) override;
  void DoAction() override;

  std::map<std::string, bool> topics;
  std::map<int, MessageHandler> messageHandler;
  std::map<int, TokenHandler> tokenHandler;

 private:
  int nextId_ = 1;
};

class Push {
 public:
  static constexpr std::string_view kSwitchKey = "push_noti";

  /// One gift message.
  struct Msg {
    bool isWrong = true;
    std::string title, desc, item;
    int amount = 0;
    bool IsWrong() const { return isWrong; }
    /// Builds and checks a message from its data.
    static Msg From(const std::map<std::string, std::string>& data);
  };
  using Handler = std::function<void(const Msg&)>;

  static bool Enable();
  /// Stores 1 or 0 under "push_noti" and sets the analytics user property "noti".
  static void SetEnable(bool enable);
  /// "1" when the switch is on, "0" when off.
  static std::string GetNotificationValue();
  /// Adds a handler of gifts; answers its id.
  static int AddMessageHandler(Handler handler);
  static void RemoveMessageHandler(int id);
  /// Builds a gift from the data and delivers it; a wrong one is an assertion and goes nowhere.
  static void ProcessMessageData(const std::map<std::string, std::string>& data);
  /// Credits the gift's item to the wallet and saves the wallet.
  static void ProcessGainItem(const Msg& msg);
  static void OnPushMessageReceived(const Kestrune::PushService::Message& message);
  static void OnPushTokenReceived(const std::string& token);

  /// The implementation in use; made at the first use of the front end.
  static PushServiceImpl& Impl();
  /// Uses `impl` from now on, with the front end's handlers added to it (tests).
  static void UseImpl(std::unique_ptr<PushServiceImpl> impl);
  static void Reset();
};

}  // namespace KXCommon
