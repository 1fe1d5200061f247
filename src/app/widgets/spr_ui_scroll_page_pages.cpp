// The pager's pages and page icons: making, naming, placing and filling them.
#include <string>

#include "app/widgets/level_package.h"
#include "app/widgets/scroll_page_listener.h"
#include "app/widgets/spr_ui_scroll_page.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/renderer.h"
#include "runtime/ui/ui_scroll_area.h"

namespace {

// UpdatePages and Invalidate both count on slot 1 being the current page, so this number can't
// change on its own.
constexpr int kRecycledPages = 3;

std::string PageName(int number) { return "Page" + std::to_string(number); }

}  // namespace

// Drops references whose object is gone, so a position in the result need not match a page number.
// Invalidate needs the number and so indexes the stored list.
std::vector<rt::Object*> SprUIScrollPage::Alive(const std::vector<rt::Ref<rt::Object>>& list) {
  std::vector<rt::Object*> out;
  for (const auto& r : list)
    if (rt::Object* o = r.Get()) out.push_back(o);
  return out;
}

std::vector<rt::Object*> SprUIScrollPage::Pages() const { return Alive(pages_); }
std::vector<rt::Object*> SprUIScrollPage::DesignPages() const { return Alive(designPages_); }
std::vector<rt::Object*> SprUIScrollPage::PageIcons() const { return Alive(pageIcons_); }

void SprUIScrollPage::Invalidate() {
  if (pageCount_ == 0) return;
  if (pageIndex_ >= pageCount_) {
    rt::log::Warning("Wrong page index.");
    return;
  }
  auto pageOf = [](const std::vector<rt::Ref<rt::Object>>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[k].Get() : nullptr;
  };
  if (!designInEditor_) {
    UpdatePage(pageOf(pages_, 1), pageIndex_);
    // A neighbour is filled only if it exists: on page 0 of 4, slot 0 stands for page -1 and stays
    // as UpdatePages hid it. Nothing is moved here, so the slots must already be placed.
    if (pageIndex_ > 0) UpdatePage(pageOf(pages_, 0), pageIndex_ - 1);
    if (pageIndex_ < pageCount_ - 1) UpdatePage(pageOf(pages_, 2), pageIndex_ + 1);
    return;
  }
  if (autoDeactivePage_)
    for (rt::Object* page : DesignPages()) page->SetActive(false);
  UpdatePage(pageOf(designPages_, pageIndex_), pageIndex_);
  if (pageIndex_ > 0) UpdatePage(pageOf(designPages_, pageIndex_ - 1), pageIndex_ - 1);
  if (pageIndex_ < pageCount_ - 1) UpdatePage(pageOf(designPages_, pageIndex_ + 1), pageIndex_ + 1);
}

void SprUIScrollPage::UpdatePages() {
  const float length = VisibleLength();
  if (!designInEditor_) {
    for (int k = 0; k < static_cast<int>(pages_.size()); ++k) {
      rt::Object* page = pages_[k].Get();
      if (!page) continue;
      // With page 4 current, slots 0, 1 and 2 become pages 3, 4 and 5, at 3, 4 and 5 page lengths.
      // At either end the number falls outside the count and the slot is hidden.
      int n = pageIndex_ + k - 1;
      page->SetName(PageName(n));
      page->SetLocalPosition({length * static_cast<float>(n), 0, 0});
      page->SetActive(n >= 0 && n < pageCount_);
    }
    return;
  }
  // Makes only the shortfall: 2 pages against a count of 5 gives 3 more. Lowering the count
  // destroys nothing; the surplus is hidden below and serves again if the count grows.
  if (static_cast<int>(designPages_.size()) < pageCount_)
    CreatePage(pageCount_ - static_cast<int>(designPages_.size()));
  for (int i = 0; i < static_cast<int>(designPages_.size()); ++i) {
    rt::Object* page = designPages_[i].Get();
    if (!page) continue;
    page->SetName(PageName(i));
    page->SetLocalPosition({length * static_cast<float>(i), 0, 0});
    page->SetActive(i < pageCount_);
  }
}

void SprUIScrollPage::UpdatePage(rt::Object* page, int updatePageIndex) {
  if (!page) return;
  page->SetActive(true);
  if (IScrollPage* listener = Listener()) listener->OnUpdatePage(*this, page, updatePageIndex);
  if (designInEditor_ || !useLevelPackage_) return;
  LevelPackage* package = page->Get<LevelPackage>();
  IScrollLevel* levels = LevelListener();
  if (!package) return;
  for (int r = 0; r < packageHeight_; ++r) {
    for (int c = 0; c < packageWidth_; ++c) {
      // Counted row by row: with 5 columns, row 2, column 3 is button 13. The listener also gets a
      // number that runs on across pages: on page 1 of 5 x 5 grids, 13 + 5 * 1 * 5 = 38.
      int i = c + packageWidth_ * r;
      rt::Object* level = (*package)[static_cast<size_t>(i)];
      // Stays false without a level listener, so a button is hidden unless the listener asks for
      // it.
      bool enable = false;
      if (levels)
        levels->OnUpdateLevel(*this, level, updatePageIndex,
                              i + packageWidth_ * updatePageIndex * packageHeight_, enable);
      if (level) level->SetActive(enable);
    }
  }
}

