#pragma once
/// `Kestrune::SocialAPI::SocialNetwork`: the outside social network's SDK as the posting module
/// uses it: sign-in with permissions, graph requests, the feed share dialog. The start-up plugs in
/// one implementation (the desktop's stand-in keeps everything in memory); with none, every
/// request answers at once with an error. Replies come later, on the main thread, exactly once.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kestrune::SocialAPI {

class SocialNetwork {
 public:
  /// A reply: an error text, or the raw JSON text of the answer.
  struct Reply {
    std::optional<std::string> error;
    std::string raw;
  };
  using Done = std::function<void(const Reply&)>;
  enum class Method { Get, Post, Delete };
  /// A file field of a multipart form.
  struct File {
    std::string field, fileName, contentType, bytes;
  };

  virtual ~SocialNetwork() = default;
  /// Signs the player in, asking for `permissions`; the answer holds "is_logged_in" (and, from a
  /// real network, the player's access token).
  virtual void LogInWithPublishPermissions(std::vector<std::string> permissions, Done done) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void GraphRequest(std::string path, Method method, std::map<std::string, std::string> form,
                            std::optional<File> file, Done done) = 0;
  /// Opens the share dialog; the answer may hold "cancelled".
  virtual void FeedShare(std::string toId, std::string link, std::string linkName, std::string linkCaption,
                         std::string linkDescription, std::string picture, std::string mediaSource,
                         Done done) = 0;

  static SocialNetwork* Current();
  static void Install(std::shared_ptr<SocialNetwork> network);
};

}  // namespace Kestrune::SocialAPI
