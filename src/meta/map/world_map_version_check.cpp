// The lobby's store version check: read the version that the device's store offers, and offer the
// update once a calendar day while the store's major.minor is newer than the installed one.
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "meta/map/world_map_scene_handler.h"
#include "platform/context.h"
#include "platform/native/native_interface.h"
#include "platform/platform_context.h"
#include "platform/service_settings.h"
#include "runtime/assets/content_names.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/services/http_task.h"
#include "runtime/services/reachability.h"
#include "runtime/store/prefs.h"

using Debugger = Kestrune::Diagnostics::Debugger;
using StoreType = Kestrune::PlatformContext::StoreType;
using rt::formats::DateFormat;

namespace {

// This is English text, so finding it depends on the hl=en in the address that AndroidVersionCheck
// requests.
constexpr const char* kCurrentVersion = "Current Version";
/// How much of the details page after "Current Version" holds the version.
constexpr size_t kVersionWindow = 100;
// Stands for a date that was never saved: the default when the key is missing, tested in
// ShowStoreUpdatePopup.
constexpr const char* kNone = "NONE";

/// The major and minor numbers of a version text; none when it has fewer than two parts or either
/// is no number.
std::optional<std::pair<int, int>> MajorMinor(const std::string& version) {
  // Only the text before the second full stop counts: "2.10.3" gives 2 and 10, "2.10" gives the
  // same, and "2" gives none.
  const size_t dot = version.find('.');
  if (dot == std::string::npos) return std::nullopt;
  const size_t end = version.find('.', dot + 1);
  const std::string majorText = version.substr(0, dot);
  const std::string minorText =
      version.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
  auto number = [](const std::string& text) -> std::optional<int> {
    int value = 0;
    // The whole part must be one number that fits an int. For "12a" the parser stops at the
    // letter, short of the end, so the part is refused instead of being read as 12.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
  };
  std::optional<int> major = number(majorText), minor = number(minorText);
  if (!major || !minor) return std::nullopt;
  return std::pair{*major, *minor};
}

/// Keeps the capital Z, full stops, digits and Hangul syllables of UTF-8 text.
std::string KeepVersionCharacters(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == 'Z' || c == '.' || (c >= '0' && c <= '9')) out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The lead byte tells how many bytes the character takes, so the loop steps over whole
    // characters and never tests a continuation byte as a letter or digit.
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // Hangul syllables take three bytes in UTF-8, so other lengths are dropped unread. The bound
    // keeps a character cut off at the end from being read past the text.
    if (length == 3 && i + 2 < text.size()) {
      // Joins 4, 6 and 6 payload bits: the bytes EA B0 80 give A000 + C00 + 0 = AC00, the first
      // syllable.
      const char32_t cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      constexpr char32_t kFirstSyllable = 0xAC00, kLastSyllable = 0xD7A3;
      if (cp >= kFirstSyllable && cp <= kLastSyllable) out += text.substr(i, 3);
    }
    i += length;
  }
  return out;
}

/// `count` characters of UTF-8 text from `start`; none when fewer are left.
std::optional<std::string> Characters(const std::string& text, size_t start, size_t count) {
  // The start is a byte offset while the count is in characters, so the end is found by stepping
  // from lead byte to lead byte.
  size_t i = start;
  for (size_t n = 0; n < count; ++n) {
    if (i >= text.size()) return std::nullopt;
    const auto c = static_cast<unsigned char>(text[i]);
    i += c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  }
  // A last character that is cut short can carry i past the end, hence the limit.
  return text.substr(start, std::min(i, text.size()) - start);
}

rt::PrefStore& Prefs() { return rt::Prefs::Get(); }

// With the date gone, the next newer version is offered at once, even on a day when the popup was
// already shown.
void ForgetUpdateDate() {
  if (Prefs().HasKey(WorldMapSceneHandler::kShowUpdatePopupTimeKey))
    Prefs().DeleteKey(WorldMapSceneHandler::kShowUpdatePopupTimeKey);
}

}  // namespace

bool WorldMapSceneHandler::IsNewerStoreVersion(const std::string& installed, const std::string& store) {
  std::optional<std::pair<int, int>> mine = MajorMinor(installed), offered = MajorMinor(store);
  // Pairs compare by major, then by minor, as numbers: 1.10 is newer than 1.9, while 1.4.9 is not
  // newer than 1.4.2. An unreadable version on either side gives false.
  return mine && offered && *offered > *mine;
}

