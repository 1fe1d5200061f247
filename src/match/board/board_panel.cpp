/*
 * Keeps one cell's panel state and its borrowed views in step. Reset and SetPND store a kind and
 * end in ChangePanel, which hands the old views back to the pool and builds new ones from the
 * stored type code, life and colour; setting durability or colour alone redraws nothing. A hit
 * enters through Destroy, which takes the life at once but leaves the redraw and the score to a
 * closing step that may run later. That step calls Invalidate, which rebuilds the views or, with
 * no life left, turns the cell into a basic panel. Capability questions are passed on to the
 * shared kind object.
 */
#include "match/board/board_panel.h"

#include <algorithm>
#include <string>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "data/data_container.h"
#include "match/board/board.h"
#include "match/board/panel.h"
#include "match/board/qrv_utils.h"
#include "match/board/touch_trackers.h"
#include "match/elements/element_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_definition.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/kind_tables.h"
#include "runtime/core/describe.h"

using Kestrune::Diagnostics::Debugger;

namespace {

/// The score colour of a hit without a piece colour.
constexpr int32_t kNoPieceColor = 6;
/// Depth steps of the panel layers against the piece (lower z is in front).
constexpr float kFrontStep = 2.0f;
constexpr float kBackStep = 2.0f;
constexpr float kColorChangerBackStep = 5.0f;
/// The default tile lies this many cell pitches behind, times its own depth scale.
constexpr float kDefaultTileDepth = 6.0f;
/// On this level of the "C" set every panel hit waits this long before it shows.
constexpr int32_t kSlowHitLevel = 19;
constexpr float kSlowHitSeconds = 0.5f;

/// The kind object of class T in the running engine's kind tables, or null.
template <class T>
T* EngineKind() {
  // The dictionary is tried first, by type name. The cast guards against an entry of another
  // class, and the scan of the panel list then serves as the fallback.
  GameManager* gm = QRVUtils::GM;
  if (!gm) return nullptr;
  if (auto it = gm->typeDict.find(std::string(T::StaticType().Name())); it != gm->typeDict.end())
    if (auto* kind = dynamic_cast<T*>(it->second)) return kind;
  for (PanelDefinition* pnd : gm->PanelTypes)
    if (auto* kind = dynamic_cast<T*>(pnd)) return kind;
  return nullptr;
}

// Gives the name under which the pool is asked for a view; kinds without a view of their own share
// the plain panel.
const char* TemplateOf(PANELTYPE type) {
  switch (type) {
    case PANELTYPE::FIVE_COLOR_BLOCKER:
      return "ColorPie5";
    case PANELTYPE::SIX_COLOR_BLOCKER:
      return "ColorPie6";
    case PANELTYPE::COLOR_BLOCK_COLLECTOR:
      return "JamJar";
    case PANELTYPE::HIDDEN_BLOCK_COVER:
      return "HiddenBlockCover";
    default:
      return "Panel";
  }
}

}  // namespace

PANELTYPE BoardPanel::GetPanelType(const PanelDefinition* pd) { return kind_tables::PanelTypeOf(pd); }

BoardPanel::BoardPanel(Board* owner) { SetOwner(owner); }

BoardPanel::BoardPanel(Board* owner, PanelDefinition* pnd, int32_t durability, CellInfoPtr info,
                       int32_t colorIndex)
    : BoardPanel(owner) {
  // The owner is already set by the delegated constructor, so the views built here can take its
  // position and coordinate.
  Reset(pnd, durability, std::move(info), colorIndex);
}

BoardPanel::~BoardPanel() = default;

void BoardPanel::SetOwner(Board* owner) {
  if (owner_ == owner) return;
  owner_ = owner;
  UpdateTracker();
}

