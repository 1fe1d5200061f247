/*
 * Answers the platform's device questions from the game window, the environment and /proc, and
 * plays out trips to outside screens as a pause and a later resume. Requests that leave the game
 * go through LeaveAndComeBack, which pauses at once and queues the resume and the listener's
 * answer; requests that lead nowhere go through StayedIn. An alert instead waits for AnswerAlert.
 * Notifications sit in a map that a Late phase hook scans.
 */
#include "desktop/desktop_device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/task_manager.h"
#include "desktop/desktop_alert.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/draw/camera.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"

// POSIX leaves this declaration to the program. Spawn passes it on so that the opener inherits the
// game's environment.
extern char** environ;

namespace {

using Kestrune::Native::DevicePoint;

constexpr float kDesktopDpi = 96;
constexpr float kBaseDpi = 160;
constexpr int kBannerDp = 50;

bool IsWebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

// Starts the opener with the address as its one argument; no shell sees it.
bool Spawn(const std::string& program, const std::string& url) {
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Waiting for the child reaps it, so no zombie process stays behind; a detached thread does it
  // so that the frame is not held up.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  // True says only that the opener was started; its exit status is not looked at.
  return true;
}

}  // namespace

DesktopDevice::DesktopDevice(Settings settings) : settings_(std::move(settings)) {
  // The hook holds a bare pointer to this object, which is why the destructor has to remove it.
  frameHook_ = rt::Engine::AddPhaseHook(rt::Phase::Late, [this] { AnnounceDue(); });
}

DesktopDevice::~DesktopDevice() { rt::Engine::RemovePhaseHook(frameHook_); }

std::string DesktopDevice::CountryOfLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  size_t under = locale.find('_');
  // Two characters must follow the underscore: "en_U" has 4 and would need 5, so it names no
  // country.
  if (under == std::string_view::npos || under + 3 > locale.size()) return {};
  std::string code(locale.substr(under + 1, 2));
  for (char c : code)
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
  // A text that ends right after the code, such as "en_US", is treated as if a codeset followed.
  // In "zh_Hant" the character here is 'n', so the result is empty.
  char after = under + 3 < locale.size() ? locale[under + 3] : '.';
  if (after != '.' && after != '@') return {};
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

std::string DesktopDevice::CountryFromEnvironment() {
  // The first variable that is set and not empty decides, even when it names no country: with
  // LC_ALL "C" and LANG "de_DE.UTF-8" the result is empty.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return CountryOfLocale(value);
  }
  return {};
}

std::string DesktopDevice::LocaleCountry() {
  return settings_.country.empty() ? CountryFromEnvironment() : settings_.country;
}

bool DesktopDevice::init() { return failure_ != Failure::Init; }

DevicePoint DesktopDevice::GetDeviceSize() { return {rt::Screen::Width(), rt::Screen::Height()}; }

DevicePoint DesktopDevice::ContentSize() { return {rt::Screen::Width(), rt::Screen::Height()}; }

Kestrune::Native::DisplayMetrics DesktopDevice::Metrics() {
  float dpi = rt::Screen::Dpi() > 0 ? rt::Screen::Dpi() : kDesktopDpi;
  return {rt::Screen::Width(), rt::Screen::Height(), dpi, dpi};
}

int DesktopDevice::GetBannerHeightInPixel(std::string_view) {
  // At the fallback density this is 50 * 96 / 160 = 30 pixels. The cast drops a fraction, so 100
  // dpi gives 31.
  return static_cast<int>(static_cast<float>(kBannerDp) * Metrics().ydpi / kBaseDpi);
}

bool DesktopDevice::CanOpenURL(std::string_view url) { return IsWebAddress(url); }

void DesktopDevice::OpenURL(std::string_view url) {
  // Addresses may come from server messages: only web pages are handed to the desktop.
  if (!IsWebAddress(url)) {
    rt::log::Warning("DesktopDevice.OpenURL : not a web address, not opened : {}", url);
    StayedIn();
    return;
  }
  // The resume is queued before the opener starts, so a failed start still brings the game back.
  // The caller learns of a failure only from the log.
  LeaveAndComeBack({});
  if (failure_ == Failure::OpenUrl || !Spawn(settings_.urlOpener, std::string(url)))
    rt::log::Warning("DesktopDevice.OpenURL : {} could not open {}", settings_.urlOpener, url);
}

void DesktopDevice::OpenStore(std::string_view appid) {
  rt::log::Info("DesktopDevice.OpenStore : the desktop has no store page for {}", appid);
  StayedIn();
}

void DesktopDevice::setListener(std::shared_ptr<Kestrune::Native::NativeInterfaceListener> listener) {
  listener_ = std::move(listener);
}

