#pragma once
/// `UScrollPage`: turns a sideways `UiScrollArea` on the same object into a pager.
///
/// The pages are the children of the area's content, side by side from the view's centre, each
/// `pageGap` after the one before; a page is as wide as what it draws and presses. The player drags
/// the strip; when the finger lifts it glides (at `transferSpeed`) until the page nearest the
/// view's centre stands there. A quick, short flick (ended within `swipeTimeThreshold` seconds, on
/// the page it began on, moving more than `swipeMoveThreshold` a frame on average) moves exactly
/// one page. An optional row of dots under or over the view marks the current page, and
/// `onAppearPage` and `onDisappearPage` tell which pages came into or left the view, so that a
/// screen can fill pages only while they show.
///
/// The content's origin is its left edge, at the view's centre when at rest on page 0; a page's
/// local x is its centre from that edge. The area is set to glide on its own no more and to stop at
/// its edges (the pages span exactly its range). A missing content is an error at creation, and
/// the pager then has no pages.
///
/// Kept as they have always been: the dots sit half a dot off centre, and a page added or
/// arranged stands after the previous page's width alone (plus the gap), whatever its own.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"

namespace rt {
class Object;
class UiScrollArea;
class UiToggle;
class UiToggleGroup;
}  // namespace rt

class UScrollPage : public rt::Component {
  RT_COMPONENT(UScrollPage)
 public:
  enum class INDICATOR_POSITION : int { TOP = 0, BOTTOM = 1 };

  /// The page nearest the snap position; -1 (with an error) without content, -1 without pages.
  int CurrentIndex() const;
  /// Jumps to a page at once (no glide); an index that names no page is ignored.
  void SetCurrentIndex(int value);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  /// Appends a page (reparented under the content, keeping its local values).
  void AddPage(rt::Object* page);
  /// Detaches a page to the scene root and answers it; a bad index is an error and answers null.
  rt::Object* RemovePage(int index);
  /// Glides to a page; nothing without pages or when the strip is there already. An index that
  /// names no page is ignored.
  void MoveTo(int index);
  void MoveNext();
  void MovePrev();

  /// The drag of the area began or ended (the pager follows the area's own drags).
  void OnBeginDrag();
  void OnEndDrag();

  rt::Event<int, rt::Object*> onAppearPage, onDisappearPage;

  const std::vector<rt::Ref<rt::Object>>& Pages() const { return pages_; }
  const std::vector<int>& VisiblePages() const { return visiblePages_; }
  const std::vector<rt::Ref<rt::UiToggle>>& Indicators() const { return indicators_; }
  rt::Object* IndicatorRoot() const;
  const glm::vec3& Destination() const { return destination_; }

  // Scene set-up, for code that builds a pager (before it is activated).
  void SetPageGap(int gap) { pageGap_ = gap; }
  void SetSwipe(float moveThreshold, float timeThreshold) {
    swipeMoveThreshold_ = moveThreshold;
    swipeTimeThreshold_ = timeThreshold;
  }
  void SetIndicator(bool use, const std::string& selected, const std::string& unselected,
                    INDICATOR_POSITION position = INDICATOR_POSITION::BOTTOM, float fromScroll = 10);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Rect {
    float xMin, yMin, xMax, yMax;
  };
  void Initialize();
  void ArrangePages();
  void InvalidateContentSize();
  int GetClosestIndex() const;
  void FastSwipe(float movementSec);
  void InvalidatePages();
  std::vector<int> GetVisiblePageIndices() const;
  Rect ViewRect() const;
  Rect PageRect(const rt::Object& page) const;
  void BuildIndicator();
  void UpdateIndicator();
  rt::UiToggleGroup* CreateIndicatorToggleGroup();
  rt::UiToggle* CreateIndicatorToggle(rt::UiToggleGroup& group);
  rt::Object* CreateToggleImage(const char* name, const std::string& sprite, rt::Object& parent);

  glm::vec2 ViewSize() const;
  static glm::vec2 PageSize(rt::Object& page);
  /// Moves the content through the area, so that the area's own scroll follows.
  void SetContentPosition(const glm::vec3& p);
  glm::vec3 SnapOf(const rt::Object& page) const;

  int pageGap_ = 0;
  float transferSpeed_ = 10;
  float swipeMoveThreshold_ = 5;
  float swipeTimeThreshold_ = 0.3f;
  bool useIndicator_ = false;
  float indicatorFromScroll_ = 10;
  INDICATOR_POSITION indicatorPosition_ = INDICATOR_POSITION::BOTTOM;
  std::string indicatorSelected_, indicatorUnselected_;

  bool dragging_ = false;
  float downValue_ = 0;
  double pressTime_ = 0;
  int beginDragIndex_ = 0;
  glm::vec3 destination_{0};
  glm::vec2 indicatorSize_{0, 0};
  rt::Ref<rt::UiScrollArea> scrollRect_;
  rt::Ref<rt::Object> content_;
  rt::Ref<rt::UiToggleGroup> indicatorRoot_;
  std::vector<rt::Ref<rt::Object>> pages_;
  std::vector<int> visiblePages_;
  std::vector<rt::Ref<rt::UiToggle>> indicators_;
  int valueListener_ = 0;
  bool areaDragging_ = false;
};
