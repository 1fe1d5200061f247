/*
 * Builds the addresses of the help site's pages from a host held in one static string, and opens
 * them through the platform layer. Both page openers go through one helper, which does nothing but
 * log while the host is empty. The host has to be set before a page is opened, since addresses are
 * built afresh on each call.
 */
#include "platform/share.h"

#include <fmt/format.h>

#include "platform/native/android_ext.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "platform/profile.h"
#include "runtime/core/log.h"

namespace KXCommon {
namespace {

std::string& Host() {
  static std::string host;
  return host;
}

std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == at) {
      // The loop runs one step past the end to emit the last part, so even an empty text yields
      // one part and `parts[0]` exists.
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

void Open(std::string_view recoverPoint, const std::string& url) {
  if (Host().empty()) {
    rt::log::Info("Share : no help site is set; {} is not opened", url);
    return;
  }
  // Set before the opener runs, because that call sets no recover point itself.
  Kestrune::Platform::SetRecoverPoint(recoverPoint);
  Kestrune::Native::AndroidExt::OpenURL(url);  // the engine's opener: no recover point of its own
}

}  // namespace

void Share::SetHelpSite(std::string host) { Host() = std::move(host); }

std::string Share::PubIdOf(std::string_view bundleId) {
  // For example "com.acme.game" gives "acme" and "kr.co.acme.game" gives "acme" too; "com" alone
  // gives the empty text.
  std::vector<std::string_view> parts = Split(bundleId, '.');
  if (parts[0] == "kr") return parts.size() > 2 ? std::string(parts[2]) : std::string();
  if (parts[0] == "com") return parts.size() > 1 ? std::string(parts[1]) : std::string();
  return {};
}

std::string Share::GetPubId() {
  rt::log::Info("bundleId");
  return PubIdOf(Kestrune::NativeInterface::GetBundleIdentifier());
}

std::string Share::FeedbackURL() {
  std::string appid;
  // Without platform info the app id stays empty; blanks inside it are dropped.
  if (auto* info = Kestrune::Platform::Info())
    for (char c : info->appID)
      if (c != ' ') appid += c;
  std::string pubid = GetPubId();
  rt::log::Info("{}", pubid);
  return fmt::format("http://{}{}?adid={}&appid={}&app_version={}&os={}&pubid={}", Host(), kFaqPath,
                     Kestrune::Profile::ADID(), appid, Kestrune::NativeInterface::GetBundleVersion(),
                     kRuntimePlatform, pubid);
}

std::string Share::PrivacyPolicyURL() {
  return fmt::format("https://{}{}?os={}", Host(), kPrivacyPath, kRuntimePlatform);
}

void Share::SendFeedback() { Open("support", FeedbackURL()); }

void Share::ShowPrivacyPolicyNotice() { Open("privacypolicynotice", PrivacyPolicyURL()); }

}  // namespace KXCommon
