/*
 * Edits text through keys and typed characters and shows it, or a placeholder, on a label. A click
 * takes the text focus from Input; Enter, disabling or a press elsewhere gives it up. Edits build
 * a whole new string and hand it to Replace, which keeps the caret, label and listeners in step.
 * The caret and the maximum length count characters while strings are cut by bytes, so
 * utf8::Offset converts between them.
 */
#include "runtime/ui/ui_input_field.h"

#include <algorithm>

#include "runtime/core/describe.h"
#include "runtime/input/utf8.h"

namespace rt {
namespace {

// The descendant whose label shows the text, when no label is given.
constexpr const char* kLabelName = "Text";

// Cuts well-formed text to at most `max` characters (0: no limit).
std::string Cut(std::string text, int max) {
  if (max > 0) text.resize(utf8::Offset(text, static_cast<size_t>(max)));
  return text;
}

}  // namespace

RT_DESCRIBE(UiInputField, UiItem) {
  d.Field("text", &UiInputField::text_);
  d.Field("placeholder", &UiInputField::placeholder_);
  d.Field("placeholderColor", &UiInputField::placeholderColor_);
  d.Field("label", &UiInputField::label_);
  d.Field("maxLength", &UiInputField::maxLength_);
}

void UiInputField::SetText(std::string_view text) {
  // Cleaned before it is cut, so the limit counts only characters that are kept.
  std::string clean = Cut(utf8::CleanTyped(text), maxLength_);
  size_t end = utf8::Length(clean);
  Replace(std::move(clean), end);
}

void UiInputField::SetPlaceholder(std::string text) {
  placeholder_ = std::move(text);
  Show();
}

void UiInputField::SetPlaceholderColor(const Color& c) {
  placeholderColor_ = c;
  Show();
}

void UiInputField::SetTextLabel(Label* label) {
  label_ = label;
  // Remembered before Show can overwrite it with the placeholder colour.
  if (label) textColor_ = label->GetColor();
  Show();
}

void UiInputField::SetMaxLength(int characters) {
  // A negative limit becomes 0, which is no limit. With "abcdef", the caret at 5 and a new limit
  // of 3, the text becomes "abc" and Replace pulls the caret back to 3.
  maxLength_ = std::max(0, characters);
  Replace(Cut(text_, maxLength_), caret_);
}

void UiInputField::SetCaret(size_t characters) { caret_ = std::min(characters, Length()); }

bool UiInputField::IsFocused() const { return Input::TextFocus() == this; }

void UiInputField::Focus() {
  if (IsActiveAndEnabled() && Interactable()) Input::SetTextFocus(this);
}

void UiInputField::Unfocus() {
  // The check keeps this field from clearing a focus that another field holds.
  if (IsFocused()) Input::SetTextFocus(nullptr);
}

void UiInputField::Awake() {
  // Text that a scene file set is cleaned like typed text.
  text_ = Cut(utf8::CleanTyped(text_), maxLength_);
  caret_ = Length();
  if (label_.Empty())
    if (Object* named = Obj().FindDeep(kLabelName, true); named && named != &Obj())
      label_ = named->Get<Label>();
  if (Label* label = label_.Get()) textColor_ = label->GetColor();
  Show();
  Input::PointerDownAnywhere().Subscribe(this, [this](const PointerEventData& e) {
    // Only a press whose target is this very object keeps the focus.
    if (e.target != &Obj()) Unfocus();
  });
}

void UiInputField::OnDisable() { Unfocus(); }

void UiInputField::OnClicked() { Focus(); }

void UiInputField::OnKey(const KeyEvent& e) {
  if (!e.down) return;
  size_t at = utf8::Offset(text_, caret_);
  switch (e.key) {
    case Key::Backspace:
      if (caret_ > 0) {
        size_t from = utf8::Offset(text_, caret_ - 1);
        // Removes the bytes between the two offsets: in "aé" with the caret at 2 they are 1 and 3,
        // which leaves "a" and the caret at 1.
        Replace(text_.substr(0, from) + text_.substr(at), caret_ - 1);
      }
      break;
    case Key::Delete:
      if (caret_ < Length())
        Replace(text_.substr(0, at) + text_.substr(utf8::Offset(text_, caret_ + 1)), caret_);
      break;
    case Key::Left:
      SetCaret(caret_ > 0 ? caret_ - 1 : 0);
      break;
    case Key::Right:
      // SetCaret stops this at the end of the text.
      SetCaret(caret_ + 1);
      break;
    case Key::Home:
      SetCaret(0);
      break;
    case Key::End:
      SetCaret(Length());
      break;
    case Key::Enter:
      // Raised before the focus is given up, so handlers still find the field focused.
      onSubmitted.Raise(*this, text_);
      Unfocus();
      break;
    default:
      break;
  }
}

void UiInputField::OnText(std::string_view text) {
  std::string typed = utf8::CleanTyped(text);
  if (maxLength_ > 0) {
    // The inner min keeps the unsigned subtraction from wrapping below zero. With a limit of 5 and
    // 3 characters present, room is 2, so typing "wxyz" inserts "wx".
    size_t room = static_cast<size_t>(maxLength_) - std::min(Length(), static_cast<size_t>(maxLength_));
    typed.resize(utf8::Offset(typed, room));
  }
  if (typed.empty()) return;
  size_t at = utf8::Offset(text_, caret_);
  size_t caret = caret_ + utf8::Length(typed);
  Replace(text_.substr(0, at) + typed + text_.substr(at), caret);
}

size_t UiInputField::Length() const { return utf8::Length(text_); }

void UiInputField::Replace(std::string text, size_t caret) {
  bool changed = text != text_;
  text_ = std::move(text);
  // Clamped after the new text is stored, because Length reads text_. The caret moves even if the
  // text is the same, but the label and listeners are then left alone.
  caret_ = std::min(caret, Length());
  if (!changed) return;
  Show();
  onChanged.Raise(*this, text_);
}

void UiInputField::Show() {
  Label* label = label_.Get();
  if (!label) return;
  bool empty = text_.empty();
  label->SetText(empty ? placeholder_ : text_);
  label->SetColor(empty ? placeholderColor_ : textColor_);
}

}  // namespace rt
