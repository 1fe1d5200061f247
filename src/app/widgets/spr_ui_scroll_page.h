#pragma once
/// `SprUIScrollPage`: turns a sideways scroll area into a pager. The area's content is a row of
/// pages of equal width; the player drags it, and when the finger lifts the content glides to a
/// whole page: the next or previous one after a flick or a drag past `movementSensitivity` of a
/// page, else back to the page it was on.
///
/// Two ways to have pages:
/// - recycled (`designInEditor` off): three copies of `pageTemplate` stand for the previous, the
///   current and the next page. They are renamed "Page" + number ("Page-1" before the first) and
///   moved as the current page changes, and the listener fills them. The page count stays 0 until
///   the user of the pager sets `SetPageCount`;
/// - designed (`designInEditor` on): the pages are the objects in `customPages`.
/// With `useLevelPackage` each page carries a grid of `packageWidth` x `packageHeight` level buttons
/// (a `LevelPackage`), and the listener's `IScrollLevel` decides, button by button, whether it
/// shows. An optional row of page icons above or below the pages marks the current page.
///
/// The pager needs on its object a `UiScrollArea` (the area), a `BoxCollider`, and a `UiItem`, the
/// area's background, whose press and release drive the paging; and a `pageCamera`. What is missing
/// is a warning at creation, and the pager then has no pages. Turn the area's inertia and elastic
/// edges off: the pager does the gliding. The listener object gets
/// `IScrollPage` calls and, at the end of each glide, the message "OnCompleteSwipe" with the page
/// that was left (int).
///
/// With no pages, a page change or a release does nothing; a glide never has a negative length,
/// and a release at the very instant of the press counts as no speed.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"
#include "runtime/tween/tween.h"

namespace rt {
class Object;
class Camera;
class UiItem;
class UiScrollArea;
class BoxCollider;
}  // namespace rt

class IScrollPage;
class IScrollLevel;
class LevelPackage;

class SprUIScrollPage : public rt::Component {
  RT_COMPONENT(SprUIScrollPage)
 public:
  enum class PAGE_ICON_ALIGN : int32_t { DISABLE = 0, TOP = 1, BOTTOM = 2 };

  static constexpr float kPageTurnSeconds = 0.5f;
  /// The share of a glide's time that a release uses (a longer drag glides less of it).
  static constexpr float kReleaseGlideSeconds = 0.5f;

  /// Goes to page `_pageIndex` (clamped), gliding over `duration` or at once. The index changes at
  /// once either way; the same page only refreshes the pages.
  void ChangePage(int _pageIndex, bool withAnimation, float duration);
  void GoToNextPage() { ChangePage(pageIndex_ + 1, true, kPageTurnSeconds); }
  void GoToPrevPage() { ChangePage(pageIndex_ - 1, true, kPageTurnSeconds); }
  /// Glides to a page (clamped) without changing `PageIndex`; nothing for the current page.
  void GoTo(int targetIndex, float duration);

  int PageIndex() const { return pageIndex_; }
  /// Makes page `v` (clamped) the current one: pages placed and filled, icons updated, and the
  /// listener told. The current page again only refreshes the pages.
  void SetPageIndex(int v);
  int PageCount() const { return pageCount_; }
  /// Sets the number of pages, back at page 0 with the content sized to hold them.
  void SetPageCount(int n);
  float PageGap() const { return pageGap_; }
  /// The page width when the pages are not as wide as the screen.
  void SetPageGap(float g);

  /// Fills the current page and its neighbours again; "Wrong page index." when the current page
  /// lies outside the page count.
  void Invalidate();
  /// Names, places and shows or hides the pages for the current page.
  void UpdatePages();
  /// Shows `page` and has the listener fill it as page `updatePageIndex`, with its level buttons.
  void UpdatePage(rt::Object* page, int updatePageIndex);
  /// Makes the pages from `pageTemplate`: the three recycled ones once, or `count` designed ones.
  void CreatePage(int count);
  void UpdateIcons();
  /// Turns the release that just happened into a glide of up to `duration` seconds.
  void ProcessPaging(float duration);
  /// Glides the scroll to `destinationValue` over `duration`, unless it already glides there.
  void TweenPage(float duration, float destinationValue);
  void StopTween();
  bool IsTweening() const { return glide_.IsPlaying(); }