std::string WorldMapSceneHandler::VersionFromDetailsPage(const std::string& page) {
  const size_t at = page.find(kCurrentVersion);
  if (at == std::string::npos) return {};
  // The window starts at the marker itself, whose 15 characters leave 85 for what follows. A page
  // that ends sooner gives an empty version.
  std::optional<std::string> window = Characters(page, at, kVersionWindow);
  if (!window) return {};
  // Tags go before the character filter, because digits inside a tag would otherwise survive it
  // and run into the version.
  static const std::regex kTag("<[^>]*>");
  return KeepVersionCharacters(std::regex_replace(*window, kTag, ""));
}

void WorldMapSceneHandler::StartVersionCheck() {
  Kestrune::PlatformContext* platform = Kestrune::Context::KXPlatform.Get();
  if (!platform) return;
  // A check still running is stopped first, so its late reply cannot queue a second popup.
  versionTask_.Stop();
  if (platform->storeType == StoreType::AndroidStore)
    versionTask_ = StartTask(AndroidVersionCheck());
  else if (platform->storeType == StoreType::PhoneStore)
    versionTask_ = StartTask(PhoneStoreVersionCheck());
}

rt::Task WorldMapSceneHandler::AndroidVersionCheck() {
  const std::string store = Kestrune::ServiceSettings::Current().androidStore;
  if (!rt::Reachability::IsReachable() || store.empty()) co_return;
  const std::string url =
      store + "/store/apps/details?id=" + Kestrune::NativeInterface::GetBundleIdentifier() + "&hl=en";
  rt::HttpReply reply = co_await rt::Fetch(rt::HttpRequest::Get(url));
  Debugger::Log("Store URL : " + url);
  if (!reply.Succeeded()) co_return;
  const std::string offered = VersionFromDetailsPage(reply.body);
  const std::string installed = Kestrune::NativeInterface::GetBundleVersion();
  // When either version is unreadable nothing is known, so the saved date stays as it is. Past
  // this line, a false comparison does mean that the store has nothing newer.
  if (!MajorMinor(offered) || !MajorMinor(installed)) co_return;
  if (IsNewerStoreVersion(installed, offered))
    ShowStoreUpdatePopup();
  else
    ForgetUpdateDate();
}

rt::Task WorldMapSceneHandler::PhoneStoreVersionCheck() {
  const std::string store = Kestrune::ServiceSettings::Current().phoneStore;
  if (!rt::Reachability::IsReachable() || store.empty()) co_return;
  const std::string url = store + "/lookup?bundleId=" + Kestrune::NativeInterface::GetBundleIdentifier();
  rt::HttpReply reply = co_await rt::Fetch(rt::HttpRequest::Get(url));
  Debugger::Log("Store URL : " + url);
  if (!reply.Succeeded()) co_return;
  // With exceptions switched off, a malformed body gives a discarded value, which fails the
  // is_object test below.
  nlohmann::json info = nlohmann::json::parse(reply.body, nullptr, false);
  if (!info.is_object() || !info.contains("results") || !info["results"].is_array() ||
      info["results"].empty())
    co_return;
  const nlohmann::json& first = info["results"][0];
  std::string offered;
  if (first.is_object() && first.contains("version") && first["version"].is_string())
    offered = first["version"].get<std::string>();
  const std::string installed = Kestrune::NativeInterface::GetBundleVersion();
  // A missing or identical version clears the date. One that differs only after the minor number,
  // such as 1.4.2 against 1.4.0, reaches the comparison below, which neither shows the popup nor
  // clears the date.
  if (offered.empty() || offered == installed) {
    ForgetUpdateDate();
    co_return;
  }
  if (IsNewerStoreVersion(installed, offered)) ShowStoreUpdatePopup();
}

void WorldMapSceneHandler::ShowStoreUpdatePopup() {
  const std::string stored = Prefs().GetString(kShowUpdatePopupTimeKey, kNone);
  const auto today = rt::Clocks::LocalNow().Wall();
  const std::string todayText = rt::formats::FormatDate(today, DateFormat::SlashedDate);
  std::optional<rt::formats::TimePoint> last = rt::formats::ParseDate(stored, DateFormat::SlashedDate);
  // Formatting today and parsing it back drops the time of day, so both sides are whole days: a
  // date saved yesterday is earlier and shows the popup, one saved today is equal and does not.
  std::optional<rt::formats::TimePoint> midnight = rt::formats::ParseDate(todayText, DateFormat::SlashedDate);
  // A date that cannot be read counts as never.
  if (stored == kNone || !last || (midnight && *last < *midnight)) Scene::QueuePopup(kStoreUpdatePopup);
  // Written whether or not the popup was queued, so a saved date that lies in the future is
  // replaced by today and the popup can return tomorrow.
  Prefs().SetString(kShowUpdatePopupTimeKey, todayText);
  rt::Prefs::Commit();
}
