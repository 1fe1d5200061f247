#pragma once
/// `PieceDefinitionModel`: a piece kind's tuning as a plain record, and `Piece`: a pooled piece view
/// whose parts are set in the scene. Both are kept with the kinds for content that names them;
/// nothing in the rules reads either (a kind's tuning lives on the kind, a cell's view is a `Block`).
#include <cstdint>
#include <string>
#include <vector>

#include "app/pool/kx_recycler.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/draw/sprite_renderer.h"

struct PieceDefinitionModel {
  int32_t createScore = 0;
  int32_t destroyScore = 0;
  bool isFallable = false;
  bool isMatchable = false;
  bool ignoreShuffle = false;
  bool isDestroyable = false;
  bool isSlidableSide = false;
  bool isSplashHitable = false;
  bool hasMatchCondition = false;
  bool hasPerformPower = false;
  float retainmentTime = 0.0f;
  float destroyStartDelay = 0.0f;
  std::vector<std::string> imageNames;
};

class Piece : public KXRecycler {
  RT_COMPONENT(Piece)
 public:
  rt::Ref<rt::SpriteRenderer> image;
  rt::Ref<rt::Object> chameleonField;
  rt::Ref<rt::Object> timeBombField;
  rt::Ref<rt::Object> extraLife;
  rt::Ref<rt::Object> circleEffect;
};
