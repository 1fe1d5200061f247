/*
 * Reads the ad orders and the interstitial zones into a Configuration and answers questions about
 * them. GetConfig takes the orders text, has LoadFromJson build the order list, then calls
 * UpdateZoneList, which fills zoneList from the resource or the preference and starts the remote
 * refresh. Both zone loaders parse through ParseZones and assign zoneList only after a valid,
 * non-empty result, so a failed load leaves it as it was.
 */
#include "platform/ads/configuration.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/native/native_interface.h"
#include "runtime/assets/resources.h"
#include "runtime/store/prefs.h"

namespace Kestrune::Promotion {
namespace {

using Json = nlohmann::json;
using Kestrune::Diagnostics::Debugger;

constexpr std::string_view kVersionKey = "CurrentVersion";
constexpr std::string_view kDefaultVersion = "1.0.0";

// The function-local static is built on first use, so it does not depend on the start-up order of
// other statics. The returned reference is the one shared slot, which OverrideResourceJson writes
// and ResourceJson reads.
std::optional<std::string>& Override() {
  static std::optional<std::string> json;
  return json;
}

/// Line and column (both from 1) of a byte offset, as the error lines give them.
std::pair<int, int> LineAndColumn(std::string_view text, std::size_t byte) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i < std::min(byte, text.size()); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

std::string JsonError(std::string_view origin, std::string_view text, const Json::parse_error& e) {
  // The parser counts its position from 1, while LineAndColumn takes an offset from 0. The guard
  // keeps a position of 0 from wrapping round to a huge unsigned value.
  auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
  return fmt::format("{} : {} on Line:{}  Col:{}", origin, e.what(), line, column);
}

// The match is exact, so "in" gives no value and makes ParseZones reject the list. "NONE" does
// parse, but such a zone is never found by GetZoneByCondition, which asks only for IN or OUT.
std::optional<InterstitialZone::WHEN> ParseWhen(std::string_view text) {
  if (text == "NONE") return InterstitialZone::WHEN::NONE;
  if (text == "IN") return InterstitialZone::WHEN::IN;
  if (text == "OUT") return InterstitialZone::WHEN::OUT;
  return std::nullopt;
}

std::string_view WhenName(InterstitialZone::WHEN when) {
  switch (when) {
    case InterstitialZone::WHEN::IN:
      return "IN";
    case InterstitialZone::WHEN::OUT:
      return "OUT";
    case InterstitialZone::WHEN::NONE:
      break;
  }
  return "NONE";
}

}  // namespace

Order::Order(std::string adNetwork_, std::string_view adType_,
             std::optional<std::vector<std::string>> placementID_, std::string primaryKey_)
    : adNetwork(std::move(adNetwork_)),
      adType(ParseAdType(adType_).value_or(AdType::NONE)),
      primaryKey(std::move(primaryKey_)),
      placementID(std::move(placementID_)) {}

bool Order::IsOff() const {
  std::string lower = primaryKey;
  // Works on a copy so that primaryKey keeps its case. The parameter is unsigned char because
  // std::tolower is undefined for negative char values. "None" becomes "none" and is off; a key
  // with surrounding spaces is not.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.empty() || lower == "none";
}

std::string InterstitialZone::ToString() const {
  return fmt::format("Zone ({}) When ({}) Interval ({})", Name, WhenName(When), Interval);
}

std::optional<std::string> Configuration::ResourceJson() {
  // Any override that is set wins, even an empty text, which then fails to parse instead of
  // falling back to the resource.
  if (Override()) return Override();
  return rt::Resources::ReadText(kOrdersResource);
}

void Configuration::OverrideResourceJson(std::optional<std::string> json) { Override() = std::move(json); }

// Null comes back only when there is no orders text. Damaged JSON still gives a configuration,
// without orders but with its zones loaded.
std::shared_ptr<Configuration> Configuration::GetConfig() {
  std::optional<std::string> text = ResourceJson();
  if (!text) {
    Debugger::LogError(fmt::format("adconfig not found : {}", kOrdersName));
    return nullptr;
  }
  std::shared_ptr<Configuration> config = LoadFromJson(*text);
  if (config) config->UpdateZoneList();
  return config;
}

std::shared_ptr<Configuration> Configuration::LoadFromJson(std::string_view text) {
  Debugger::Log(fmt::format("json: {}", text));
  auto config = std::make_shared<Configuration>();
  Json doc;
  try {
    // The whole text is parsed before the first order is built, so a syntax error anywhere yields
    // a configuration with no orders at all.
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    Debugger::LogError(JsonError("AdManager.LoadFromJson JsonError", text, e));
    return config;
  }
  if (!doc.is_object() || !doc.contains("order") || !doc["order"].is_array()) {
    Debugger::LogError("AdManager.LoadFromJson : the configuration holds no \"order\" array");
    return config;
  }
  for (const Json& entry : doc["order"]) {
    auto text_of = [&](const char* key) -> std::optional<std::string> {
      // The order of the tests matters: on a const JSON object, operator[] requires that the key
      // exists, so contains must come first.
      if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) return std::nullopt;
      return entry[key].get<std::string>();
    };
    std::optional<std::string> network = text_of("adNetwork"), type = text_of("adType"),
                               key = text_of("primaryKey");
    // An unknown type is refused here, so the Order constructor's fallback to NONE is not reached
    // from this loop. One bad entry costs only itself; the others are still read.
    if (!network || !type || !key || !ParseAdType(*type)) {
      Debugger::LogError(
          fmt::format("AdManager.LoadFromJson : order skipped, it needs the texts \"adNetwork\", "
                      "\"primaryKey\" and an \"adType\" of NONE, INTERSTITIAL, BANNER or VIDEO: {}",
                      entry.dump()));
      continue;
    }
    std::optional<std::vector<std::string>> placement;
    // The entry is known to be an object by now, since three of its fields were read. A missing or
    // null list leaves placement absent, while an empty array gives a present but empty list. A
    // malformed list is logged, yet the order is still added without it.
    if (entry.contains("placementID") && !entry["placementID"].is_null()) {
      const Json& ids = entry["placementID"];
      if (ids.is_array() && std::ranges::all_of(ids, [](const Json& j) { return j.is_string(); })) {
        placement = ids.get<std::vector<std::string>>();
      } else {
        Debugger::LogError(
            fmt::format("AdManager.LoadFromJson : \"placementID\" of {} is no list of texts", *key));
      }
    }
    config->order.emplace_back(*network, *type, std::move(placement), *key);
  }
  return config;
}

