/*
 * Supplies the answers a panel kind gives where its class overrides nothing. The capability
 * questions read the row handed to the constructor and ignore the cell, so they are the same for
 * every cell of a kind. The reactions do nothing, a hit scores the flat `destroyScore`, and its
 * effect asks for no delay. Kind checks use the runtime type, so derived classes pass as their
 * base.
 */
#include "match/elements/panel_definition.h"

#include "match/board/qrv_utils.h"
#include "runtime/core/describe.h"

// `caps_` is not described: the row is fixed by each class's constructor, not by tuning data.
RT_DESCRIBE(PanelDefinition, rt::Component) {
  d.Field("isFront", &PanelDefinition::isFront);
  d.Field("hasNoSkin", &PanelDefinition::hasNoSkin);
  d.Field("hasDefaultPanel", &PanelDefinition::hasDefaultPanel);
  d.Field("destroyScore", &PanelDefinition::destroyScore);
  d.Field("imageNames", &PanelDefinition::imageNames);
}

void PanelDefinition::SetDefaultValue() {}
bool PanelDefinition::IsSolid(BoardPanel&) { return caps_.solid; }
bool PanelDefinition::IsFallable(BoardPanel&) { return caps_.fallable; }
bool PanelDefinition::IsFillable(BoardPanel&) { return caps_.fillable; }
bool PanelDefinition::IsMatchable(BoardPanel&) { return caps_.matchable; }
bool PanelDefinition::IsStealable(BoardPanel&) { return caps_.stealable; }
bool PanelDefinition::IsSwitchable(BoardPanel&) { return caps_.switchable; }
bool PanelDefinition::IsDestroyable(BoardPanel&) { return caps_.destroyable; }
bool PanelDefinition::IsSplashHitable(BoardPanel&) { return caps_.splashHitable; }
bool PanelDefinition::IsDestroyablePiece(BoardPanel&) { return caps_.destroyablePiece; }
int32_t PanelDefinition::GetDestroyScore(BoardPanel&) { return destroyScore; }
void PanelDefinition::OnPanelCreate(BoardPanel&) {}
void PanelDefinition::OnPanelDestroy(BoardPanel&) {}
void PanelDefinition::OnPanelClicked(BoardPanel&) {}
void PanelDefinition::OnHit(BoardPanel&) {}
float PanelDefinition::ShowHitEffect(BoardPanel&, int32_t) { return 0.0f; }
CellInfoPtr PanelDefinition::ConvertToPanelInfo(const std::string&) { return nullptr; }

// Reads the shared pointer at each call; it may be null, so check it before use.
GameManager* PanelDefinition::GM() const { return QRVUtils::GM; }

const std::string& PanelDefinition::ClassName() const { return Type().Name(); }

bool PanelDefinition::IsKind(const rt::ComponentType& type) const { return Type().Is(type); }
