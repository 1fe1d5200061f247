// Cross-promotion reports and invitation data, which nothing in the game calls.
#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/analytics/attribution_manager.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/url_escape.h"
#include "runtime/assets/resources.h"
#include "runtime/core/log.h"
#include "runtime/services/http_task.h"
#include "runtime/services/reachability.h"

namespace {

using Kestrune::Platform;

// BuildReport fills in "pid", "at_cost_model" and "at_cost_currency" itself, so a caller has to
// supply the other five.
constexpr std::array<std::string_view, 8> kKeys = {
    "appid", "at_siteid", "at_ad", "pid", "at_cost_model", "at_cost_currency", "at_cost_value", "c"};
constexpr std::string_view kInviteResource = "invite";

struct Endpoints {
  std::string click, impression;
};

Endpoints& E() {
  static Endpoints e;
  return e;
}

// Replaces the value in place, keeping the key's position, or appends the pair when the key is
// absent. Only the first match is changed.
void Put(AttributionCustomSender::Params& ps, std::string_view key, std::string_view value) {
  for (auto& [k, v] : ps)
    if (k == key) {
      v = value;
      return;
    }
  ps.emplace_back(key, value);
}

// The pointer leads into `ps` and holds only until that list is changed or destroyed. A key with
// an empty value counts as present.
const std::string* Find(const AttributionCustomSender::Params& ps, std::string_view key) {
  for (const auto& [k, v] : ps)
    if (k == key) return &v;
  return nullptr;
}

// Takes the URL by value because the task outlives the call that starts it. Reachability and
// consent are tested when the task runs, and a report refused by either is lost, not retried.
rt::Task CoSend(std::string url) {
  if (!rt::Reachability::IsReachable()) co_return;
  if (Platform::IsEU() && !Platform::IsTOSAgreed()) {
    rt::log::Info("ZEPTALight.SendLog GDPR not agreed");
    co_return;
  }
  rt::HttpReply reply = co_await rt::Fetch(rt::HttpRequest::Get(std::move(url)));
  rt::log::Info("AttributionCustomSender.SendLog result : {}", reply.errorText);
}

// The report is built and logged before the endpoint is looked at, so bad parameters show up in
// the log even when no endpoint is set.
void Send(const std::string& endpoint, AttributionCustomSender::Params ps, bool impression) {
  std::optional<std::string> report = AttributionCustomSender::BuildReport(std::move(ps), impression);
  if (!report) {
    rt::log::Info("{}", impression ? "AttributionCustomSender.SendCPImpressionEvent::paramters are invalid!!!"
                                   : "AttributionCustomSender.SendCPClickEvent::parameters are invalid!!!");
    return;
  }
  rt::log::Info("AttributionCustomSender report : {}", *report);
  if (endpoint.empty()) return;  // no endpoint is set: nothing leaves the machine
  // These are static calls with no component to run a task on, so the shared runner has to exist
  // first. No separator is put between endpoint and report, so the endpoint must end where the app
  // id is to follow.
  TaskManager::EnsureRunner();
  TaskManager::StartCoroutine(CoSend(endpoint + *report));
}

}  // namespace

void AttributionCustomSender::SetEndpoints(std::string clickURL, std::string impressionURL) {
  E() = {std::move(clickURL), std::move(impressionURL)};
}

void AttributionCustomSender::ResetStatics() { E() = {}; }

// Checks presence only, in the order of `kKeys`, and stops at the first gap.
bool AttributionCustomSender::ValidateParameters(const Params& ps) {
  for (std::string_view key : kKeys) {
    if (!Find(ps, key)) {
      rt::log::Info("AttributionCustomSender.ValidateParameters::paramters are invalid!!! ({})", key);
      return false;
    }
  }
  return true;
}

// The three fixed values are put in first and override what the caller passed. For a click with
// appid "demo", at_siteid "s", at_ad "a", at_cost_value "1" and c "x", the result is
// "demo?&at_siteid=s&at_ad=a&at_cost_value=1&c=x&pid=kestrune&at_cost_model=CPI&at_cost_currency=USD".
std::optional<std::string> AttributionCustomSender::BuildReport(Params ps, bool impression) {
  Put(ps, "pid", pubid);
  Put(ps, "at_cost_model", cost_model);
  Put(ps, "at_cost_currency", cost_currency);
  // This test is what allows the unchecked dereference of Find below.
  if (!ValidateParameters(ps)) return std::nullopt;
  const std::string appid = *Find(ps, "appid");
  bool digit = appid.find_first_of("0123456789") != std::string::npos;
  std::string report = (digit ? "id" + appid : appid) + "?";
  if (impression) {
    std::string adid = Kestrune::NativeInterface::AdvertiserIdentifier();
    report += (digit ? "&advertising_id=" : "&idfa=") + Kestrune::EscapeURL(adid);
  }
  // The app id is already in the path, so it is left out of the query. Values are escaped but keys
  // are not, so keys must be fit for a URL as they stand.
  for (const auto& [key, value] : ps)
    if (key != "appid") report += "&" + key + "=" + Kestrune::EscapeURL(value);
  return report;
}

void AttributionCustomSender::SendCPImpressionEvent(Params ps) { Send(E().impression, std::move(ps), true); }

void AttributionCustomSender::SendCPClickEvent(Params ps) { Send(E().click, std::move(ps), false); }

// Looks for text without parsing it, so LoadFromFile can still fail after a true answer.
bool AttributionInviteInfo::HaveMetaFile() {
  std::optional<std::string> text = rt::Resources::ReadText(kInviteResource);
  return text && !text->empty();
}

// An empty resource passes the test here and fails in LoadFromText, as empty text is not valid
// JSON.
bool AttributionInviteInfo::LoadFromFile() {
  std::optional<std::string> text = rt::Resources::ReadText(kInviteResource);
  if (!text) {
    Kestrune::Diagnostics::Debugger::LogError("AttributionInviteInfo.LoadFromFile - no resource \"invite\"");
    return false;
  }
  return LoadFromText(*text);
}

bool AttributionInviteInfo::LoadFromText(std::string_view json) {
  try {
    nlohmann::json j = nlohmann::json::parse(json);
    // Fields are gathered in a temporary and moved over at the end, so a failure halfway leaves
    // this object as it was.
    AttributionInviteInfo read;
    // All six must be present as JSON strings: "amount": 5 throws, "amount": "5" is read. Other
    // keys are ignored.
    for (auto [field, name] : {std::pair{&read.key, "key"}, std::pair{&read.name, "name"},
                               std::pair{&read.title, "title"}, std::pair{&read.amount, "amount"},
                               std::pair{&read.content, "content"}, std::pair{&read.linkid, "linkid"}})
      *field = j.at(name).get<std::string>();
    *this = std::move(read);
    return true;
  } catch (const std::exception& e) {
    Kestrune::Diagnostics::Debugger::LogError(std::string("AttributionInviteInfo.LoadFromText - ") +
                                              e.what());
    return false;
  }
}
