#pragma once
/// What a paged scroll tells the object that listens to it. A component of the listener object
/// implements one or both; the pager finds it on its `eventListener`.
namespace rt {
class Object;
}

class SprUIScrollPage;

/// Page events of a `SprUIScrollPage`.
class IScrollPage {
 public:
  /// The current page changed to `pageIndex`; `page` is the object that shows it.
  virtual void OnChangedPage(SprUIScrollPage& scrollPage, rt::Object* page, int pageIndex) = 0;
  /// Fill `page`, which now shows page number `pageIndex`.
  virtual void OnUpdatePage(SprUIScrollPage& scrollPage, rt::Object* page, int pageIndex) = 0;

 protected:
  ~IScrollPage() = default;
};

/// Level buttons of a pager whose pages carry them.
class IScrollLevel {
 public:
  /// Fill `level`, button `levelIndex` of the whole set, on page `pageIndex`; set `enable` to show
  /// it (it starts false, so a listener that does nothing hides the button).
  virtual void OnUpdateLevel(SprUIScrollPage& scrollPage, rt::Object* level, int pageIndex, int levelIndex,
                             bool& enable) = 0;

 protected:
  ~IScrollLevel() = default;
};
