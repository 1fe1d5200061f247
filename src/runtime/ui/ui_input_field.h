#pragma once
/// A one-line text field. A tap gives it the text focus (see input.h); then typed text goes in at
/// the caret, Backspace and Delete take out the character before or after it, Left, Right, Home
/// and End move it, and Enter submits the text and gives the focus up. A press anywhere else, or
/// the field's deactivation, also takes the focus away.
///
/// The field shows its text through a label: the one it is given, else the label of its
/// descendant named "Text". While the text is empty the label shows the placeholder, in the
/// placeholder colour; otherwise the text, in the colour the label had when the field woke.
///
/// Text is counted in characters (code points), never bytes, and holds no control characters.
/// With a maximum length, typing stops there and longer text is cut.
#include <string>
#include <string_view>

#include "runtime/core/color.h"
#include "runtime/input/input.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"

namespace rt {

class UiInputField : public UiItem, public TextReceiver {
  RT_COMPONENT(UiInputField)
 public:
  const std::string& Text() const { return text_; }
  /// Cleans and cuts the text to the maximum length and puts the caret at its end; raises
  /// `onChanged` when the text changed.
  void SetText(std::string_view text);
  /// Shown while the text is empty.
  const std::string& Placeholder() const { return placeholder_; }
  void SetPlaceholder(std::string text);
  const Color& PlaceholderColor() const { return placeholderColor_; }
  void SetPlaceholderColor(const Color& c);
  Label* TextLabel() const { return label_.Get(); }
  void SetTextLabel(Label* label);
  /// In characters; 0 means no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int characters);
  /// The caret, in characters from the start: 0 to the text's length.
  size_t Caret() const { return caret_; }
  void SetCaret(size_t characters);

  bool IsFocused() const;
  /// Takes the text focus; does nothing unless the field is active and interactable.
  void Focus();
  void Unfocus();

  /// The text after each edit; the text when Enter was pressed.
  Event<UiInputField&, const std::string&> onChanged, onSubmitted;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnClicked() override;
  void OnKey(const KeyEvent& e) override;
  void OnText(std::string_view text) override;

 private:
  size_t Length() const;
  void Replace(std::string text, size_t caret);
  void Show();

  std::string text_;
  std::string placeholder_;
  Color placeholderColor_{0.5f, 0.5f, 0.5f, 1};
  Ref<Label> label_;
  Color textColor_ = Color::White();
  int maxLength_ = 0;
  size_t caret_ = 0;
};

}  // namespace rt
