#pragma once
/// The fixed tables that tie kinds to numbers.
///
/// The default kind lists: when the scene's kind holders carry no kinds, the engine adds one kind of
/// each class in this order, so that a level's piece and panel codes (indexes into
/// `GameManager::PieceTypes` and `PanelTypes`) mean the same on every machine. Index 14 of the piece
/// list is the time bomb, while `PIECETYPE` 14 is `SINKER_3`: the codes of a level are not kind
/// codes.
///
/// The kind codes: `PIECETYPE` and `PANELTYPE` of a kind, by its class, tested in a fixed order
/// where the first class that the kind is (or derives from) wins. The views, goals and the editor
/// work from these codes.
#include <vector>

#include "data/kinds.h"

namespace rt {
class ComponentType;
}
class PieceDefinition;
class PanelDefinition;

namespace kind_tables {

/// The 40 piece kind classes in default index order.
const std::vector<const rt::ComponentType*>& DefaultPieceKinds();
/// The 58 panel kind classes in default index order.
const std::vector<const rt::ComponentType*>& DefaultPanelKinds();

/// The code of a piece kind's class; NONE for null and for the kinds without a code.
PIECETYPE PieceTypeOf(const PieceDefinition* pd);
/// The code of piece kind class `type`, as `PieceTypeOf` of a kind of that class.
PIECETYPE PieceTypeOf(const rt::ComponentType& type);
/// The code of a panel kind's class; NONE for null, and NONE with a logged error
/// (" Unregistered panel type. :: " + the kind) for a kind of no listed class.
PANELTYPE PanelTypeOf(const PanelDefinition* pd);

}  // namespace kind_tables
