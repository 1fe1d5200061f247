#pragma once
/// `DesktopSocial`: the desktop's stand-in for the social network. It keeps the player's sign-in,
/// permissions, posts, pictures and likes in memory and answers every request a few frames later,
/// as the real network answers after a round trip. Signing in grants what was asked for unless a
/// test withholds it; a test can also refuse the sign-in, cancel the share dialog, and make
/// uploads answer without an id or likes with an error. Its sign-in answer carries a made-up
/// access token, as the real one carries the player's.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "meta/social/social_network.h"

class DesktopSocial : public Kestrune::SocialAPI::SocialNetwork {
 public:
  static constexpr int kAnswerFrames = 3;
  static constexpr const char* kToken = "desktop-access-token";

  struct Behaviour {
    bool refuseSignIn = false;
    int withholdPublishSignIns = 0;  // the next this many sign-ins do not grant "publish_actions"
    bool cancelShare = false;
    bool uploadWithoutId = false;
    bool failLike = false;
    bool listWithoutData = false;
  };
  Behaviour behaviour;

  struct Upload {
    std::string message, fileName, contentType;
    std::size_t bytes;
  };

  void LogInWithPublishPermissions(std::vector<std::string> permissions, Done done) override;
  bool IsLoggedIn() const override { return loggedIn_; }
  void GraphRequest(std::string path, Method method, std::map<std::string, std::string> form,
                    std::optional<File> file, Done done) override;
  void FeedShare(std::string toId, std::string link, std::string linkName, std::string linkCaption,
                 std::string linkDescription, std::string picture, std::string mediaSource,
                 Done done) override;

  int SignIns() const { return signIns_; }
  int Requests() const { return requests_; }
  const std::vector<std::string>& Posts() const { return posts_; }
  const std::vector<Upload>& Uploads() const { return uploads_; }
  const std::vector<std::string>& Likes() const { return likes_; }

 private:
  static void Answer(Done done, Reply reply);
  bool loggedIn_ = false;
  std::set<std::string> granted_;
  int signIns_ = 0, requests_ = 0;
  std::vector<std::string> posts_, likes_;
  std::vector<Upload> uploads_;
};
