#pragma once
/// `Kestrune::PushService`: the outside push-messaging service: topics, data messages and the
/// device's token. The start-up plugs in one implementation (the desktop reads an inbox file in the
/// profile); with none, nothing arrives. Handlers are called on the service's own thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrune {

class PushService {
 public:
  /// One message: its data table (none for a message without data) and its notification part.
  struct Message {
    std::optional<std::map<std::string, std::string>> data;
    std::optional<std::string> notificationTitle;
    std::optional<std::string> notificationBody;
  };
  using MessageHandler = std::function<void(const Message&)>;
  using TokenHandler = std::function<void(const std::string&)>;

  virtual ~PushService() = default;
  virtual void Subscribe(std::string_view topic) = 0;
  virtual void Unsubscribe(std::string_view topic) = 0;
  /// Adds a handler of messages; answers its id for removal.
  virtual int AddMessageHandler(MessageHandler handler) = 0;
  virtual void RemoveMessageHandler(int id) = 0;
  /// Adds a handler of new tokens; answers its id.
  virtual int AddTokenReceived(TokenHandler handler) = 0;

  static PushService* Current();
  static void Install(std::shared_ptr<PushService> service);
};

}  // namespace Kestrune
