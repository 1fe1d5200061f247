#pragma once
/// The registry of the live platform service components.
///
/// Each service component writes its own field when it is created (the attribution and
/// customer-support managers when they initialise) and everyone else reads it from here. A field
/// reads as empty while its component does not exist, and again once that component is destroyed:
/// callers test for that where the service is optional (the ad manager, the attribution manager).
/// The analytics field is kept for its name; nothing writes or reads it.
#include "runtime/core/ref.h"

class PursewellContext;
class AdManager;
class AttributionManager;
class SupportDeskManager;
class ZEPTAHelper;

namespace Kestrune {

class PlatformContext;

struct Context {
  static inline rt::Ref<PlatformContext> KXPlatform;
  static inline rt::Ref<::PursewellContext> Pursewell;
  static inline rt::Ref<::ZEPTAHelper> ZEPTA;
  static inline rt::Ref<::AdManager> AdManager;
  static inline rt::Ref<::AttributionManager> AttributionHelper;
  static inline rt::Ref<::SupportDeskManager> SupportDeskManager;

  /// Empties every field; a test that boots a fresh game calls it.
  static void Reset() {
    KXPlatform = {};
    Pursewell = {};
    ZEPTA = {};
    AdManager = {};
    AttributionHelper = {};
    SupportDeskManager = {};
  }
};

}  // namespace Kestrune
