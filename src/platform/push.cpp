/*
 * Receives push messages and device tokens, moves them to the main thread and passes well-formed
 * gift messages to registered handlers. S() builds the shared state at first use: it creates an
 * implementation, connects it to the static Push methods and loads the on/off switch. A message
 * travels from OnPushMessageReceived through TaskManager to ProcessMessageData, which checks it
 * with Msg::From and then calls the handlers. That dispatch credits nothing itself;
 * ProcessGainItem is the separate step that adds an item to the wallet and saves it.
 */
#include "platform/push.h"

#include <charconv>
#include <mutex>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/gift_wallet.h"
#include "platform/platform.h"
#include "runtime/core/log.h"
#include "runtime/store/prefs.h"

namespace KXCommon {
namespace {

using Kestrune::Diagnostics::Debugger;

struct State {
  std::unique_ptr<PushServiceImpl> impl;
  bool enable = false;
  // Guards the handler map and the id counter.
  std::recursive_mutex handlersMutex;  // handlers are called on the service's thread
  std::map<int, Push::Handler> handlers;
  int nextId = 1;
};

State& Raw() {
  static State s;
  return s;
}

void Attach(PushServiceImpl& impl) {
  impl.AddTokenReceivedEvent([](const std::string& token) { Push::OnPushTokenReceived(token); });
  impl.AddMessageHandler([](const Kestrune::PushService::Message& m) { Push::OnPushMessageReceived(m); });
}

State& S() {
  State& s = Raw();
  // A missing implementation is the sign that the state is not set up, so the switch is read from
  // the store together with creating one.
  if (!s.impl) {
    s.impl = PushServiceImpl::Create();
    Attach(*s.impl);
    s.enable = rt::Prefs::Get().GetInt(Push::kSwitchKey, 0) == 1;
  }
  return s;
}

}  // namespace

std::unique_ptr<PushServiceImpl> PushServiceImpl::Create() {
  return std::make_unique<PushServiceRuntimeImpl>();
}

// The service is looked up at each call and not kept, so these forwards follow whichever one is
// current and do nothing when there is none.
void PushServiceRuntimeImpl::Subscribe(std::string_view topic) {
  if (auto* s = Kestrune::PushService::Current()) s->Subscribe(topic);
}
void PushServiceRuntimeImpl::UnSubscribe(std::string_view topic) {
  if (auto* s = Kestrune::PushService::Current()) s->Unsubscribe(topic);
}
void PushServiceRuntimeImpl::RemoveMessageHandler(int id) {
  if (auto* s = Kestrune::PushService::Current()) s->RemoveMessageHandler(id);
}
int PushServiceRuntimeImpl::AddTokenReceivedEvent(TokenHandler handler) {
  auto* s = Kestrune::PushService::Current();
  // An id of 0 means that there was no service and nothing was registered.
  return s ? s->AddTokenReceived(std::move(handler)) : 0;
}
int PushServiceRuntimeImpl::AddMessageHandler(MessageHandler handler) {
  auto* s = Kestrune::PushService::Current();
  return s ? s->AddMessageHandler(std::move(handler)) : 0;
}

int PushServiceDummyImpl::AddTokenReceivedEvent(TokenHandler handler) {
  // Token and message handlers draw from the same counter, so an id is never used in both maps.
  tokenHandler[nextId_] = std::move(handler);
  return nextId_++;
}
int PushServiceDummyImpl::AddMessageHandler(MessageHandler handler) {
  messageHandler[nextId_] = std::move(handler);
  return nextId_++;
}
void PushServiceDummyImpl::DoAction() {
  if (messageHandler.empty()) return;
  // Works on a copy, so a handler may add or remove handlers without upsetting the loop.
  auto handlers = messageHandler;
  for (auto& [id, h] : handlers)
    if (h) h(Kestrune::PushService::Message{});
  rt::log::Info("call event handler");
}

Push::Msg Push::Msg::From(const std::map<std::string, std::string>& data) {
  Msg m;
  auto field = [&data](const char* key) -> const std::string* {
    auto it = data.find(key);
    return it == data.end() ? nullptr : &it->second;
  };
  const std::string *title = field("title"), *desc = field("desc"), *item = field("item"),
                    *amount = field("amount");
  // Texts that are present are kept even if the message is rejected later; the message counts as
  // good only when every check below has passed.
  if (title) m.title = *title;
  if (desc) m.desc = *desc;
  if (item) m.item = *item;
  if (!title || !desc || !item || !amount) return m;
  const Kestrune::GiftWallet& wallet = Kestrune::GiftWallet::Current();
  // Without a findItem hook no key can be confirmed, so every item is treated as wrong.
  if (!wallet.findItem || !wallet.findItem(m.item)) {
    Debugger::Assert(false, "KXCommon.Push _ itemKey is wrong");
    return m;
  }
  int value = 0;
  const char* end = amount->data() + amount->size();
  // The whole text must be a number: "12" passes, while "12x" stops before the end and "+5" or an
  // empty text does not parse, all reported as wrong format. "99999999999" is reported as
  // overflow, and "-3" parses but fails the test for a positive amount.
  auto [ptr, ec] = std::from_chars(amount->data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    Debugger::Assert(false, "KXCommon.Push _ amount value _ overflow");
    return m;
  }
  if (ec != std::errc() || ptr != end) {
    Debugger::Assert(false, "KXCommon.Push _ amount value _ wrong format");
    return m;
  }
  if (value <= 0) {
    Debugger::Assert(false, "KXCommon.Push _ item amount <= 0");
    return m;
  }
  m.amount = value;
  m.isWrong = false;
  return m;
}

bool Push::Enable() { return S().enable; }

void Push::SetEnable(bool enable) {
  // Changed before the analytics call, because GetNotificationValue reads the switch back from the
  // state.
  S().enable = enable;
  rt::Prefs::Get().SetInt(kSwitchKey, enable ? 1 : 0);
  // A user property is a record of the player: the consent gate holds for it as for events.
  bool mayRecord = !Kestrune::Platform::IsEU() || Kestrune::Platform::IsTOSAgreed();
  // The service check runs only once consent is settled, since the left operand is tested first.
  if (mayRecord && Kestrune::Platform::CheckAndFixedServices())
    if (auto* analytics = Kestrune::AnalyticsService::Current())
      analytics->SetUserProperty("noti", GetNotificationValue());
}

std::string Push::GetNotificationValue() { return Enable() ? "1" : "0"; }

int Push::AddMessageHandler(Handler handler) {
  State& s = S();
  std::lock_guard lock(s.handlersMutex);
  s.handlers[s.nextId] = std::move(handler);
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer handler.
  return s.nextId++;
}

void Push::RemoveMessageHandler(int id) {
  State& s = S();
  std::lock_guard lock(s.handlersMutex);
  s.handlers.erase(id);
}

void Push::ProcessMessageData(const std::map<std::string, std::string>& data) {
  Msg msg = Msg::From(data);
  if (msg.IsWrong()) {
    Debugger::Assert(false, "---- KXCommon.Push _  Message is wrong format");
    return;
  }
  State& s = S();
  std::map<int, Handler> handlers;
  {
    std::lock_guard lock(s.handlersMutex);
    // Copied under the lock and called without it, so a slow handler does not block other threads.
    // A handler removed while the loop runs is still called from the copy.
    handlers = s.handlers;
  }
  for (auto& [id, h] : handlers)
    if (h) h(msg);
}

void Push::ProcessGainItem(const Msg& msg) {
  const Kestrune::GiftWallet& wallet = Kestrune::GiftWallet::Current();
  if (msg.IsWrong() || !wallet.gain) return;
  wallet.gain(msg.item, msg.amount, {});
  // Saving follows the gain, so the stored wallet includes the new item.
  if (wallet.save) wallet.save();
}

// Both come on the service's thread; the catalogue, the analytics and the store are the main
// thread's, so the work is handed over first.
void Push::OnPushMessageReceived(const Kestrune::PushService::Message& message) {
  if (!message.data) return;
  // The data is copied into the task, because the message is only a reference and may be gone when
  // the main thread gets to it.
  TaskManager::ExecuteOnMainThread([data = *message.data] { ProcessMessageData(data); });
}

void Push::OnPushTokenReceived(const std::string& token) {
  TaskManager::ExecuteOnMainThread([token] {
    Debugger::Log("devicetoken : " + token);
    ZEPTAHelper::logEvent("devicetoken", {token});
  });
}

// The state keeps ownership; the reference ends with the next UseImpl or Reset.
PushServiceImpl& Push::Impl() { return *S().impl; }

void Push::UseImpl(std::unique_ptr<PushServiceImpl> impl) {
  // S() loads the switch only while no implementation is set, so it has to run before the
  // replacement goes in. The new one must not be null, as it is attached at once.
  State& s = S();
  s.impl = std::move(impl);
  Attach(*s.impl);
}

void Push::Reset() {
  // Uses Raw(), since S() would build an implementation just to drop it. The id counter keeps its
  // value, and the next use sets up a new implementation and reads the switch again.
  State& s = Raw();
  std::lock_guard lock(s.handlersMutex);
  s.impl.reset();
  s.handlers.clear();
  s.enable = false;
}

}  // namespace KXCommon
