/*
 * Writes the active part of the scene as one XML text. BuildPageSource opens the hierarchy element
 * and hands active roots to CompleteChild, which adds an element for an object with a control of
 * its own and then recurses into the children that lead to one. An object without such a control
 * adds no element, so its descendants attach to the nearest ancestor that has one. A single
 * unusable object name abandons the whole text, because the exception passes up through the
 * recursion.
 */
#include "automation/page_source.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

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

// Components already being destroyed do not count, so an object whose last control is on its way
// out is treated as plain.
bool HasInteresting(rt::Object& o) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i)
    if (rt::Component* c = o.ComponentAt(i); !c->IsDestroying() && Interesting(c)) return true;
  return false;
}

// The callback overwrites found at each visit, so returning false has to end the walk at the first
// match; a later plain object would otherwise reset it.
bool Carries(rt::Object& o) {
  bool found = false;
  o.Walk(false, [&](rt::Object& d) {
    found = HasInteresting(d);
    return !found;
  });
  return found;
}

// Tests bytes, not characters: those from 0x80 up pass in any position, so UTF-8 names are
// accepted undecoded. A digit, hyphen or dot may follow but not lead.
bool ValidXmlName(std::string_view n) {
  if (n.empty()) return false;
  auto start = [](unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; };
  auto rest = [&](unsigned char c) { return start(c) || std::isdigit(c) || c == '-' || c == '.'; };
  if (!start(static_cast<unsigned char>(n[0]))) return false;
  for (char c : n.substr(1))
    if (!rest(static_cast<unsigned char>(c))) return false;
  return true;
}

void CompleteChild(rt::Object& g, pugi::xml_node parent, int index) {
  pugi::xml_node node = parent;
  if (HasInteresting(g)) {
    // "Play (1)" becomes "Play..1." and passes, while "(Clone)" becomes ".Clone." and throws,
    // since a dot cannot come first.
    const std::string nodeName = FormatXMLNodeName(g.Name());
    if (!ValidXmlName(nodeName))
      throw std::runtime_error("The object name '" + g.Name() + "' is no valid XML element name");
    const bool clickable = g.Get<rt::UiButton>() || g.Get<rt::UiInputField>();
    const bool checkable = g.Get<rt::UiToggle>() != nullptr;
    const Rect r = Elements::ConstructScreenRect(Element::TransformOf(g));
    // From here node is the new element, so the attributes and the children below go into it and
    // not into parent.
    node = parent.append_child(nodeName.c_str());
    const auto attribute = [&node](const char* name, const std::string& value) {
      node.append_attribute(name).set_value(value.c_str());
    };
    attribute("class", kObjectClass);
    attribute("package", kObjectClass);
    attribute("isRVN", "true");
    attribute("name", g.Name());
    attribute("xpath", Elements::ConstructXPath(Element::TransformOf(g)));
    attribute("index", std::to_string(index));
    attribute("resource-id", "");
    attribute("enabled", LowerBool(g.ActiveSelf()));
    attribute("displayed", LowerBool(g.ActiveInHierarchy()));
    attribute("bounds", fmt::format("[{},{}][{},{}]", static_cast<int>(r.x), static_cast<int>(r.y),
                                    static_cast<int>(r.width), static_cast<int>(r.height)));
    attribute("clickable", LowerBool(clickable));
    attribute("checkable", LowerBool(checkable));
  }
  // The index passed down is the position among all children, skipped ones included: if child 1 is
  // inactive, its neighbours are still written as 0 and 2.
  for (std::size_t i = 0; i < g.ChildCount(); ++i) {
    rt::Object* child = g.Child(i);
    if (child->ActiveInHierarchy() && Carries(*child)) CompleteChild(*child, node, static_cast<int>(i));
  }
}

}  // namespace

std::string FormatXMLNodeName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '(' || c == ')' || std::isspace(static_cast<unsigned char>(c))) c = '.';
  return out;
}

std::string BuildPageSource() {
  pugi::xml_document document;
  pugi::xml_node hierarchy = document.append_child("hierarchy");
  int index = 0;
  for (rt::Object* root : rt::Engine::Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    // Unlike child indexes, root indexes count only the active roots and so have no gaps.
    CompleteChild(*root, hierarchy, index++);
  }
  // One line, no declaration; an element without children still gets its closing tag.
  std::ostringstream xml;
  document.save(xml, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_no_empty_element_tags);
  return xml.str();
}

}  // namespace Automation
