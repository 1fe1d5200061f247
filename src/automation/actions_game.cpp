// The actions that reach the game's services: adverts, the shop, the profile and the server itself.
#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "automation/action_kinds.h"
#include "automation/game_registry.h"
#include "automation/server.h"
#include "economy/pursewell_context.h"
#include "economy/shop_item.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/banner.h"
#include "platform/ads/configuration.h"
#include "platform/ads/interstitial.h"
#include "platform/ads/video.h"
#include "platform/context.h"
#include "platform/native/native_interface.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/store/pref_store.h"
#include "runtime/store/prefs.h"

namespace Automation {
namespace {

using Kestrune::Diagnostics::Debugger;
namespace Promotion = Kestrune::Promotion;

// The ad units the driver asked for live until the server goes (an interstitial only until its
// advert has closed); their callbacks run later.
struct AdUnits {
  // These lists are what keeps a unit alive after the request that made it has ended. The
  // callbacks hold weak pointers, so a unit that stores its own callback does not keep itself
  // alive through it.
  std::vector<std::shared_ptr<Promotion::Banner>> banners;
  std::vector<std::shared_ptr<Promotion::Interstitial>> interstitials;
  std::vector<std::shared_ptr<Promotion::Video>> videos;
};

// One set for the whole process, made on first use and shared by AdShow, ReleaseLater and
// ReleaseAdUnits.
AdUnits& Units() {
  static AdUnits units;
  return units;
}

// Lets go of an interstitial whose one advert has closed, on the next frame: the close is still
// running inside the unit, which then loads again for nobody. A unit that closes because it is
// being destroyed is gone already.
void ReleaseLater(const std::weak_ptr<Promotion::Interstitial>& weak) {
  if (weak.expired()) return;
  TaskManager::DoNextFrame(
      [weak] {
        // The list is fetched when the task runs, not when it is queued. If ReleaseAdUnits has
        // emptied it in between and the unit is gone, the lock fails and nothing happens.
        auto& units = Units().interstitials;
        // `unit` holds the advert while its entry is erased, so if this was the last owner the
        // destructor runs only after the list is consistent again.
        if (auto unit = weak.lock()) std::erase(units, unit);
      },
      1);
}

// Starts an advert of the asked type straight from a network and key, without going through
// AdManager. The reply is empty text in every case and does not say whether the advert loaded or
// showed; banner and interstitial results go to the debug log.
class AdShow final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    std::string type = TextOr("adtype"), network = TextOr("network"), key = TextOr("key1");
    if (type == "banner") {
      std::shared_ptr<Promotion::Banner> banner = Promotion::Banner::Create(network, key, true);
      // Stored before loading starts, because the load callback holds only a weak pointer and the
      // local one ends with this call.
      Units().banners.push_back(banner);
      banner->Initialize();
      std::weak_ptr<Promotion::Banner> weak = banner;
      banner->Load([weak](bool loaded) {
        Debugger::Log(std::string("banner load : ") + TrueFalse(loaded));
        // The callback may run after the units were let go, hence the lock. A banner that fails to
        // load is not shown, but stays in the list until ReleaseAdUnits.
        if (auto b = weak.lock(); b && loaded) b->Show();
      });
    } else if (type == "interstitial") {
      std::shared_ptr<Promotion::Interstitial> ad =
          Promotion::Interstitial::Create(network, key, std::vector<std::string>{"none"});
      Units().interstitials.push_back(ad);
      std::weak_ptr<Promotion::Interstitial> weak = ad;
      // The unit keeps its load callback and loads again after every close, so the first load
      // that works shows the advert, and the unit goes once it has closed: one advert a request.
      auto shown = std::make_shared<bool>(false);
      // `shown` is a shared flag because it must outlive this call and be the same one in every
      // copy of the callback. With load results false, true, true, the first is only logged, the
      // second shows the advert and the third does nothing.
      ad->Load([weak, network, shown](bool loaded) {
        Debugger::Log("interstitial load : " + network + " res:" + TrueFalse(loaded));
        // A failed load leaves the flag unset, so a later load that works can still show the
        // advert.
        if (*shown || !loaded) return;
        *shown = true;
        // The unit counts itself loaded only once this callback has returned.
        TaskManager::DoNextFrame(
            [weak, network] {
              // Locked again, since the unit may have been let go between the load and this frame;
              // then there is nothing to show.
              if (auto unit = weak.lock())
                unit->Show("automation", nullptr, [weak, network](bool clicked) {
                  Debugger::Log("interstitial show : " + network + " click:" + TrueFalse(clicked));
                  // The unit is still running this callback, so it is not erased here but handed
                  // over for the next frame.
                  ReleaseLater(weak);
                });
            },
            1);
      });
    } else if (type == "video") {
      Units().videos.push_back(Promotion::Video::Create(network, key, std::vector<std::string>{"none"}));
    } else {
      // An unknown type is only logged; the driver gets the same empty reply as for a known one.
      Debugger::LogError("Unknown adType: " + type);
    }
    return Reply::Text("");
  }
};