// All or nothing: one bad entry rejects the whole list, whereas LoadFromJson skips bad orders. An
// empty array is a valid result with no zones, and the callers decide what that means. On success
// `error` is left untouched.
std::optional<std::vector<InterstitialZone>> Configuration::ParseZones(std::string_view text,
                                                                       std::string& error) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    error = fmt::format("{} on Line:{}  Col:{}", e.what(), line, column);
    return std::nullopt;
  }
  // A JSON null holds no zones, like an empty list.
  if (doc.is_null()) return std::vector<InterstitialZone>{};
  if (!doc.is_array()) {
    error = "the zone list is no JSON array";
    return std::nullopt;
  }
  std::vector<InterstitialZone> zones;
  for (const Json& entry : doc) {
    // A whole number such as 60 passes, but 60.0 is stored as a float and fails. The short-circuit
    // keeps each field from being read before its presence is known.
    bool ok = entry.is_object() && entry.contains("Name") && entry["Name"].is_string() &&
              entry.contains("When") && entry["When"].is_string() && entry.contains("Interval") &&
              entry["Interval"].is_number_integer();
    std::optional<InterstitialZone::WHEN> when =
        ok ? ParseWhen(entry["When"].get<std::string>()) : std::nullopt;
    // An empty `when` stands for both a missing or mistyped field and an unknown word, so this one
    // test covers every rejected entry.
    if (!when) {
      error = fmt::format(
          "a zone needs a text \"Name\", a \"When\" of IN or OUT and a whole \"Interval\": {}", entry.dump());
      return std::nullopt;
    }
    InterstitialZone zone;
    zone.Name = entry["Name"].get<std::string>();
    zone.When = *when;
    zone.Interval = entry["Interval"].get<int>();
    zones.push_back(std::move(zone));
  }
  return zones;
}

