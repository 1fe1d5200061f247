#pragma once
/// The page source: an XML tree of the objects on screen that carry UI controls (buttons, input
/// fields, toggles, scroll areas, labels), with their names, paths, screen bounds and states.
#include <string>
#include <string_view>

namespace rt {
class Object;
}

namespace Automation {

/// The XML text of the page source of every active root object. Throws when an object's name
/// cannot become an XML element name.
std::string BuildPageSource();
/// "(", ")" and whitespace become ".".
std::string FormatXMLNodeName(std::string_view name);

}  // namespace Automation
