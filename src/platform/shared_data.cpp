/*
 * Works out the publisher part of the bundle identifier once and returns that same string
 * afterwards.
 */
#include "platform/shared_data.h"

#include "platform/native/native_interface.h"
#include "platform/share.h"

namespace KXCommon {

const std::string& SharedDataAndroid::Instance() {
  static const std::string pubId = Share::PubIdOf(Kestrune::NativeInterface::GetBundleIdentifier());
  return pubId;
}

}  // namespace KXCommon