void DesktopDevice::showAlert(std::string_view title, std::string_view message,
                              std::string_view positiveButton, std::string_view negativeButton) {
  // Kept apart from listener_, so a later setListener does not redirect the answer to this alert.
  alert_ = listener_;
  rt::Engine::BroadcastPause(true);
  if (!DesktopAlert::Open(title, message, positiveButton, negativeButton)) AnswerAlert(std::nullopt);
}

void DesktopDevice::AnswerAlert(std::optional<std::string> pressed) {
  // Emptying alert_ before the callback makes a second answer return early, and a new alert opened
  // by the callback is not wiped afterwards.
  auto listener = std::move(alert_);
  alert_ = nullptr;
  if (!listener) return;
  rt::Engine::BroadcastPause(false);
  if (pressed)
    listener->alertButtonClicked(*pressed);
  else
    listener->alertButtonCanceled();
}

void DesktopDevice::showShare(std::string_view, std::string_view) {
  // The queued answer holds its own shared pointer, so this listener stays alive and is the one
  // told even if setListener replaces it meanwhile.
  auto listener = listener_;
  LeaveAndComeBack([listener] {
    if (listener) listener->showShareClosed(true);
  });
}

void DesktopDevice::takePhoto(int, int, std::string_view) {
  auto listener = listener_;
  LeaveAndComeBack([listener] {
    if (listener) listener->takePhotoCanceled();
  });
}

void DesktopDevice::selectAlbum(int, int, std::string_view) {
  auto listener = listener_;
  LeaveAndComeBack([listener] {
    if (listener) listener->selectAlbumCanceled();
  });
}

void DesktopDevice::grantPermission(std::string_view) {
  auto listener = listener_;
  TaskManager::DoNextFrame(
      [listener] {
        if (listener) listener->OnPermissionGranted(Kestrune::Native::kPermissionGranted);
      },
      1);
}

int DesktopDevice::HasPermission(std::string_view) { return Kestrune::Native::kPermissionGranted; }

int64_t DesktopDevice::getPSS() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  // Both counts are in pages, the second being the resident part: 25600 pages of 4096 bytes give
  // 100 MiB. A failed read gives 0.
  if (!(statm >> size >> resident)) return 0;
  return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

void DesktopDevice::SetMemoryListener(std::shared_ptr<Kestrune::Native::MemoryListener> listener) {
  memoryListener_ = std::move(listener);
}

void DesktopDevice::ShareImage(std::string_view title, std::string_view, std::string_view imagePath) {
  rt::log::Info("DesktopDevice.ShareImage : \"{}\" has no share sheet here; the picture is kept at {}", title,
                imagePath.empty() ? "(none)" : imagePath);
  LeaveAndComeBack({});
}

void DesktopDevice::StayedIn() {
  // No pause and resume follow, so the trip marked for them would hold over the next real one.
  if (Kestrune::PlatformContext* info = Kestrune::Platform::Info()) info->recoverPoint.reset();
}

void DesktopDevice::LeaveAndComeBack(std::function<void()> answer) {
  rt::Engine::BroadcastPause(true);
  // The queued step does not touch the device, so it can run after the device is gone. The resume
  // goes first, so the answer comes after the game has been told to go on.
  TaskManager::DoNextFrame(
      [answer = std::move(answer)] {
        rt::Engine::BroadcastPause(false);
        if (answer) answer();
      },
      1);
}

bool DesktopDevice::registNotification(std::string_view message, std::string_view title,
                                       std::string_view date, std::string_view, int requestCode, bool) {
  // A date that does not parse is refused here, since AnnounceDue could never find it due.
  if (!rt::formats::ParseDate(date, rt::formats::DateFormat::GeneralDateTime)) return false;
  // A request code holds one notification: registering it again replaces the texts and the date
  // and clears the announced flag.
  notifications_[requestCode] = {std::string(title), std::string(message), std::string(date)};
  return true;
}

bool DesktopDevice::unregistNotification(int requestCode) { return notifications_.erase(requestCode) > 0; }

void DesktopDevice::AnnounceDue() {
  if (notifications_.empty()) return;
  auto now = rt::Clocks::LocalNow().Wall();
  for (auto& [code, n] : notifications_) {
    if (n.announced) continue;
    auto when = rt::formats::ParseDate(n.date, rt::formats::DateFormat::GeneralDateTime);
    if (when && *when <= now) {
      // An announced entry stays in the map until it is unregistered; the flag keeps later frames
      // from logging it again.
      n.announced = true;
      rt::log::Info("Notification {} is due: {} - {}", code, n.title, n.message);
    }
  }
}
