#pragma once
/// `DefaultValueSetter`: the reference tuning of every piece and panel kind.
///
/// When the scene supplies no kind components, the engine makes the default kind lists and hands
/// every new kind, in list order, to these two operations. Each tests the kind's class against its
/// table in order, a derived class counting as its base, and the first matching row writes every
/// field of the row (other fields are left alone). A kind that matches no row keeps the values it
/// has; a new kind has every number 0, every flag false and an empty image list, which the board
/// treats as one life and colour 0. Kinds configured in the scene are never passed here.
///
/// The booster-effect absorber, which the refill does spawn, has a row of its own: it falls, takes
/// hits and shows "booster_effect_absorber".
class PieceDefinition;
class PanelDefinition;

class DefaultValueSetter {
 public:
  /// Nothing for null. `NormalPiece` and `SpecialFive` also get their rainbow trail template
  /// ("Templates/Trail2") when the content holds it as a scene template.
  static void SetPieceValue(PieceDefinition* pd);
  /// Nothing for null.
  static void SetPanelValue(PanelDefinition* pd);
};