// Setting the same kind again does nothing, so neither hook runs. Durability, colour and info are
// carried over to the new kind as they stand; use Reset to change them together with it.
void BoardPanel::SetPND(PanelDefinition* pnd) {
  if (pnd_ == pnd) return;
  bool wasLand = false;
  if (pnd_) {
    // Must be read before the switch, because the land edges are redrawn only after the new kind
    // is in place.
    wasLand = pnd_->Is<LandPanel>();
    pnd_->FireOnPanelDestroy(*this);
  }
  pnd_ = pnd;
  SetPanelType(pnd_);
  // The views are rebuilt before the create hook, so the hook finds the new ones.
  ChangePanel(durability_, colorIndex_);
  if (pnd_) pnd_->FireOnPanelCreate(*this);
  if (wasLand && owner_)
    if (LandPanel* land = EngineKind<LandPanel>()) land->SetSprite(*owner_);
}

void BoardPanel::SetDurability(int32_t durability) { durability_ = std::max(-1, durability); }

void BoardPanel::SetColorIndex(int32_t colorIndex) { colorIndex_ = std::max(-1, colorIndex); }

rt::Ref<rt::Object> BoardPanel::operator[](TYPE layer) const {
  auto it = panelDict_.find(layer);
  return it == panelDict_.end() ? rt::Ref<rt::Object>() : it->second;
}

void BoardPanel::SetView(TYPE layer, rt::Ref<rt::Object> view) { panelDict_[layer] = view; }

rt::Ref<rt::Object> BoardPanel::GO() const {
  if (auto back = (*this)[TYPE::BACK]) return back;
  return (*this)[TYPE::FRONT];
}

// The kinds' questions take a non-const panel, hence the cast in this group. A panel without a
// kind answers false to each of them.
bool BoardPanel::IsSolid() const { return pnd_ && pnd_->IsSolid(const_cast<BoardPanel&>(*this)); }
bool BoardPanel::IsFallable() const { return pnd_ && pnd_->IsFallable(const_cast<BoardPanel&>(*this)); }
bool BoardPanel::IsFillable() const { return pnd_ && pnd_->IsFillable(const_cast<BoardPanel&>(*this)); }
bool BoardPanel::IsMatchable() const { return pnd_ && pnd_->IsMatchable(const_cast<BoardPanel&>(*this)); }
bool BoardPanel::IsStealable() const { return pnd_ && pnd_->IsStealable(const_cast<BoardPanel&>(*this)); }
bool BoardPanel::IsSwitchable() const { return pnd_ && pnd_->IsSwitchable(const_cast<BoardPanel&>(*this)); }
bool BoardPanel::IsDestroyable() const { return pnd_ && pnd_->IsDestroyable(const_cast<BoardPanel&>(*this)); }
bool BoardPanel::IsSplashHitable() const {
  return pnd_ && pnd_->IsSplashHitable(const_cast<BoardPanel&>(*this));
}
bool BoardPanel::IsDestroyablePiece() const {
  return pnd_ && pnd_->IsDestroyablePiece(const_cast<BoardPanel&>(*this));
}

void BoardPanel::Reset(PanelDefinition* pnd, int32_t durability, CellInfoPtr info, int32_t colorIndex) {
  // A skinned kind always shows one of its images; a kind without any clamps to its first life.
  if (pnd && !pnd->Is<LandPanel>() && !pnd->hasNoSkin) {
    const int32_t count = static_cast<int32_t>(pnd->imageNames.size());
    // With three images, durability 5 becomes 2 and -1 becomes 0; with no images the result is 0.
    // Land and skinless kinds skip this and keep the value they are given.
    if (durability < 0 || durability >= count) durability = std::clamp(durability, 0, std::max(0, count - 1));
  }
  // Compared with the old kind before it is overwritten; land replaced by the same land object
  // needs no edge update.
  const bool wasLand = pnd_ && pnd_ != pnd && pnd_->Is<LandPanel>();
  pnd_ = pnd;
  this->info = std::move(info);
  SetDurability(durability);
  SetColorIndex(colorIndex);
  // Has to come before ChangePanel, which picks the view's template and its set-up by this code.
  SetPanelType(pnd_);
  ChangePanel(durability_, colorIndex_);
  // Land replaced in play (a thrown block, caramel left behind): the neighbours close their edges.
  if (wasLand && owner_)
    if (LandPanel* land = EngineKind<LandPanel>()) land->SetSprite(*owner_);
}

void BoardPanel::SetPanelType(PanelDefinition* pd) { _myType = GetPanelType(pd); }

