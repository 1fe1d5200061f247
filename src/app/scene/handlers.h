#pragma once
/// The handler contract of the scene framework.
///
/// Every member of a framework scene (a full screen, a popup or an overlay; see scene.h) carries a
/// handler: a component that also implements one of these interfaces. The framework never calls
/// the interfaces itself: it sends each callback as a named message to the member's object, so the
/// handler must describe the messages it receives (`d.Message("OnEnterScene", ...)` in its
/// `RT_DESCRIBE`). The interfaces say what a member must answer to, and let the framework find its
/// handler by type.
///
/// The enter callbacks receive the caller's param as a `std::any`; when the caller gave none they
/// receive the member's own object as an `rt::Object*`.
///
/// `IAnimationHandler` is the one the framework calls directly: a popup may carry a component that
/// plays its show and hide animations as tasks (see app/popup/).
#include <any>

#include "runtime/core/task.h"

class IHandlerBase {
 public:
  virtual ~IHandlerBase() = default;
  /// Sent as "DoDataExchange" before every enter callback.
  virtual void DoDataExchange() = 0;
};

class IGameScene : public virtual IHandlerBase {
 public:
  virtual void OnEnterScene(const std::any& param) = 0;
  virtual void OnLeaveScene() = 0;
};

class IPopupWnd : public virtual IHandlerBase {
 public:
  virtual void OnEnterPopup(const std::any& param) = 0;
  virtual void OnLeavePopup() = 0;
};

class IUIOverlay : public virtual IHandlerBase {
 public:
  // The spellings are the message names that every overlay handler receives.
  virtual void OnEnterUIOveray(const std::any& param) = 0;
  virtual void OnLeaveUIOveray() = 0;
};

class IAnimationHandler {
 public:
  virtual ~IAnimationHandler() = default;
  /// Plays the show animation; ends when the popup stands in its final shown state.
  virtual rt::Task CoShowAnimation() = 0;
  /// Plays the hide animation; ends when it is complete.
  virtual rt::Task CoHideAnimation() = 0;
};
