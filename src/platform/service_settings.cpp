#include "platform/service_settings.h"

#include "app/debugger.h"
#include "platform/encryptor.h"

namespace Kestrune {
namespace {

ServiceSettings& Slot() {
  static ServiceSettings settings;
  return settings;
}

}  // namespace

const ServiceSettings& ServiceSettings::Current() { return Slot(); }

void ServiceSettings::Set(ServiceSettings settings) {
  if (!Encryptor::SetKey(settings.cipherKey)) {
    // The key is a secret: say what is wrong with it, never what it is.
    Diagnostics::Debugger::LogError(
        "ServiceSettings.Set - cipher-key must be 16 ASCII characters; the key in force is kept");
    settings.cipherKey = Slot().cipherKey;
  }
  Slot() = std::move(settings);
}

void ServiceSettings::Reset() {
  Slot() = ServiceSettings{};
  Encryptor::ResetKey();
}

}  // namespace Kestrune
