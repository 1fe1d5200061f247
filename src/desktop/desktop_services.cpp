/*
 * Serves the platform's dependency check, push, remote configuration and consent calls from
 * profile files and memory. Push messages go from the inbox file through Poll to the handlers,
 * driven by a Late phase hook. Configuration takes two steps: Fetch stages a table and Activate
 * puts it in force, so GetValue does not change in between. Answers to callers are queued for a
 * later frame with the outcome already decided.
 */
#include "desktop/desktop_services.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/task_manager.h"
#include "platform/guid.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/services/clock.h"

namespace fs = std::filesystem;

namespace {

// A JSON object whose values are all texts, or none.
std::optional<std::map<std::string, std::string>> TextTable(const nlohmann::json& doc) {
  // Text that failed to parse arrives as a discarded value, which is no object, so it ends here
  // too. An empty object passes and gives an empty table.
  if (!doc.is_object()) return std::nullopt;
  std::map<std::string, std::string> out;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // One value of another kind rejects the whole table: {"a":"1","b":2} gives none, not a table
    // with "a" alone.
    if (!it.value().is_string()) return std::nullopt;
    out[it.key()] = it.value().get<std::string>();
  }
  return out;
}

const char* TrueFalse(bool b) { return b ? "true" : "false"; }

}  // namespace

void DesktopServiceCheck::CheckAndFixDependencies(std::function<void(Status)> answer) {
  // The outcome is fixed when the question is asked; a MakeFail during the wait does not change
  // it.
  Status status = fail_ ? Status::Unavailable : Status::Available;
  TaskManager::DoNextFrame([answer = std::move(answer), status] { answer(status); }, kAnswerFrames);
}

DesktopPush::DesktopPush(fs::path profileDir) : inbox_(std::move(profileDir) / kInboxFile) {
  frameHook_ = rt::Engine::AddPhaseHook(rt::Phase::Late, [this] {
    double now = rt::Clocks::RealTime();
    // Polls are spaced from the last one: after a poll at 10.0 a frame at 10.5 is skipped and one
    // at 11.0 polls.
    if (now - lastPoll_ < kPollSeconds) return;
    lastPoll_ = now;
    Poll();
  });
}

DesktopPush::~DesktopPush() { rt::Engine::RemovePhaseHook(frameHook_); }

int DesktopPush::AddMessageHandler(MessageHandler handler) {
  // Ids come from one counter shared with the token handlers and only grow, so the map's order is
  // the order in which handlers were added.
  messageHandlers_[nextId_] = std::move(handler);
  return nextId_++;
}

void DesktopPush::RemoveMessageHandler(int id) { messageHandlers_.erase(id); }

int DesktopPush::AddTokenReceived(TokenHandler handler) {
  int id = nextId_++;
  tokenHandlers_[id] = handler;
  if (fail_) return id;
  // Later handlers get the token made for the first one.
  if (token_.empty()) token_ = "desktop-" + Kestrune::NewGuid();
  TaskManager::DoNextFrame(
      [handler, token = token_] {
        if (handler) handler(token);
      },
      kTokenFrames);
  return id;
}

void DesktopPush::Poll() {
  // The file is left alone while failing, so its messages wait for a poll after the failure is
  // lifted.
  if (fail_) return;
  std::error_code ec;
  if (!fs::is_regular_file(inbox_, ec)) return;
  if (fs::file_size(inbox_, ec) > kMaxInboxBytes) {
    fs::path aside = inbox_;
    aside += ".too-big";
    // Moved out of the way so that later polls do not meet the same file again.
    fs::rename(inbox_, aside, ec);
    rt::log::Warning("DesktopPush : the inbox is over {} bytes; set aside unread as {}", kMaxInboxBytes,
                     aside.string());
    return;
  }
  std::vector<std::string> lines;
  {
    std::ifstream in(inbox_);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(std::move(line));
  }
  // The file is emptied before delivery, so a handler that calls Poll itself does not receive the
  // same lines twice.
  std::ofstream(inbox_, std::ios::trunc).close();
  for (const std::string& line : lines) {
    if (line.size() > kMaxLineBytes) {
      rt::log::Warning("DesktopPush : a message of {} bytes is over the limit; dropped", line.size());
      continue;
    }
    // The last argument turns parse exceptions off, so a damaged line costs only itself and the
    // loop goes on.
    auto data = TextTable(nlohmann::json::parse(line, nullptr, false));
    if (!data) {
      rt::log::Warning("DesktopPush : a message that is no object of texts is dropped : {}", line);
      continue;
    }
    Message message{.data = std::move(*data), .notificationTitle = {}, .notificationBody = {}};
    auto handlers = messageHandlers_;  // a handler may add or remove handlers
    for (auto& [id, handler] : handlers)
      if (handler) handler(message);
  }
}

