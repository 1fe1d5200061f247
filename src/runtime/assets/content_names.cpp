/*
 * Keeps one program-wide list of the names content must supply, appended to by Declare and handed
 * back whole by All.
 */
#include "runtime/assets/content_names.h"

namespace rt {
namespace {

// Built on first use, so a declaration that runs before main from another source file finds the
// list ready, whatever the order of initialisation.
std::vector<ContentName>& Names() {
  static std::vector<ContentName> names;
  return names;
}

}  // namespace

void ContentNames::Declare(ContentKind kind, std::string name, std::string declaredBy) {
  Names().push_back({kind, std::move(name), std::move(declaredBy)});
}

const std::vector<ContentName>& ContentNames::All() { return Names(); }

const char* ContentNames::KindName(ContentKind kind) {
  switch (kind) {
    case ContentKind::Sprite:
      return "sprite";
    case ContentKind::Sound:
      return "sound";
    case ContentKind::Template:
      return "template";
    case ContentKind::Scene:
      return "scene";
    case ContentKind::Text:
      return "text";
    case ContentKind::Popup:
      return "popup";
  }
  return "?";
}

}  // namespace rt
