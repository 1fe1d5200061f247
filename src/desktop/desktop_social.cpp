// The desktop's social network, in memory.
#include "desktop/desktop_social.h"

#include <nlohmann/json.hpp>

#include "app/task_manager.h"

using Reply = Kestrune::SocialAPI::SocialNetwork::Reply;

namespace {
constexpr const char* kBasicPermission = "public_profile";
constexpr const char* kPublishPermission = "publish_actions";
}  // namespace

// Each request ends here, so a callback runs some frames later and not inside the call that asked.
// The queued step owns both the callback and the reply.
void DesktopSocial::Answer(Done done, Reply reply) {
  TaskManager::DoNextFrame([done = std::move(done), reply = std::move(reply)] { done(reply); },
                           kAnswerFrames);
}

void DesktopSocial::LogInWithPublishPermissions(std::vector<std::string> permissions, Done done) {
  ++signIns_;
  // A refusal is reported as a cancelled sign-in without an error text. Earlier grants are kept,
  // but GraphRequest turns requests down until a sign-in succeeds.
  if (behaviour.refuseSignIn) {
    loggedIn_ = false;
    Answer(std::move(done), {std::nullopt, R"({"is_logged_in":false,"cancelled":true})"});
    return;
  }
  loggedIn_ = true;
  granted_.insert(kBasicPermission);
  for (auto& p : permissions) {
    // The sign-in still succeeds, and the reply does not mention the permission held back; only
    // the permission list shows it.
    if (p == kPublishPermission && behaviour.withholdPublishSignIns > 0) continue;
    granted_.insert(p);
  }
  // Counted once per accepted sign-in, whether or not publishing was asked for: with 2, the first
  // two hold it back and the third grants it.
  if (behaviour.withholdPublishSignIns > 0) --behaviour.withholdPublishSignIns;
  nlohmann::json reply = {{"is_logged_in", true}, {"access_token", kToken}, {"user_id", "desktop-player"}};
  Answer(std::move(done), {std::nullopt, reply.dump()});
}

void DesktopSocial::GraphRequest(std::string path, Method method, std::map<std::string, std::string> form,
                                 std::optional<File> file, Done done) {
  ++requests_;
  if (!loggedIn_) {
    Answer(std::move(done), {std::string("not signed in"), {}});
    return;
  }
  nlohmann::json reply = nlohmann::json::object();
  // Paths are compared as exact text, leading slash included; anything that matches no branch is
  // answered as an unknown request.
  if (path == "/me/permissions" && method == Method::Get) {
    if (!behaviour.listWithoutData) {
      reply["data"] = nlohmann::json::array();
      for (auto& p : granted_) reply["data"].push_back({{"permission", p}, {"status", "granted"}});
    }
  } else if (path == "/me/permissions" && method == Method::Delete) {
    // Only the grants go; the player stays signed in, so a following list request succeeds with an
    // empty list.
    granted_.clear();
    reply["success"] = true;
  } else if (path == "me/photos" && method == Method::Post && file) {
    // The picture's size is recorded, not its bytes. A missing "message" is recorded as an empty
    // text.
    uploads_.push_back({form["message"], file->fileName, file->contentType, file->bytes.size()});
    if (!behaviour.uploadWithoutId) reply["id"] = "photo-" + std::to_string(uploads_.size());
  } else if (path == "/me/og.likes" && method == Method::Post) {
    if (behaviour.failLike) {
      Answer(std::move(done), {std::string("the page cannot be liked"), {}});
      return;
    }
    likes_.push_back(form["object"]);
    // Numbered after the entry is added, so the first id is "like-1".
    reply["id"] = "like-" + std::to_string(likes_.size());
  } else {
    Answer(std::move(done), {std::string("unknown request ") + path, {}});
    return;
  }
  Answer(std::move(done), {std::nullopt, reply.dump()});
}

void DesktopSocial::FeedShare(std::string, std::string, std::string, std::string, std::string linkDescription,
                              std::string picture, std::string, Done done) {
  ++requests_;
  // A cancelled share counts as a request but leaves no post, and its reply carries no error.
  if (behaviour.cancelShare) {
    Answer(std::move(done), {std::nullopt, R"({"cancelled":true})"});
    return;
  }
  posts_.push_back(linkDescription + " | " + picture);
  nlohmann::json reply = {{"postId", "post-" + std::to_string(posts_.size())}};
  Answer(std::move(done), {std::nullopt, reply.dump()});
}