DesktopRemoteConfig::DesktopRemoteConfig(fs::path profileDir) : file_(std::move(profileDir) / kFileName) {}

void DesktopRemoteConfig::Fetch(double cacheExpirySeconds, std::function<void(bool ok)> done) {
  double now = rt::Clocks::RealTime();
  // A fetch still fresh is answered true without reading the file. An expiry of 0 always reads, as
  // no age is below 0.
  if (!fail_ && fetchedAt_ && now - *fetchedAt_ < cacheExpirySeconds) {
    TaskManager::DoNextFrame([done] { done(true); }, 1);
    return;
  }
  bool ok = !fail_;
  if (ok) {
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) {
      // Staging an empty table, rather than none, lets Activate clear the values in force.
      fetched_ = std::map<std::string, std::string>{};
    } else if (fs::file_size(file_, ec) > kMaxFileBytes) {
      rt::log::Warning("DesktopRemoteConfig : {} is over {} bytes; the fetch failed", file_.string(),
                       kMaxFileBytes);
      ok = false;
    } else {
      std::ifstream in(file_);
      std::stringstream text;
      text << in.rdbuf();
      auto values = TextTable(nlohmann::json::parse(text.str(), nullptr, false));
      if (values) {
        fetched_ = std::move(*values);
      } else {
        rt::log::Warning("DesktopRemoteConfig : {} is no JSON object of texts; the fetch failed",
                         file_.string());
        ok = false;
      }
    }
    // Only a success restarts the expiry time, so after a failed read the file is not taken as
    // fresh on that account. A table staged earlier also survives the failure.
    if (ok) fetchedAt_ = now;
  }
  TaskManager::DoNextFrame([done, ok] { done(ok); }, 1);
}

bool DesktopRemoteConfig::Activate() {
  if (!fetched_) return false;
  // Compared before the move empties the staged table. A second Activate without a new Fetch finds
  // nothing staged and returns false.
  bool changed = *fetched_ != active_;
  active_ = std::move(*fetched_);
  fetched_.reset();
  return changed;
}

std::optional<std::string> DesktopRemoteConfig::GetValue(std::string_view key) const {
  // A fetched value wins even when it is an empty text; the default serves only keys that are
  // absent from the active table.
  if (auto it = active_.find(std::string(key)); it != active_.end()) return it->second;
  if (auto it = defaults_.find(std::string(key)); it != defaults_.end()) return it->second;
  return std::nullopt;
}

void DesktopPartnerConsent::Note(std::string line) {
  rt::log::Info("ad partner consent: {}", line);
  calls_.push_back(std::move(line));
}

void DesktopPartnerConsent::SetHasUserConsent(bool c) {
  Note(fmt::format("1 hasUserConsent {}", TrueFalse(c)));
}
void DesktopPartnerConsent::SetRestrictDataCollection(bool r) {
  Note(fmt::format("2 restrictDataCollection {}", TrueFalse(r)));
}
void DesktopPartnerConsent::SetConsentObject(const std::map<std::string, std::string>& consent) {
  std::string pairs;
  // The map is sorted by key, so the line does not depend on insertion order: b=2 and a=1 give "3
  // consent a=1,b=2".
  for (auto& [k, v] : consent) pairs += (pairs.empty() ? "" : ",") + k + "=" + v;
  Note("3 consent " + pairs);
}
void DesktopPartnerConsent::SetConsent(bool c) { Note(fmt::format("4 consent {}", TrueFalse(c))); }
void DesktopPartnerConsent::SetConsentMetadata(bool c) {
  Note(fmt::format("5 consentMetadata {}", TrueFalse(c)));
}
void DesktopPartnerConsent::SetConsentStatus(int status, std::string_view version) {
  Note(fmt::format("6 consentStatus {} {}", status, version));
}
