#pragma once
/// `Kestrune::SocialAPI::Boaster`: posts to the player's social network page. It makes sure the
/// player is signed in with the permission to publish, posts a message with a picture link, posts
/// an image with a message, and likes a page. Every operation runs as a frame task and ends with a
/// callback that gets true on success, and false on any failure: a refused or failed sign-in, a
/// permission list that does not read, a second sign-in still without the permission, a share that
/// was cancelled or failed, an upload whose answer names no picture, a like that ends in an error.
/// The sign-in answers carry the player's credentials, so only whether they succeeded is logged.
///
/// The request marks are shared: one post at a time. Once ready, the player stays ready for the
/// run. The event hooks of the older network plug-in only log and set the marks.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/task.h"

namespace Kestrune::SocialAPI {

class Boaster {
 public:
  using Callback = std::function<void(bool)>;
  static constexpr const char* kPublishPermission = "publish_actions";
  static constexpr const char* kRecoverPoint = "social";

  /// A picture to upload: its name and its PNG bytes.
  struct Picture {
    std::string name;
    std::string png;
  };

  static void SocialReadyToPublish(Callback callback);
  static void SocialPost(std::string message, std::string pictureUrl, Callback callback);
  /// No picture: an engine error and false at once.
  static void SocialPostImage(std::optional<Picture> img, std::string message, Callback callback);
  static void SocialLikePage(std::string url, Callback callback);
  /// Does nothing; the callback is never called.
  static void Microblog(std::string message, Callback callback);
  /// The listed permissions hold `perm`; false before any listing.
  static bool isPermissionExist(std::string_view perm);

  static bool socialInit, socialCancel, socialDone;
  static bool blogInit, blogCancel, blogDone;
  static std::optional<std::vector<std::string>> permissions;

  // Event hooks of the older plug-in.
  static void socialLoginFailed(std::string_view error);
  static void socialReauthorizationFailed(std::string_view error);
  static void socialDialogFailed(std::string_view error);
  static void socialGraphRequestFailed(std::string_view error);
  static void socialDialogCompletedWithUrl(std::string_view url);
  static void socialGraphRequestCompleted(std::string_view json);
  static void socialComposerCompleted(bool didSucceed);
  static void microblogLoginFailed(std::string_view err);
  static void microblogPostFailed(std::string_view err);
  static void microblogRequestSucceeded(std::string_view obj);
  static void microblogPostSucceeded();
  static void microblogSheetCompleted(bool success);

  /// Forgets every mark and the permission list, for a fresh game in the same process.
  static void Reset();

 private:
  static rt::Task coSocialLogin();
  static rt::Task buildPermissionList();
  static rt::Task coSocialReadyForPublish(Callback callback);
  static rt::Task CoPost(std::string message, std::string pictureUrl, Callback callback);
  static rt::Task CoPostImage(Picture img, std::string message, Callback callback);
  static rt::Task CoLikePage(std::string url, Callback callback);
};

}  // namespace Kestrune::SocialAPI
