#include "platform/control_center.h"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/kestrune_request.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "platform/service_settings.h"
#include "runtime/services/reachability.h"
#include "runtime/store/prefs.h"

namespace Kestrune {
namespace {

using Debugger = Diagnostics::Debugger;
using Json = nlohmann::json;

struct State {
  bool initialised = false;
  std::string requestParam;
  bool isDataDownLoading = false;
  std::optional<ControlCenter::Data> data;
  rt::HttpHandle request;
};

State& S() {
  static State state;
  return state;
}

// A member that is present must have its type; a null counts as missing.
struct Mistyped : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::optional<std::string> TextField(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw Mistyped(std::string("\"") + name + "\" is no text");
  return it->get<std::string>();
}

ControlCenter::Msg ReadMsg(const Json& j) {
  if (!j.is_object()) throw Mistyped("a message is no object");
  ControlCenter::Msg m;
  m.idx = TextField(j, "idx");
  m.title = TextField(j, "title");
  m.desc = TextField(j, "desc");
  m.item = TextField(j, "item");
  m.amount = TextField(j, "amount");
  m.needAck = TextField(j, "needAck");
  m.url = TextField(j, "url");
  return m;
}

ControlCenter::Data ReadData(const Json& j) {
  if (!j.is_object()) throw Mistyped("the reply is no object");
  ControlCenter::Data d;
  d.protocolVer = TextField(j, "protocolVer").value_or(std::string());
  if (auto lv = j.find("userLv"); lv != j.end() && !lv->is_null()) {
    if (!lv->is_number_integer() || *lv < std::numeric_limits<int>::min() ||
        *lv > std::numeric_limits<int>::max())
      throw Mistyped("\"userLv\" is no 32-bit integer");
    d.userLv = lv->get<int>();
  }
  if (auto list = j.find("message"); list != j.end() && !list->is_null()) {
    if (!list->is_array()) throw Mistyped("\"message\" is no list");
    for (const Json& m : *list) d.message.push_back(ReadMsg(m));
  }
  return d;
}

bool Empty(const std::optional<std::string>& s) { return !s || s->empty(); }

}  // namespace

bool ControlCenter::Msg::IsValid() const { return !Empty(item) || !Empty(desc); }

bool ControlCenter::IsDataDownLoading() { return S().isDataDownLoading; }

const std::optional<ControlCenter::Data>& ControlCenter::LastData() { return S().data; }

void ControlCenter::Reset() {
  S().request.Cancel();
  S() = State{};
  OnMessageArrived = nullptr;
}

void ControlCenter::GetControlCenterInfo() {
  State& s = S();
  if (!s.initialised) {
    s.initialised = true;
    s.requestParam = InitParam();
    StartPushRegistration();
  }
  if (!rt::Reachability::IsReachable()) return;
  if (s.isDataDownLoading) {
    Debugger::Log("ControlCenter.GetControlCenterInfo isDataDownLoading");
    return;
  }
  if (Platform::IsEU()) {
    Profile::SetUserLv(Profile::DEFAULT_USER_LV);
    Debugger::Log("ControlCenter.GetControlCenterInfo set default profile for eu");
    return;
  }
  const std::string& address = ServiceSettings::Current().controlCentre;
  if (address.empty()) {
    Debugger::Log("ControlCenter.GetControlCenterInfo no control-centre address is set; nothing is sent");
    return;
  }
  s.isDataDownLoading = true;
  s.request = KestruneRequest::GET(
      address + std::string(kProfilePath) + s.requestParam,
      [](std::string text) {
        if (!text.empty()) {
          std::optional<Data> data = ParseControlCenterInfo(text);
          if (data) {
            S().data = data;
            Profile::SetUserLv(data->userLv);
            for (const Msg& msg : data->message) InvokeMessageCallback(msg);
          }
        }
        S().isDataDownLoading = false;
        S().request = {};
      },
      kMaxReplyBytes);
}

std::optional<ControlCenter::Data> ControlCenter::ParseControlCenterInfo(std::string_view json) {
  Debugger::Assert(!json.empty(), "ControlCenter.ParseControlCenterInfo - json is NullOrEmpty");
  Json parsed = Json::parse(json, nullptr, false);
  if (parsed.is_discarded()) {
    Debugger::LogError("ControlCenter.ParseControlCenterInfo - JsonError - the reply is not JSON");
    return std::nullopt;
  }
  if (parsed.is_null()) {
    Debugger::Assert(false, "ControlCenter.ParseControlCenterInfo json parse fail : " + std::string(json));
    return std::nullopt;
  }
  Data data;
  try {
    data = ReadData(parsed);
  } catch (const std::exception& e) {
    Debugger::LogError(std::string("ControlCenter.ParseControlCenterInfo - JsonError - ") + e.what());
    return std::nullopt;
  }
  ValidateMessage(data);
  return data;
}

void ControlCenter::ValidateMessage(Data& data) {
  std::vector<Msg> kept;
  for (Msg& msg : data.message) {
    if (!msg.IsValid()) {
      Debugger::Assert(false, "ControlCenter.ValidateMessage item or desc is null");
      continue;
    }
    if (!MayMark(msg)) continue;
    if (rt::Prefs::Get().HasKey(*msg.idx)) {
      Debugger::Log("ControlCenter.ValidateMessage already use message - " + *msg.idx);
      continue;
    }
    kept.push_back(std::move(msg));
  }
  data.message = std::move(kept);
}

void ControlCenter::InvokeMessageCallback(const Msg& msg) {
  if (OnMessageArrived) {
    OnMessageArrived(msg);
  } else {
    ShowAlert(msg);
  }
}

void ControlCenter::OnPushMessageReceived(PushMessage message) {
  // The service calls from its own thread; the alert and the wallet belong to the main one.
  TaskManager::ExecuteOnMainThread([message = std::move(message)] {
    Msg msg;
    msg.idx = "pushmessage";
    if (message.data && !message.data->empty()) {
      using Field = std::pair<std::optional<std::string>*, const char*>;
      const std::array<Field, 6> fields = {Field{&msg.idx, "idx"},       Field{&msg.title, "title"},
                                           Field{&msg.desc, "desc"},     Field{&msg.item, "item"},
                                           Field{&msg.amount, "amount"}, Field{&msg.url, "url"}};
      for (const auto& [field, name] : fields) {
        if (auto it = message.data->find(name); it != message.data->end()) *field = it->second;
      }
      if (!msg.title || !msg.desc) return;
    } else if (message.notificationTitle || message.notificationBody) {
      msg.title = message.notificationTitle;
      msg.desc = message.notificationBody;
    } else {
      return;
    }
    if (!MayMark(msg)) return;
    InvokeMessageCallback(msg);
  });
}

}  // namespace Kestrune