// The old views go first, so a null kind leaves the cell with none. The background tile is built
// before the skin test, since a kind without a skin may still want one.
void BoardPanel::ChangePanel(int32_t lifeIndex, int32_t colorIndex) {
  RemovePanel();
  if (!pnd_) return;
  if (pnd_->hasDefaultPanel) CreateDefaultPanel();
  if (pnd_->hasNoSkin) return;
  Debugger::Assert(!pnd_->imageNames.empty(), "BoardPanel.ChangePanel : PanelDefinition's skin is empty.");
  // A kind without a single skin (the well) shows nothing rather than an unregistered view.
  if (pnd_->imageNames.empty()) return;

  GameManager* gm = QRVUtils::GM;
  rt::Object* view = KXPool::GetItem(TemplateOf(_myType));
  if (!view) return;
  Panel* panel = view->Get<Panel>();
  if (!panel) {
    Debugger::Assert(false, "BoardPanel.ChangePanel : the view has no Panel - " + view->Name());
    // The view is already borrowed, so it must go back to the pool on this path too.
    KXPool::Abandon(view);
    return;
  }
  switch (_myType) {
    case PANELTYPE::FIVE_COLOR_BLOCKER:
    // The colour pies get no set-up here; only UpdatePanel below prepares their view.
    case PANELTYPE::SIX_COLOR_BLOCKER:
      break;
    case PANELTYPE::COLOR_BLOCK_COLLECTOR:
      if (auto* jar = dynamic_cast<JamJar*>(panel)) jar->Reset(colorIndex);
      break;
    case PANELTYPE::HIDDEN_BLOCK_COVER:
      if (auto* land = dynamic_cast<Land*>(panel); land && owner_ && owner_->Panel() == this)
        land->SetSprite(*owner_);
      break;
    default:
      panel->Init(_myType, lifeIndex, colorIndex, info);
      break;
  }
  if (auto* tracker = view->Get<PanelTracker>(); tracker && owner_) tracker->PT = owner_->PT();
  panel->UpdatePanel(info, *this);

  // The parent comes before the local position, which is relative to it.
  if (gm) view->SetParent(&gm->Obj());
  if (owner_) view->SetLocalPosition(owner_->LocalPosition());
  QRVUtils::autoScale(*view);
  glm::vec3 local = view->LocalPosition();
  if (pnd_->isFront) {
    local.z -= kFrontStep;
    view->SetLocalPosition(local);
    SetView(TYPE::FRONT, view);
  } else {
    local.z += _myType == PANELTYPE::COLOR_CHANGER ? kColorChangerBackStep : kBackStep;
    view->SetLocalPosition(local);
    SetView(TYPE::BACK, view);
  }
  // Runs after the view is stored, because it only reaches views in the layer map.
  UpdateTracker();
}

void BoardPanel::CreateDefaultPanel() {
  GameManager* gm = QRVUtils::GM;
  rt::Object* view = KXPool::GetItem("Panel", gm ? &gm->Obj() : nullptr);
  if (!view) return;
  Panel* panel = view->Get<Panel>();
  if (panel) panel->Init(PANELTYPE::DEFAULT_PANEL, 0, -1, nullptr);
  if (owner_) {
    if (auto* tracker = view->Get<PanelTracker>()) tracker->PT = owner_->PT();
    if (panel) panel->UpdateDefaultPanel(owner_->PT(), owner_->dropDirection);
  }
  SetView(TYPE::DEFAULT, view);
  if (owner_) view->SetLocalPosition(owner_->LocalPosition());
  QRVUtils::autoScale(*view);
  glm::vec3 local = view->LocalPosition();
  // The tile's own scale enters the depth, so this must follow autoScale. With a cell size of 1.5
  // and a z scale of 1 the tile moves back by 9.
  local.z += (gm ? gm->Size() : 1.0f) * kDefaultTileDepth * view->LocalScale().z;
  view->SetLocalPosition(local);
}

void BoardPanel::UpdateTracker() {
  if (!owner_) return;
  for (auto& [layer, view] : panelDict_)
    if (view)
      if (auto* tracker = view->Get<PanelTracker>()) tracker->PT = owner_->PT();
}

