#pragma once
/// `Scene::PopupItem`: one entry of the popup stack, with the popups queued to open after it.
#include <any>
#include <deque>
#include <functional>
#include <memory>

#include "runtime/core/object.h"
#include "runtime/core/ref.h"

struct PopupItem {
  using Callback = std::function<void(const std::any& result)>;

  PopupItem(rt::Object* popup_, std::any param_, Callback callback_)
      : popup(popup_), param(std::move(param_)), callback(std::move(callback_)) {}
  /// A copy of another entry's popup, param, callback and `hasShown`, with a queue of its own.
  explicit PopupItem(const PopupItem& other)
      : popup(other.popup), hasShown(other.hasShown), param(other.param), callback(other.callback) {}
  PopupItem& operator=(const PopupItem&) = delete;

  bool HasNext() const { return !queue.empty(); }
  /// Becomes the first queued entry (which leaves the queue), not yet shown.
  void Next() {
    std::shared_ptr<PopupItem> next = queue.front();
    queue.pop_front();
    popup = next->popup;
    param = next->param;
    callback = next->callback;
    hasShown = false;
  }
  void CopyTo(PopupItem& other) const {
    other.popup = popup;
    other.param = param;
    other.callback = callback;
    other.hasShown = hasShown;
  }

  rt::Ref<rt::Object> popup;
  /// Its show has started.
  bool hasShown = false;
  /// Given to "OnEnterPopup".
  std::any param;
  /// The close callback, handed the result of `ClosePopup`; may be empty.
  Callback callback;
  std::deque<std::shared_ptr<PopupItem>> queue;
};