// Only compares, and does not store the current version, so the answer stays the same until
// "CurrentVersion" is written. Any difference counts, including a step back to a lower version.
// With nothing stored, an app at "1.0.0" counts as unchanged.
bool Configuration::GetVersionChanged() {
  std::string stored = rt::Prefs::Get().GetString(kVersionKey, kDefaultVersion);
  return stored != NativeInterface::GetBundleVersion();
}

void Configuration::UpdateZoneList() {
  // A missing key means that there is no copy to read. A changed version reloads the shipped list
  // even when a copy exists, which also replaces zones fetched remotely.
  if (!rt::Prefs::Get().HasKey(kZoneKey) || GetVersionChanged())
    LoadZoneListFromResource();
  else
    LoadZoneListFromPrefs();
  // The task outlives this configuration: fetched zones go only to the preference.
  TaskManager::StartCoroutine(CoUpdateZoneListByRemoteConfig());
}

void Configuration::LoadZoneListFromResource() {
  std::optional<std::string> text = rt::Resources::ReadText(kZoneResource);
  if (!text || text->empty()) {
    Debugger::Assert(false, "Configuration.LoadZoneList zonelist is null or empty!!");
    return;
  }
  std::string error;
  std::optional<std::vector<InterstitialZone>> zones = ParseZones(*text, error);
  if (!zones) {
    Debugger::LogError("AdManager.LoadFromJson JsonError : " + error);
    return;
  }
  if (zones->empty()) {
    Debugger::Assert(false, "Configuration.LoadZoneList zone is null or empty!!");
    return;
  }
  // Stored only after the text has parsed to at least one zone, so a damaged resource cannot
  // overwrite a usable copy. The raw text is kept, so LoadZoneListFromPrefs later parses exactly
  // what was checked here.
  rt::Prefs::Get().SetString(kZoneKey, *text);
  zoneList = std::move(zones);
}

// A failure here does not fall back to the shipped resource and does not remove the stored text.
void Configuration::LoadZoneListFromPrefs() {
  std::string text = rt::Prefs::Get().GetString(kZoneKey);
  if (text.empty()) {
    Debugger::Assert(false, "Configuration.LoadZoneList zone is null or empty!!");
    return;
  }
  std::string error;
  std::optional<std::vector<InterstitialZone>> zones = ParseZones(text, error);
  if (!zones) {
    Debugger::LogError("Promotion.UpdateZoneListByPrefs JsonError : " + error);
    return;
  }
  if (zones->empty()) {
    Debugger::Assert(false, "Configuration.LoadZoneList zone is null or empty!!");
    return;
  }
  zoneList = std::move(zones);
}

// The pointer refers to an element of zoneList, so it is valid only while this configuration lives
// and its list is not replaced. Among zones with the same name and direction, the first wins.
const InterstitialZone* Configuration::GetZoneByCondition(std::string_view zone, bool isEnter) const {
  if (!zoneList) return nullptr;
  const InterstitialZone::WHEN when = isEnter ? InterstitialZone::WHEN::IN : InterstitialZone::WHEN::OUT;
  for (const InterstitialZone& z : *zoneList)
    if (z.IsStatusMatch(zone, when)) return &z;
  return nullptr;
}

// Returns copies, so changing them does not alter this configuration. Orders that are switched off
// are included; callers that care must test IsOff. Without a network filter, every network
// matches.
std::optional<std::vector<Order>> Configuration::GetOrdersByFilter(
    AdType typeFilter, std::optional<std::string_view> networkFilter) const {
  std::vector<Order> found;
  for (const Order& o : order)
    if (o.adType == typeFilter && (!networkFilter || o.adNetwork == *networkFilter)) found.push_back(o);
  if (found.empty()) return std::nullopt;
  return found;
}

// An absent zone list is reported before any order is looked at, while an empty order list passes.
// Orders of type NONE may name any network.
std::string Configuration::Validate() const {
  if (!zoneList) return "Error: zoneList is null";
  for (const Order& o : order)
    if (o.adType != AdType::NONE && o.adNetwork != "adhub") return "Error: adhub is not exist!";
  return "success";
}

}  // namespace Kestrune::Promotion
