#pragma once
/// What the UI tests share: a renderer that only holds a colour, and a component that writes the
/// named messages it receives into `test::Heard()`.
#include "runtime/draw/renderer.h"
#include "runtime/input/pointer_fixture.h"
#include "runtime/ui/ui_item.h"

namespace test {

class Swatch : public rt::Renderer {
  RT_COMPONENT(Swatch)
 public:
  rt::Bounds LocalBounds() const override { return {}; }
  void Submit(rt::DrawList&) const override {}
};

/// Receives "Pressed", "Lifted", "Clicked", "Released" and "Changed", each with the sender.
class Listener : public rt::Component {
  RT_COMPONENT(Listener)
 private:
  void Note(const char* what, rt::UiItem* from) { Heard().push_back(from->Obj().Name() + ">" + what); }
  void Pressed(rt::UiItem* from) { Note("Pressed", from); }
  void Lifted(rt::UiItem* from) { Note("Lifted", from); }
  void Clicked(rt::UiItem* from) { Note("Clicked", from); }
  void Released(rt::UiItem* from) { Note("Released", from); }
  void Changed(rt::UiItem* from) { Note("Changed", from); }
};

}  // namespace test
