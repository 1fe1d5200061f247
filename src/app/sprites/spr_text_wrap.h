#pragma once
/// Small helpers over the labels of the sprite screens.
///
/// `SprTextMeshExt::From` writes any value into a label as its text and so has it laid out
/// again. `SprTextWrap<T>` binds one label to a value: assigning a new value rewrites the text
/// (through an optional converter to text), assigning an equal one does nothing, so a screen may
/// assign every frame without laying the label out again. Main thread only.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "runtime/text/label.h"

namespace SprTextMeshExt {

/// The text form of a value: text as it stands, anything else as fmt writes it.
template <class T>
std::string TextOf(const T& val) {
  if constexpr (std::is_convertible_v<const T&, std::string>) {
    return std::string(val);
  } else {
    return fmt::format("{}", val);
  }
}

/// Sets `mesh`'s text to the text form of `val` and answers `mesh`. A label lays itself out again
/// on the next question or draw after any change, so setting the text is the whole commit.
template <class T>
rt::Label& From(rt::Label& mesh, const T& val) {
  mesh.SetText(TextOf(val));
  return mesh;
}

}  // namespace SprTextMeshExt

template <class T>
class SprTextWrap {
 public:
  using Converter = std::function<std::string(const T&)>;

  /// Binds the label; the value starts as T's default and the text is not touched.
  explicit SprTextWrap(rt::Label& mesh) : mesh_(&mesh) {}
  /// Binds the label and shows `initVal`; the format text plays no part.
  SprTextWrap(rt::Label& mesh, T initVal, [[maybe_unused]] const std::string& formatStr) : mesh_(&mesh) {
    setValue(std::move(initVal));
  }

  const T& Value() const { return myValue_; }
  /// An equal value changes nothing. With a converter, the label is rewritten only when the
  /// converted text differs from what it shows.
  void SetValue(T v) {
    if (v == myValue_) return;
    myValue_ = std::move(v);
    if (!customConv_) {
      SprTextMeshExt::From(*mesh_, myValue_);
      return;
    }
    std::string t = customConv_(myValue_);
    if (t != mesh_->Text()) SprTextMeshExt::From(*mesh_, t);
  }
  /// Stores `val` and writes it to the label, also when it equals the current value.
  void setValue(T val) {  // NOLINT(readability-identifier-naming): beside `SetValue` on purpose
    myValue_ = std::move(val);
    SprTextMeshExt::From(*mesh_, myValue_);
  }
  /// Installs or replaces the converter; the text follows at the next change of the value.
  void SetCustomConverter(Converter conv) { customConv_ = std::move(conv); }

 private:
  rt::Label* mesh_;
  T myValue_{};
  Converter customConv_;
};