// Shows an advert by zone through the game's own AdManager, whereas AdShow makes its own unit. The
// answer is the same fixed object whether or not anything was shown, so a driver cannot tell
// success from it.
class CallAdManagerMethod final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    std::string method = TextOr("mname");
    if (method == "show_ad") {
      std::string type = TextOr("p1"), zone = TextOr("p2");
      // Without an ad manager, or with a type other than these two, the request does nothing and
      // still succeeds.
      if (AdManager* ads = Kestrune::Context::AdManager.Get()) {
        if (type == "interstitial")
          ads->ShowInterstitial(zone, true, nullptr);
        else if (type == "video")
          ads->ShowVideo(zone, nullptr, 0);
      }
    } else {
      Debugger::LogError("Unknown method name in AdManagerV4 : " + method);
    }
    // Drivers read this answer as it always was.
    return Reply::JsonText(TextObject({{"result", "False"}}));
  }
};

class CallStatic final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    return Reply::Text(GameRegistry::CallStatic(TextOr("class"), TextOr("method"), Data()));
  }
};

// Turns the configuration's order list into a value for the driver, one entry per order and in the
// same sequence. Absent optional fields are written as null under their key, so every entry has
// the same keys.
rt::Value ConfigValue(const Promotion::Configuration& config) {
  rt::Value::List orders;
  for (const Promotion::Order& o : config.order) {
    rt::Value v;
    v.Set("adNetwork", rt::Value(o.adNetwork));
    v.Set("adType", rt::Value(std::string(Promotion::AdTypeName(o.adType))));
    v.Set("primaryKey", rt::Value(o.primaryKey));
    rt::Value::List ids;
    if (o.placementID)
      for (const std::string& id : *o.placementID) ids.emplace_back(id);
    // Keeps two cases apart: no placement ids at all gives null, while a present but empty list
    // gives an empty list.
    v.Set("placementID", o.placementID ? rt::Value(std::move(ids)) : rt::Value());
    v.Set("label", o.label ? rt::Value(*o.label) : rt::Value());
    orders.push_back(std::move(v));
  }
  rt::Value out;
  out.Set("order", rt::Value(std::move(orders)));
  return out;
}

rt::Value ZonesValue(const Promotion::Configuration& config) {
  // As with the placement ids, a configuration without a zone list gives null, and one with an
  // empty list gives an empty list.
  if (!config.zoneList) return rt::Value();
  rt::Value::List zones;
  for (const Promotion::InterstitialZone& z : *config.zoneList) {
    rt::Value v;
    v.Set("Name", rt::Value(z.Name));
    // Sent as its integer value, not as a name, so renumbering the values of `When` would change
    // what drivers read.
    v.Set("When", rt::Value(static_cast<int>(z.When)));
    v.Set("Interval", rt::Value(z.Interval));
    zones.push_back(std::move(v));
  }
  return rt::Value(std::move(zones));
}

class GetAdConfig final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    // The shared pointer keeps the configuration alive while both parts are built from it. When
    // there is none, "config" and "zoneList" are still present, each null.
    std::shared_ptr<Promotion::Configuration> config = AdManager::Config();
    rt::Value out;
    out.Set("config", config ? ConfigValue(*config) : rt::Value());
    out.Set("zoneList", config ? ZonesValue(*config) : rt::Value());
    return Reply::JsonText(out);
  }
};

