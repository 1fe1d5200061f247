/*
 * Describes the two fixture components and binds each message name to the Listener method that
 * records it, so sends by name arrive.
 */
#include "runtime/ui/ui_fixture.h"

#include "runtime/core/describe.h"
#include "runtime/ui/ui_item.h"

namespace test {

RT_DESCRIBE(Swatch, rt::Renderer) {}

RT_DESCRIBE(Listener, rt::Component) {
  d.Message("Pressed", &Listener::Pressed);
  d.Message("Lifted", &Listener::Lifted);
  d.Message("Clicked", &Listener::Clicked);
  d.Message("Released", &Listener::Released);
  d.Message("Changed", &Listener::Changed);
}

}  // namespace test
