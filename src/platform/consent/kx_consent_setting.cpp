#include "platform/consent/kx_consent_setting.h"

#include "runtime/assets/resources.h"
#include "runtime/core/value.h"

bool KXConsentSetting::DidFillEverything() const {
  return !companyDisplayName.empty() && !termsOfServiceURL.empty() && !privacyPolicyURL.empty() &&
         !advertisingPartnersURL.empty() && !emailAddressForCRM.empty();
}

KXConsentSetting KXConsentSetting::Load(std::string_view company) {
  KXConsentSetting s;
  const rt::Value* doc = rt::Resources::LoadValue("settings/consent/" + std::string(company) + ".yaml");
  if (!doc) return s;
  auto read = [doc](const char* key, std::string& into) {
    if (const rt::Value* v = doc->Find(key))
      if (auto text = v->AsString()) into = *text;
  };
  read("companyDisplayName", s.companyDisplayName);
  read("termsOfServiceURL", s.termsOfServiceURL);
  read("privacyPolicyURL", s.privacyPolicyURL);
  read("advertisingPartnersURL", s.advertisingPartnersURL);
  read("emailAddressForCRM", s.emailAddressForCRM);
  return s;
}

std::string FillPlaces(std::string text, std::initializer_list<std::string_view> values) {
  int i = 0;
  for (std::string_view value : values) {
    std::string place = "{" + std::to_string(i++) + "}";
    for (size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + value.size()))
      text.replace(at, place.size(), value);
  }
  return text;
}