class GetAllShopItems final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    std::string items;
    // Without a shop the answer is an empty string. Otherwise a comma follows each name, the last
    // included: two items named a and b give "a,b,".
    if (::PursewellContext* shop = ::PursewellContext::EnsureCreated())
      for (const Kestrune::ShopItem& item : shop->shopItems) items += item.name + ",";
    return Reply::JsonText(TextObject({{"items", items}}));
  }
};

class GetInterstitialZones final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override { return Reply::Text(""); }
};

// "{0:N2}": two decimals and a comma between groups of three digits.
std::string GroupedTwoDecimals(double v) {
  // The absolute value is formatted, so that a minus sign is not counted as a digit when grouping;
  // the sign is put back at the end. Rounding to two decimals happens here, before the whole part
  // is split off.
  std::string plain = fmt::format("{:.2f}", std::fabs(v));
  std::size_t point = plain.find('.');
  std::string whole = plain.substr(0, point);
  // Works from right to left, so a comma already placed does not shift the positions still to
  // come. For 1234567.891 the whole part is "1234567": commas go in at 4 and then 1, giving
  // "1,234,567.89". The test i > 0 keeps "123" from getting a leading comma.
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
    whole.insert(static_cast<std::size_t>(i), ",");
  return (v < 0 ? "-" : "") + whole + plain.substr(point);
}

class GetPlatformPerformance final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    // When no boot time is stored the default of 0 is used, and the driver reads "0.00".
    float boot = rt::Prefs::Get().GetFloat("boottime", 0.0f);
    return Reply::JsonText(TextObject({{"boottime", GroupedTwoDecimals(boot)}}));
  }
};

class GetProfile final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    rt::Value out;
    // Sent as a number, unlike the boot time of GetPlatformPerformance, which is formatted text.
    out.Set("memory", rt::Value(static_cast<double>(Kestrune::NativeInterface::GetUsedMemoryByMegabytes())));
    return Reply::JsonText(out);
  }
};

// Looks the server up when it runs, on the main thread: the listener side never reads the scene.
class GetServerCommandList final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    std::string commands;
    // Without the object, or without a Server on it, the list is an empty string. Otherwise ", "
    // follows every name, the last one too.
    if (rt::Object* o = rt::Engine::FindObject("AutomationServer"))
      if (auto* server = o->Get<Server>())
        for (const std::string& name : server->RequestCommands()) commands += name + ", ";
    return Reply::JsonText(TextObject({{"commands", commands}}));
  }
};

class SetTestDevice final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    (void)TextOr("partnerNetwork");
    (void)TextOr("adhub");
    return Reply::Text("");
  }
};

}  // namespace

// Swaps in an empty set, dropping the lists' hold on all units at once. Load callbacks and
// next-frame tasks still waiting keep only weak pointers, so they do nothing for units that are
// gone.
void ReleaseAdUnits() { Units() = {}; }

// As with the element actions, the names are what drivers send and the order here is free, because
// ActionTable sorts the whole table once, on its first use. An action added after that would not
// appear.
void AddGameActions(std::vector<ActionKind>& out) {
  out.push_back(Kind<AdShow>("AdShow"));
  out.push_back(Kind<CallAdManagerMethod>("CallAdManagerMethod"));
  out.push_back(Kind<CallStatic>("CallStatic"));
  out.push_back(Kind<GetAdConfig>("GetAdConfig"));
  out.push_back(Kind<GetAllShopItems>("GetAllShopItems"));
  out.push_back(Kind<GetInterstitialZones>("GetInterstitialZones"));
  out.push_back(Kind<GetPlatformPerformance>("GetPlatformPerformance"));
  out.push_back(Kind<GetProfile>("GetProfile"));
  out.push_back(Kind<GetServerCommandList>("GetServerCommandList"));
  out.push_back(Kind<SetTestDevice>("SetTestDevice"));
}

}  // namespace Automation
