#include "platform/gdpr_agree_advertisement.h"

#include "runtime/core/log.h"

namespace Kestrune::GDPR::Promotion {
namespace {

std::shared_ptr<PartnerConsent>& Installed() {
  static std::shared_ptr<PartnerConsent> networks;
  return networks;
}

}  // namespace

PartnerConsent* PartnerConsent::Current() { return Installed().get(); }
void PartnerConsent::Install(std::shared_ptr<PartnerConsent> networks) { Installed() = std::move(networks); }

void GDPRAgreeAdvertisement::ConsentAgree(bool isAgreed) {
  rt::log::Info("Kestrune.GDPR.Promotion.GDPRAgreeAdvertisement::GDPRAgree : {}",
                isAgreed ? "True" : "False");
  PartnerConsent* n = PartnerConsent::Current();
  if (!n) return;
  n->SetHasUserConsent(isAgreed);
  n->SetRestrictDataCollection(!isAgreed);
  n->SetConsentObject({{"gdpr_consent_available", "true"}, {"gdpr", isAgreed ? "1" : "0"}});
  n->SetConsent(isAgreed);
  n->SetConsentMetadata(isAgreed);
  n->SetConsentStatus(isAgreed ? kStatusAgreed : kStatusRefused, kConsentVersion);
}

}  // namespace Kestrune::GDPR::Promotion