  /// The scroll position, 0 at the first page and 1 at the last; 0 without an area.
  float Value() const;
  void SetValue(float v);
  float ValuePerPage() const { return valuePerPage_; }
  float Threshold() const { return threshold_; }

  // What the level-button grid is laid out from.
  int PackageWidth() const { return packageWidth_; }
  int PackageHeight() const { return packageHeight_; }
  const glm::vec2& PackageMargin() const { return packageMargin_; }
  const glm::vec2& PackageOffset() const { return packageOffset_; }
  const glm::vec2& LevelSize() const { return levelSize_; }
  rt::Object* LevelTemplate() const { return levelTemplate_.Get(); }

  /// The three recycled pages (previous, current, next), or the designed ones.
  std::vector<rt::Object*> Pages() const;
  std::vector<rt::Object*> DesignPages() const;
  std::vector<rt::Object*> PageIcons() const;
  rt::Object* ActiveIcon() const { return activeIcon_.Get(); }
  rt::Object* EventListener() const { return eventListener_.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPress();
  void OnRelease();
  int Clamp(int index) const;
  float VisibleLength() const;
  rt::Object* ContentParent();
  rt::Object* MakePage(rt::Object* pageTemplate);
  rt::Object* MakeIcon(rt::Object* iconTemplate, rt::Object* parent);
  int PageNearContent() const;
  IScrollPage* Listener() const;
  IScrollLevel* LevelListener() const;
  static std::vector<rt::Object*> Alive(const std::vector<rt::Ref<rt::Object>>& list);

  // Inspector fields.
  float pageGap_ = 0;
  float iconOffset_ = 0.5f;
  float iconMargin_ = 1;
  int packageWidth_ = 5, packageHeight_ = 5;
  bool designInEditor_ = true;
  bool useLevelPackage_ = false;
  bool autoDeactivePage_ = true;
  rt::Ref<rt::Camera> pageCamera_;
  glm::vec2 packageMargin_{0, 0}, packageOffset_{0, 0};
  rt::Ref<rt::Object> pageTemplate_, levelTemplate_;
  glm::vec2 levelSize_{0, 0};
  rt::Ref<rt::Object> eventListener_;
  std::vector<rt::Ref<rt::Object>> customPages_;
  rt::Ref<rt::Object> activePageIcon_, deactivePageIcon_;
  PAGE_ICON_ALIGN pageIconAlign_ = PAGE_ICON_ALIGN::DISABLE;
  bool pageLengthIsScreen_ = true;
  float movementSensitivity_ = 0.2f;
  float accelerationThresholdTime_ = 0.3f;
  float accelerationSensitivity_ = 0.5f;

  // Working state.
  int pageIndex_ = 0;
  int pageCount_ = 0;
  int prevPageIndex_ = 0;
  float valuePerPage_ = 1;
  float threshold_ = 0.2f;
  float downValue_ = 0, upValue_ = 0;
  double pressTime_ = 0;
  float prevDestinationValue_ = 0;
  rt::Tween glide_;
  rt::Ref<rt::Object> activeIcon_, iconsParent_;
  std::vector<rt::Ref<rt::Object>> pageIcons_;
  rt::Ref<rt::Component> listener_, levelListener_;
  rt::Ref<rt::BoxCollider> collider_;
  rt::Ref<rt::UiScrollArea> scroll_;
  rt::Ref<rt::UiItem> background_;
  std::vector<rt::Ref<rt::Object>> pages_;
  std::vector<rt::Ref<rt::Object>> designPages_;
  rt::Event<rt::UiItem&>::Subscription press_, release_;
};
