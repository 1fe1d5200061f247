/*
 * Describes Piece to the runtime with KXRecycler as its base, naming each of its five scene
 * references.
 */
#include "match/pieces/piece_definition_model.h"

#include "runtime/core/describe.h"

RT_DESCRIBE(Piece, KXRecycler) {
  d.Field("image", &Piece::image);
  d.Field("chameleonField", &Piece::chameleonField);
  d.Field("timeBombField", &Piece::timeBombField);
  d.Field("extraLife", &Piece::extraLife);
  d.Field("circleEffect", &Piece::circleEffect);
}
