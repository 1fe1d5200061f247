/*
 * Drives a text field the way a player does, with taps, queued text and queued keys, and checks
 * what it holds and reports. Tap gives the focus, Type and Press put input in the queue and run a
 * step, and the field's two events append to `changes` and `submitted`. Text and keys wait in
 * Input until a step runs, so an expectation on the text has to come after one.
 */
#include <gtest/gtest.h>

#include "runtime/text/label.h"
#include "runtime/ui/ui_fixture.h"
#include "runtime/ui/ui_input_field.h"

using rt::Input;
using rt::Key;
using rt::Object;
using rt::UiInputField;

namespace {

class InputFields : public test::PointerTest {
 protected:
  // The base fixture is set up first because Box and Step depend on it. Both subscriptions are
  // owned by the field and write into the fixture, so a test sees each edit in order.
  void SetUp() override {
    PointerTest::SetUp();
    field = Box("field", {0, 0, 0}, {4, 1})->Add<UiInputField>();
    field->onChanged.Subscribe(field, [this](UiInputField&, const std::string& t) { changes.push_back(t); });
    field->onSubmitted.Subscribe(field,
                                 [this](UiInputField&, const std::string& t) { submitted.push_back(t); });
    Box("elsewhere", {0, -2, 0})->Add<test::Probe>();
    Step();
  }
  static void Tap(float x, float y) {
    Down(x, y);
    Up(x, y);
  }
  // Pushes the whole string as one piece of text, so "ca" makes one change and not two.
  static void Type(std::string_view text) {
    Input::PushText(text);
    Step();
  }
  // Queues the down and the up together, so a single step handles both and no key stays held for
  // the next one.
  static void Press(Key k) {
    Input::PushKey({k, true});
    Input::PushKey({k, false});
    Step();
  }
  UiInputField* field = nullptr;
  std::vector<std::string> changes, submitted;
};

TEST_F(InputFields, ATapFocusesThenTypingEditsAtTheCaretAndEnterSubmits) {
  Type("lost");
  EXPECT_EQ(field->Text(), "") << "nothing is typed into an unfocused field";
  Tap(0, 0);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(Input::WantsText());
  Type("ca");
  // The caret counts characters: c, a, f and é give 4, although the text is five bytes long. The
  // Backspace below then has to remove both bytes of é.
  Type("f\xC3\xA9");  // é: one character of two bytes
  EXPECT_EQ(field->Caret(), 4u);
  Press(Key::Backspace);
  EXPECT_EQ(field->Text(), "caf");
  Press(Key::Home);
  Press(Key::Right);
  Type("h");
  Press(Key::Delete);
  EXPECT_EQ(field->Text(), "chf");
  EXPECT_EQ(field->Caret(), 2u);
  // From "chf" with the caret at 2: "o" gives "chof", the two Backspaces give "chf" and "cf" with
  // the caret at 1, and "ie" gives "cief". Applying all text before all keys would end elsewhere.
  Input::PushText("o");  // in one step: typed, repeated Backspace, typed
  Input::PushKey({Key::Backspace, true});
  Input::PushKey({Key::Backspace, true, true});
  Input::PushText("ie");
  Step();
  EXPECT_EQ(field->Text(), "cief") << "the step's keys and text apply in the order they came";
  Press(Key::Enter);
  EXPECT_EQ(submitted, std::vector<std::string>{"cief"});
  EXPECT_FALSE(field->IsFocused()) << "Enter gives the focus up";
  EXPECT_FALSE(Input::WantsText());
  EXPECT_EQ(changes, (std::vector<std::string>{"ca", "caf\xC3\xA9", "caf", "chaf", "chf", "chof", "chf", "cf",
                                               "cief"}));
}

TEST_F(InputFields, TheMaximumLengthCountsCharactersAndCutsTypingAndSetText) {
  field->SetMaxLength(4);
  field->SetText(
      "\xE0\xB8\x81\xE0\xB8\xB2"
      "abc");  // two Thai characters, then three letters
  // Four characters remain of the five given, which is eight bytes, as each Thai character takes
  // three.
  EXPECT_EQ(field->Text(),
            "\xE0\xB8\x81\xE0\xB8\xB2"
            "ab");
  EXPECT_EQ(field->Caret(), 4u);
  Tap(0, 0);
  Press(Key::Left);
  Type("xyz");
  EXPECT_EQ(field->Text(),
            "\xE0\xB8\x81\xE0\xB8\xB2"
            "ab")
      << "full: typing stops";
  // The caret stands at 3, after the "a", so that letter goes and the "x" takes its place before
  // the "b".
  Press(Key::Backspace);
  Type("xyz");
  EXPECT_EQ(field->Text(),
            "\xE0\xB8\x81\xE0\xB8\xB2"
            "xb")
      << "one place free: one character goes in";
  field->SetMaxLength(1);
  EXPECT_EQ(field->Text(), "\xE0\xB8\x81");
  EXPECT_LE(field->Caret(), 1u);
}

TEST_F(InputFields, APressElsewhereOrDeactivationTakesTheFocusAway) {
  Tap(0, 0);
  Down(0, 0.2f);  // a second press on the field keeps it
  Up(0, 0.2f);
  EXPECT_TRUE(field->IsFocused());
  Down(0, -2);
  EXPECT_FALSE(field->IsFocused()) << "gone at the press, before any lift";
  Up(0, -2);
  Tap(0, 0);
  field->Obj().SetActive(false);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(Input::TextFocus(), nullptr);
  field->Obj().SetActive(true);
  // Made non-interactable while active, so neither the tap nor the direct call to Focus may
  // succeed.
  field->SetInteractable(false);
  Tap(0, 0);
  field->Focus();
  EXPECT_FALSE(field->IsFocused()) << "a field that is not interactable takes no focus";
}

TEST_F(InputFields, ItsLabelShowsThePlaceholderWhileEmptyAndTheTextOtherwise) {
  const rt::Color ink{0.1f, 0.2f, 0.3f, 1}, hint{0.6f, 0.6f, 0.6f, 0.5f};
  Object* o = Box("named", {0, 2, 0}, {4, 1});
  // Kept inactive while it is put together, so the field wakes with its label, placeholder and
  // colours already in place.
  o->SetActive(false);
  auto* label = Object::Create("Text", Object::Create("frame", o))->Add<rt::Label>();
  label->SetColor(ink);
  auto* named = o->Add<UiInputField>();
  named->SetPlaceholder("Your name");
  named->SetPlaceholderColor(hint);
  o->SetActive(true);
  EXPECT_EQ(named->TextLabel(), label) << "found by name among the descendants";
  EXPECT_EQ(label->Text(), "Your name");
  EXPECT_EQ(label->GetColor(), hint);
  Tap(0, 2);
  Type("Pim");
  EXPECT_EQ(label->Text(), "Pim");
  // The label's own colour comes back with the text, so the placeholder colour must not replace it
  // for good.
  EXPECT_EQ(label->GetColor(), ink);
  for (int i = 0; i < 3; ++i) Press(Key::Backspace);
  EXPECT_EQ(label->Text(), "Your name");
  EXPECT_EQ(label->GetColor(), hint);
}

}  // namespace