rt::Object* SprUIScrollPage::ContentParent() {
  rt::UiScrollArea* area = scroll_.Get();
  rt::Object* content = area ? area->Content() : nullptr;
  return content ? content : &Obj();
}

rt::Object* SprUIScrollPage::MakePage(rt::Object* pageTemplate) {
  rt::Object* page = rt::Object::Instantiate(*pageTemplate, ContentParent());
  if (useLevelPackage_)
    if (LevelPackage* package = page->Get<LevelPackage>()) package->Reset(*this);
  return page;
}

void SprUIScrollPage::CreatePage(int count) {
  if (!pageTemplate_) {
    rt::Object* blank = rt::Object::Create("PageTemplate", &Obj());
    blank->SetActive(false);
    pageTemplate_ = blank;
  }
  rt::Object* pageTemplate = pageTemplate_.Get();
  // The package goes on the template before any copy is made. If its class can't be found, pages
  // are still made, and UpdatePage skips the buttons of a page without a package.
  if (useLevelPackage_ && !pageTemplate->Get<LevelPackage>()) {
    const rt::ComponentType* type = rt::ComponentType::Find(LevelPackage::kClassName);
    if (type && type->Is(LevelPackage::StaticType()))
      pageTemplate->Add(*type);
    else
      rt::log::Error("SprUIScrollPage.CreatePage : no level package class '{}'", LevelPackage::kClassName);
  }
  if (!designInEditor_) {
    // `count` plays no part here, and repeated calls add nothing: the same three pages are moved
    // instead.
    if (!pages_.empty()) return;
    for (int k = 0; k < kRecycledPages; ++k) pages_.emplace_back(MakePage(pageTemplate));
    return;
  }
  for (int k = 0; k < count; ++k) designPages_.emplace_back(MakePage(pageTemplate));
}

rt::Object* SprUIScrollPage::MakeIcon(rt::Object* iconTemplate, rt::Object* parent) {
  if (!iconTemplate) return rt::Object::Create("PageIcon", parent);
  rt::Object* icon = rt::Object::Instantiate(*iconTemplate, parent);
  icon->SetLocalScale(iconTemplate->LocalScale());
  icon->SetActive(true);
  return icon;
}

void SprUIScrollPage::UpdateIcons() {
  if (!iconsParent_) {
    rt::Object* parent = rt::Object::Create("PageIcons", &Obj());
    // The row's distance from the centre is the margin plus half the page height. Without a
    // renderer the grid gives the height: 5 rows of 1 with 0.2 between make (5 + 0.8) * 0.5 = 2.9,
    // so a margin of 1 gives 3.9. It is worked out only when the row is created.
    float distance = iconMargin_;
    rt::Object* current =
        pageIndex_ < static_cast<int>(designPages_.size()) ? designPages_[pageIndex_].Get() : nullptr;
    rt::Renderer* renderer = current ? current->Get<rt::Renderer>() : nullptr;
    if (renderer) {
      distance += renderer->WorldBounds().size.y * 0.5f;
    } else if (useLevelPackage_) {
      distance += (levelSize_.y * static_cast<float>(packageHeight_) +
                   packageMargin_.y * static_cast<float>(packageHeight_ - 1)) *
                  0.5f;
    }
    parent->SetLocalPosition({0, pageIconAlign_ == PAGE_ICON_ALIGN::TOP ? distance : -distance, 0});
    iconsParent_ = parent;
    activeIcon_ = MakeIcon(activePageIcon_.Get(), parent);
    pageIcons_.emplace_back(activeIcon_);
  }
  rt::Object* parent = iconsParent_.Get();
  while (static_cast<int>(pageIcons_.size()) < pageCount_)
    pageIcons_.emplace_back(MakeIcon(deactivePageIcon_.Get(), parent));

  // Moves the active icon to the current page's place: on page 2, [A, d, d, d] becomes [d, d, A,
  // d]. The limit is taken after the removal, so the insert can't land past the end.
  std::erase(pageIcons_, activeIcon_);
  auto at = std::min(static_cast<size_t>(pageIndex_), pageIcons_.size());
  pageIcons_.insert(pageIcons_.begin() + static_cast<std::ptrdiff_t>(at), activeIcon_);
  // Centres the row: 4 icons 0.5 apart give a half of 0.75 and sit at -0.75, -0.25, 0.25 and 0.75.
  const float half = iconOffset_ * static_cast<float>(pageCount_ - 1) * 0.5f;
  for (int i = 0; i < static_cast<int>(pageIcons_.size()); ++i) {
    rt::Object* icon = pageIcons_[i].Get();
    if (!icon) continue;
    icon->SetActive(i < pageCount_);
    icon->SetLocalPosition({iconOffset_ * static_cast<float>(i) - half, 0, 0});
  }
}
