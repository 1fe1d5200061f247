#include "match/board/board_panel.h"

#include "match/engine/kind_tables.h"

PANELTYPE BoardPanel::GetPanelType(const PanelDefinition* pd) { return kind_tables::PanelTypeOf(pd); }

BoardPanel::~BoardPanel() = default;
