// Posting to the social network: readiness, the share dialog, the picture upload and the like.
#include "meta/social/boaster.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "meta/social/social_network.h"
#include "platform/platform.h"
#include "runtime/core/log.h"

namespace Kestrune::SocialAPI {

using Kestrune::Diagnostics::Debugger;
using Reply = SocialNetwork::Reply;

// socialInit stays true once the permission is confirmed, until Reset. socialCancel and socialDone
// belong to the request in progress: the posts clear them before they send, and the plug-in hooks
// can set them too.
bool Boaster::socialInit = false;
bool Boaster::socialCancel = false;
bool Boaster::socialDone = false;
bool Boaster::blogInit = false;
bool Boaster::blogCancel = false;
bool Boaster::blogDone = false;
// No value means that no list has been read, while an empty vector means a list was read and held
// no names. The readiness step depends on this difference.
std::optional<std::vector<std::string>> Boaster::permissions;

namespace {

// The outcome of the last sign-in step, which the readiness step reads.
struct SignIn {
  bool signedIn = false;
  // Signed in, but the permission list it asked for did not read.
  bool listFailed = false;
};
// coSocialLogin returns a task without a value, so it leaves its outcome here for
// coSocialReadyForPublish to read afterwards.
SignIn& LastSignIn() {
  static SignIn s;
  return s;
}

SocialNetwork* Network() { return SocialNetwork::Current(); }

using Box = std::shared_ptr<std::optional<Reply>>;

// The box is shared by the network callback and the waiting coroutine, so the reply has a valid
// place to land even if one of them is gone. An empty optional means that no reply has come yet.
Box NewBox() { return std::make_shared<std::optional<Reply>>(); }
SocialNetwork::Done Into(Box box) {
  return [box](const Reply& r) { *box = r; };
}
Reply NoNetwork() { return Reply{std::string("no social network"), {}}; }

// The reply as a JSON object, or none (an error, or text that is no object).
std::optional<nlohmann::json> Object(const Reply& r) {
  if (r.error) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which the next line turns
  // into none.
  auto j = nlohmann::json::parse(r.raw, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

// Signs in; the reply carries credentials, so only its outcome is logged.
rt::Task CoLogIn(const char* label, Box box) {
  // The box is filled here as well, because the callers pass it to LoggedIn, which dereferences
  // the reply without testing that there is one.
  if (!Network()) {
    *box = NoNetwork();
    co_return;
  }
  Network()->LogInWithPublishPermissions({Boaster::kPublishPermission}, Into(box));
  co_await rt::Until([box] { return box->has_value(); });
  auto j = Object(**box);
  bool ok = j && j->value("is_logged_in", false) == true;
  Debugger::Log(std::string(label) + (ok ? "signed in" : "not signed in"));
}

// Needs a filled box. Both the reply and the network's own state must say that the player is
// signed in.
bool LoggedIn(const Box& box) {
  auto j = Object(**box);
  return j && j->value("is_logged_in", false) == true && Network() && Network()->IsLoggedIn();
}

}  // namespace

// On any failure `permissions` is left as it was, so callers reset it first and take a missing
// value afterwards as a failed listing.
rt::Task Boaster::buildPermissionList() {
  Box box = NewBox();
  if (!Network()) co_return;
  Network()->GraphRequest("/me/permissions", SocialNetwork::Method::Get, {}, std::nullopt, Into(box));
  co_await rt::Until([box] { return box->has_value(); });
  Debugger::Log("Boaster.buildPermissionList response : " + (*box)->raw);
  auto j = Object(**box);
  bool listed = j && j->contains("data") && (*j)["data"].is_array();
  Debugger::Assert(listed, "Boaster.buildPermissionList : no data");
  if (!listed) co_return;
  std::vector<std::string> names;
  for (auto& entry : (*j)["data"])
    if (entry.is_object() && entry.contains("permission") && entry["permission"].is_string())
      names.push_back(entry["permission"].get<std::string>());
  std::string joined;
  for (auto& n : names) joined += (joined.empty() ? "" : ", ") + n;
  // The names are moved out here, so the joined text for the log has to be built before this line.
  permissions = std::move(names);
  Debugger::Log("permissionList : " + joined);
}

rt::Task Boaster::coSocialLogin() {
  // Starts from "not signed in", so the early return after a failed sign-in needs to set nothing.
  LastSignIn() = {};
  if (Network() && Network()->IsLoggedIn()) {
    LastSignIn().signedIn = true;
    co_return;
  }
  Box box = NewBox();
  co_await CoLogIn("Social.Login result:", box);
  if (!LoggedIn(box)) co_return;
  LastSignIn().signedIn = true;
  // Without this reset a list from an earlier sign-in would survive a failed listing, and
  // listFailed would wrongly stay false.
  permissions.reset();
  co_await buildPermissionList();
  LastSignIn().listFailed = !permissions;
}

// Makes at most two sign-ins. If the first one leaves a readable list without the publish
// permission, the grants are revoked and a second sign-in and listing decide. Finding the
// permission sets socialInit, and later calls then succeed at once.
rt::Task Boaster::coSocialReadyForPublish(Callback callback) {
  if (socialInit) {
    Platform::SafeCallback(callback, true);
    co_return;
  }
  socialCancel = false;
  socialDone = false;
  co_await coSocialLogin();
  // A permission list that did not read tells nothing of what was granted: the player's grants
  // are not revoked on the strength of it.
  if (!LastSignIn().signedIn || LastSignIn().listFailed) {
    Platform::SafeCallback(callback, false);
    co_return;
  }
  if (isPermissionExist(kPublishPermission)) {
    socialInit = true;
    Platform::SafeCallback(callback, true);
    co_return;
  }
  // Signed in without the permission: revoke everything and ask once more.
  Platform::SetRecoverPoint(kRecoverPoint);
  // The wait is only for an answer to arrive; whether the player is ready is judged by the listing
  // after the second sign-in.
  Box revoked = NewBox();
  Network()->GraphRequest("/me/permissions", SocialNetwork::Method::Delete, {}, std::nullopt, Into(revoked));
  co_await rt::Until([revoked] { return revoked->has_value(); });
  Box again = NewBox();
  co_await CoLogIn("Social.Login2 result:", again);
  // A plug-in hook can set socialCancel while the waits above are running, so it is tested along
  // with the reply.
  if (socialCancel || !LoggedIn(again)) {
    Platform::SafeCallback(callback, false);
    co_return;
  }
  permissions.reset();
  co_await buildPermissionList();
  socialInit = isPermissionExist(kPublishPermission);
  Platform::SafeCallback(callback, socialInit);
}

void Boaster::SocialReadyToPublish(Callback callback) {
  TaskManager::StartCoroutine(coSocialReadyForPublish(std::move(callback)));
}

bool Boaster::isPermissionExist(std::string_view perm) {
  return permissions && std::find(permissions->begin(), permissions->end(), perm) != permissions->end();
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first co_await.
rt::Task Boaster::CoPost(std::string message, std::string pictureUrl, Callback callback) {
  // Passes no callback and reads socialInit afterwards, so the caller's callback is called once,
  // by this coroutine.
  co_await coSocialReadyForPublish(nullptr);
  if (!socialInit) {
    Platform::SafeCallback(callback, false);
    co_return;
  }
  socialCancel = false;
  socialDone = false;
  Platform::SetRecoverPoint(kRecoverPoint);
  Box box = NewBox();
  Network()->FeedShare("", "", "", "", message, pictureUrl, "", Into(box));
  co_await rt::Until([box] { return box->has_value(); });
  // An error counts as a cancel. A reply of {"cancelled": true} sets both marks, and the callback
  // still gets false because only socialCancel decides the result. Without a boolean "cancelled",
  // a mark set by a hook during the wait is kept.
  if ((*box)->error) {
    socialDone = false;
    socialCancel = true;
  } else {
    auto j = Object(**box);
    if (j && j->contains("cancelled") && (*j)["cancelled"].is_boolean())
      socialCancel = (*j)["cancelled"].get<bool>();
    socialDone = true;
  }
  // Either branch above has set one of the marks, so the condition already holds when it is first
  // tested.
  co_await rt::Until([] { return socialDone || socialCancel; });
  Platform::SafeCallback(callback, !socialCancel);
}

void Boaster::SocialPost(std::string message, std::string pictureUrl, Callback callback) {
  TaskManager::StartCoroutine(CoPost(std::move(message), std::move(pictureUrl), std::move(callback)));
}

rt::Task Boaster::CoPostImage(Picture img, std::string message, Callback callback) {
  co_await coSocialReadyForPublish(nullptr);
  if (!socialInit) {
    Platform::SafeCallback(callback, false);
    co_return;
  }
  socialCancel = false;
  socialDone = false;
  Box box = NewBox();
  // A picture named "shot" is sent as "shot.png". Its bytes are moved into the request, so img.png
  // must not be used after this.
  Network()->GraphRequest("me/photos", SocialNetwork::Method::Post, {{"message", message}},
                          SocialNetwork::File{"image", img.name + ".png", "image/png", std::move(img.png)},
                          Into(box));
  co_await rt::Until([box] { return box->has_value(); });
  // Only an answer that names the uploaded picture counts as an upload.
  std::string id;
  if (auto j = Object(**box); j && j->contains("id") && (*j)["id"].is_string())
    id = (*j)["id"].get<std::string>();
  Debugger::Log("_imageID  : " + id);
  // An error, text that is no object, or an id that is not a string all leave the id empty. {"id":
  // "42"} reports true, while {"id": 42} reports false.
  socialDone = !id.empty();
  socialCancel = id.empty();
  Platform::SafeCallback(callback, socialDone);
}

void Boaster::SocialPostImage(std::optional<Picture> img, std::string message, Callback callback) {
  if (!img) {
    rt::log::Error("SocialPostImage Fail : image is null");
    Platform::SafeCallback(callback, false);
    return;
  }
  TaskManager::StartCoroutine(CoPostImage(std::move(*img), std::move(message), std::move(callback)));
}

rt::Task Boaster::CoLikePage(std::string url, Callback callback) {
  co_await coSocialReadyForPublish(nullptr);
  if (!socialInit) {
    Platform::SafeCallback(callback, false);
    co_return;
  }
  Box box = NewBox();
  Network()->GraphRequest("/me/og.likes", SocialNetwork::Method::Post, {{"object", url}}, std::nullopt,
                          Into(box));
  co_await rt::Until([box] { return box->has_value(); });
  Debugger::Log((*box)->error ? "Boaster.SocialLikePage error : " + *(*box)->error : (*box)->raw);
  // Any answer without an error counts as a like, whatever its text holds, unlike the upload,
  // which needs an id.
  Platform::SafeCallback(callback, !(*box)->error);
}

void Boaster::SocialLikePage(std::string url, Callback callback) {
  TaskManager::StartCoroutine(CoLikePage(std::move(url), std::move(callback)));
}

void Boaster::Microblog(std::string, Callback) {}

// With socialInit cleared, the next post goes through the readiness steps again. The sign-in
// outcome is cleared separately because it is kept outside the class.
void Boaster::Reset() {
  socialInit = socialCancel = socialDone = false;
  blogInit = blogCancel = blogDone = false;
  permissions.reset();
  LastSignIn() = {};
}

}  // namespace Kestrune::SocialAPI
