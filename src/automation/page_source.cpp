#include "automation/page_source.h"

#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "automation/element.h"
#include "automation/reply.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_input_field.h"
#include "runtime/ui/ui_item.h"
#include "runtime/ui/ui_scroll_area.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

namespace Automation {
namespace {

constexpr const char* kObjectClass = "rt::Object";

bool Interesting(rt::Component* c) {
  return dynamic_cast<rt::UiItem*>(c) || dynamic_cast<rt::UiScrollArea*>(c) ||
         dynamic_cast<rt::UiToggleGroup*>(c) || dynamic_cast<rt::Label*>(c);
}

bool HasInteresting(rt::Object& o) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i)
    if (rt::Component* c = o.ComponentAt(i); !c->IsDestroying() && Interesting(c)) return true;
  return false;
}

bool Carries(rt::Object& o) {
  bool found = false;
  o.Walk(false, [&](rt::Object& d) {
    found = HasInteresting(d);
    return !found;
  });
  return found;
}

bool ValidXmlName(std::string_view n) {
  if (n.empty()) return false;
  auto start = [](unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; };
  auto rest = [&](unsigned char c) { return start(c) || std::isdigit(c) || c == '-' || c == '.'; };
  if (!start(static_cast<unsigned char>(n[0]))) return false;
  for (char c : n.substr(1))
    if (!rest(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string Escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void CompleteChild(rt::Object& g, std::string& xml, int index) {
  bool listed = HasInteresting(g);
  std::string nodeName;
  if (listed) {
    nodeName = FormatXMLNodeName(g.Name());
    if (!ValidXmlName(nodeName))
      throw std::runtime_error("The object name '" + g.Name() + "' is no valid XML element name");
    bool clickable = g.Get<rt::UiButton>() || g.Get<rt::UiInputField>();
    bool checkable = g.Get<rt::UiToggle>() != nullptr;
    Rect r = Elements::ConstructScreenRect(Element::TransformOf(g));
    xml += fmt::format(
        "<{} class=\"{}\" package=\"{}\" isRVN=\"true\" name=\"{}\" xpath=\"{}\" index=\"{}\" "
        "resource-id=\"\" "
        "enabled=\"{}\" displayed=\"{}\" bounds=\"[{},{}][{},{}]\" clickable=\"{}\" checkable=\"{}\">",
        nodeName, kObjectClass, kObjectClass, Escaped(g.Name()),
        Escaped(Elements::ConstructXPath(Element::TransformOf(g))), index, LowerBool(g.ActiveSelf()),
        LowerBool(g.ActiveInHierarchy()), static_cast<int>(r.x), static_cast<int>(r.y),
        static_cast<int>(r.width), static_cast<int>(r.height), LowerBool(clickable), LowerBool(checkable));
  }
  for (std::size_t i = 0; i < g.ChildCount(); ++i) {
    rt::Object* child = g.Child(i);
    if (child->ActiveInHierarchy() && Carries(*child)) CompleteChild(*child, xml, static_cast<int>(i));
  }
  if (listed) xml += "</" + nodeName + ">";
}

}  // namespace

std::string FormatXMLNodeName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '(' || c == ')' || std::isspace(static_cast<unsigned char>(c))) c = '.';
  return out;
}

std::string BuildPageSource() {
  std::string xml = "<hierarchy>";
  int index = 0;
  for (rt::Object* root : rt::Engine::Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    CompleteChild(*root, xml, index++);
  }
  xml += "</hierarchy>";
  return xml;
}

}  // namespace Automation