void BoardPanel::Remove(float delay, Callback onComplete) {
  Debugger::Assert(pnd_ != nullptr, "BoardPanel.Remove : PanelDefinition is null.");
  if (delay <= 0.0f) {
    RemovePanel();
    if (onComplete) onComplete();
    return;
  }
  rt::tween::Sequence().AppendInterval(delay).OnComplete(
      [this, alive = std::weak_ptr<int>(alive_), done = std::move(onComplete)] {
        // If the panel is gone when the delay ends, the caller's callback is dropped as well.
        if (alive.expired()) return;
        RemovePanel();
        if (done) done();
      });
}

void BoardPanel::RemovePanel() {
  // Views already gone (a scene change emptied the pool) are simply forgotten.
  for (auto& [layer, view] : panelDict_)
    if (view) KXPool::Abandon(view.Get());
  panelDict_.clear();
}

int32_t BoardPanel::Destroy(bool /*isByMatch*/, bool force, int32_t matchColor,
                            std::function<void(bool)> onComplete) {
  Debugger::Assert(pnd_ != nullptr, "BoardPanel.Destroy : PanelDefinition is null.");
  // `force` overrides the kind's refusal but not a missing kind. A refused hit reports false at
  // once and scores 0.
  if (!pnd_ || (!force && !pnd_->IsDestroyable(*this))) {
    if (onComplete) onComplete(false);
    return 0;
  }
  // The effect runs while the life is still untaken, and its result is the time to wait before the
  // closing step.
  float hitTime = pnd_->ShowHitEffect(*this, matchColor);
  const auto& postfix = DataContainer<Data::Root>::GetPostfix();
  GameManager* gm = QRVUtils::GM;
  if (postfix && *postfix == "C" && gm && gm->CurrentLevel() &&
      gm->CurrentLevel()->GlobalIndex() == kSlowHitLevel)
    hitTime = kSlowHitSeconds;
  // The hit hook still sees the old durability.
  pnd_->FireOnHit(*this);
  // The life goes now, not after the effect, so another hit during the wait starts from the
  // lowered value. From durability 1, the first hit leaves 0 and the cell shows image 0; the
  // second leaves -1 and the cell becomes a basic panel.
  if (CanDestroy(pnd_)) SetDurability(durability_ - 1);
  // Asked after the life is taken, so the kind scores by the new durability.
  const int32_t score = pnd_->GetDestroyScore(*this);

  auto finish = [this, alive = std::weak_ptr<int>(alive_), score, done = std::move(onComplete)] {
    if (alive.expired()) return;
    // From here `pnd_` may already be the basic panel, so the score test below looks at the kind
    // after the refresh. The score itself was fixed at the hit.
    Invalidate();
    GameManager* gm = QRVUtils::GM;
    if (CanDestroy(pnd_) && score > 0 && gm && owner_) gm->IncreaseScore(score, owner_->PT(), kNoPieceColor);
    if (done) done(true);
  };
  if (hitTime > 0.0f)
    rt::tween::Sequence().AppendInterval(hitTime).OnComplete(std::move(finish));
  else
    finish();
  return score;
}

// A null kind answers true; only the two excluded classes answer false.
bool BoardPanel::CanDestroy(const PanelDefinition* pnd) {
  if (!pnd) return true;
  return !pnd->Is<ColorPiePanel>() && !pnd->Is<JamJarPanel>();
}

void BoardPanel::Invalidate() {
  // A colour pie with life left keeps its present view; rebuilding would borrow a fresh one.
  if (pnd_ && pnd_->Is<ColorPiePanel>() && durability_ >= 0) return;
  if (durability_ < 0) {
    ConvertBasicPanel();
    return;
  }
  _myType = GetPanelType(pnd_);
  ChangePanel(durability_, colorIndex_);
}

// Without a basic kind in the engine this sets null, which removes the views. If the panel is
// already that basic kind, SetPND returns without a change.
void BoardPanel::ConvertBasicPanel() { SetPND(EngineKind<BasicPanel>()); }
