/*
 * Draws the special-piece shows by switching among three groups: strokes, bursts and the honey
 * stroke. A show first goes through a reset that hides the groups and activates its own, then
 * starts its tweens or particles. ShowLines ties LineReset to Play for the strokes, while
 * BombReset comes before PlayBursts. Stroke and honey tweens share `seq`, so starting one kills
 * the one before; bursts run outside it.
 */
#include "match/effects/special_effect2.h"

#include "app/debugger.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(SpecialEffect2, rt::Component) {
  d.Field("line", &SpecialEffect2::line);
  d.Field("spreaderLine", &SpecialEffect2::spreaderLine);
  d.Field("bomb", &SpecialEffect2::bomb);
  d.Field("lines", &SpecialEffect2::lines);
  d.Field("spreaderStick", &SpecialEffect2::spreaderStick);
  d.Field("spreaderLines", &SpecialEffect2::spreaderLines);
  d.Field("bombs", &SpecialEffect2::bombs);
}

namespace {

constexpr float kStrokeWidth = 60;
constexpr float kLongStroke = 1500;
constexpr float kStrokeTime = 1.2f;
// The fade starts at 0.34 of the duration but lasts a full duration, so a show runs 1.34 times as
// long as its growth: at 1.2 s the fade goes from 0.408 s to 1.608 s.
constexpr float kFadeFrom = 0.34f;  // of the duration
constexpr glm::vec2 kStrokeStart{kStrokeWidth, kStrokeWidth};
constexpr glm::vec2 kStrokeEnd{kStrokeWidth, kLongStroke};
constexpr glm::vec2 kLineBombStart{180, 200};
constexpr glm::vec2 kLineBombEnd{180, kLongStroke};
constexpr glm::vec2 kRainbowXEnd{kStrokeWidth, 300};
constexpr float kRainbowXTime = 0.6f;
constexpr int kPurple = 4;
// A `dimension` of 100 moves the band's end by 2.05 and the brush or stick by 2.2 in local units,
// so the brush keeps ahead of the band.
constexpr float kHoneyRightStep = 0.0205f, kHoneyStickStep = 0.022f;  // per unit of dimension
constexpr float kHoneyFadeFrom = 0.5f;                                // of the duration
constexpr float kHorizontalTurn = 90;
constexpr rt::Color kClear{1, 1, 1, 0};

void Show(const rt::Ref<rt::Object>& o, bool shown) {
  if (rt::Object* obj = o.Get()) obj->SetActive(shown);
}

// Turns dimensions into renderer sizes: the long stroke of 60 by 1500 becomes 0.6 by 15.
glm::vec2 World(glm::vec2 dimensions) { return dimensions * SpecialEffect2::kUnitsPerDimension; }

rt::Tween SizeTo(rt::SpriteRenderer* r, glm::vec2 dimensions, float seconds) {
  // The accessors check the reference on each call, so a renderer destroyed during the tween is
  // skipped.
  rt::Ref<rt::SpriteRenderer> ref(r);
  return rt::tween::To([ref] { return ref ? ref->Size() : glm::vec2{0.0f}; },
                       [ref](const glm::vec2& s) {
                         if (ref) ref->SetSize(s);
                       },
                       World(dimensions), seconds, r);
}

// The target is white with zero alpha. The resets set the parts to white first, so only the
// opacity changes and no tint creeps in.
rt::Tween FadeOut(rt::SpriteRenderer* r, float seconds) {
  rt::Ref<rt::SpriteRenderer> ref(r);
  return rt::tween::To([ref] { return ref ? ref->GetColor() : kClear; },
                       [ref](const rt::Color& c) {
                         if (ref) ref->SetColor(c);
                       },
                       kClear, seconds, r);
}

}  // namespace

void SpecialEffect2::OnDisable() {
  // Completed rather than killed, so that a honey stroke cut short still ends with its brush and
  // band end back in place.
  seq.Complete();
  seq = {};
}

void SpecialEffect2::Reset() {
  Show(line, false);
  Show(spreaderLine, false);
  Show(bomb, false);
}

void SpecialEffect2::LineReset(const Strokes* strokes, int index, float x, float y) {
  Debugger::Assert(strokes != nullptr, "SpecialEffect2.LineReset : _lines is null");
  if (!strokes) return;
  Reset();
  Show(line, true);
  // Strokes left from another show are hidden first: a horizontal stroke after a cross must not
  // bring the other three along.
  for (const auto& stroke : lines)
    if (stroke) stroke->Obj().SetActive(false);
  const bool known = index >= 0 && index < static_cast<int>(sprites.size());
  Debugger::Assert(known, "SpecialEffect2.LineReset : no stroke colour " + std::to_string(index));
  for (rt::SpriteRenderer* stroke : *strokes) {
    if (!stroke) continue;
    stroke->SetSize(World({x, y}));
    if (known) stroke->SetSprite(sprites[index]);
    stroke->Obj().SetActive(true);
    stroke->Obj().SetLocalPosition({0, 0, 0});
    // The last show faded the stroke to zero alpha, so it would stay invisible without this.
    stroke->SetColor(rt::Color::White());
  }
}

void SpecialEffect2::BombReset() {
  Reset();
  Show(bomb, true);
  // Both burst pairs sit in one group, so showing it for one pair activates the other too.
  // Stopping them leaves it to PlayBursts to start the chosen ones.
  for (const auto& burst : bombs)
    if (burst) burst->Stop();
}

void SpecialEffect2::ResetHoneyLine() {
  Reset();
  Show(spreaderLine, true);
  if (rt::Object* o = spreaderLine.Get()) o->SetLocalPosition({0, 0, 0});
  for (const auto& part : spreaderLines)
    if (part) {
      part->Obj().SetActive(true);
      part->SetColor(rt::Color::White());
    }
  if (spreaderLines.size() > 1 && spreaderLines[1]) spreaderLines[1]->SetSize(World({kStrokeWidth, 0}));
  if (spreaderStick) spreaderStick->SetColor(rt::Color::White());
}

// Sets no starting size: the strokes grow from the size they have, so LineReset has to run first.
// Empty entries are skipped.
void SpecialEffect2::Play(const Strokes* strokes, float x, float y, float dur) {
  Debugger::Assert(strokes != nullptr, "SpecialEffect2.Play : _lines is null");
  if (!strokes) return;
  seq.Kill();
  seq = rt::tween::Sequence();
  for (rt::SpriteRenderer* stroke : *strokes) {
    if (!stroke) continue;
    seq.Insert(0, SizeTo(stroke, {x, y}, dur));
    seq.Insert(dur * kFadeFrom, FadeOut(stroke, dur));
  }
  seq.Play();
}

SpecialEffect2::Strokes SpecialEffect2::Pick(std::initializer_list<int> which) const {
  Strokes out;
  // An index beyond `lines` gives a null entry, which LineReset and Play pass over. Only the upper
  // bound is checked, as the callers pass 0 to 3.
  for (int i : which) out.push_back(i < static_cast<int>(lines.size()) ? lines[i].Get() : nullptr);
  return out;
}

void SpecialEffect2::ShowLines(std::initializer_list<int> which, int index, glm::vec2 from, glm::vec2 to,
                               float dur) {
  // The list may be local because the tweens keep references to the renderers, not to the list.
  const Strokes strokes = Pick(which);
  LineReset(&strokes, index, from.x, from.y);
  Play(&strokes, to.x, to.y, dur);
}

void SpecialEffect2::PlayBursts(std::initializer_list<int> which) {
  for (int i : which)
    if (i < static_cast<int>(bombs.size()) && bombs[i]) bombs[i]->Play();
}

void SpecialEffect2::ShowEffectHorizontal(int index) {
  ShowLines({0}, index, kStrokeStart, kStrokeEnd, kStrokeTime);
}
void SpecialEffect2::ShowEffectVertical(int index) {
  ShowLines({1}, index, kStrokeStart, kStrokeEnd, kStrokeTime);
}
void SpecialEffect2::ShowEffectX(int index) {
  ShowLines({2, 3}, index, kStrokeStart, kStrokeEnd, kStrokeTime);
}
void SpecialEffect2::ShowEffectCrossLineX(int index) {
  ShowLines({0, 1, 2, 3}, index, kStrokeStart, kStrokeEnd, kStrokeTime);
}

void SpecialEffect2::ShowEffectBomb() {
  BombReset();
  PlayBursts({0, 1});
}

void SpecialEffect2::ShowEffectLineBomb(int index) {
  BombReset();
  PlayBursts({0, 1});
  // The strokes' reset hides the burst group again, so only the strokes are seen.
  ShowLines({0, 1}, index, kLineBombStart, kLineBombEnd, kStrokeTime);
}

void SpecialEffect2::ShowEffectRainbowBomb() {
  BombReset();
  PlayBursts({2, 3});
}

void SpecialEffect2::ShowEffectRainbowX() {
  ShowLines({2, 3}, kPurple, kStrokeStart, kRainbowXEnd, kRainbowXTime);
}

void SpecialEffect2::PlayHoneyLine(int dimension, bool isHorizontal, float duration) {
  ResetHoneyLine();
  // The parts travel towards local -y. Turned by 90 degrees, that direction points right, so one
  // set of moves serves both layouts.
  if (rt::Object* o = spreaderLine.Get()) o->SetEuler({0, 0, isHorizontal ? kHorizontalTurn : 0.0f});
  if (spreaderStick) spreaderStick->SetSprite(isHorizontal ? "img_spreaderbrush" : "img_spreaderstick");
  rt::SpriteRenderer* right = spreaderLines.size() > 2 ? spreaderLines[2].Get() : nullptr;
  rt::SpriteRenderer* centre = spreaderLines.size() > 1 ? spreaderLines[1].Get() : nullptr;
  rt::SpriteRenderer* stick = spreaderStick.Get();
  // Both positions are read before the tweens move anything, and the completion callback puts the
  // parts back there. Without that, a second stroke would start from where the first one ended.
  const glm::vec3 stickAt = stick ? stick->Obj().LocalPosition() : glm::vec3{0.0f};
  const glm::vec3 rightAt = right ? right->Obj().LocalPosition() : glm::vec3{0.0f};
  const auto d = static_cast<float>(dimension);

  seq.Kill();
  seq = rt::tween::Sequence();
  if (right) seq.Insert(0, right->Obj().MoveLocal(rightAt - glm::vec3{0, d * kHoneyRightStep, 0}, duration));
  if (stick) seq.Insert(0, stick->Obj().MoveLocal(stickAt - glm::vec3{0, d * kHoneyStickStep, 0}, duration));
  if (centre) seq.Insert(0, SizeTo(centre, {kStrokeWidth, d}, duration));
  // Growth ends at `duration`, while the fade runs from half of it to one and a half: for 1 s,
  // from 0.5 s to 1.5 s. The left part does not move, only fades.
  for (const auto& part : spreaderLines)
    if (part) seq.Insert(duration * kHoneyFadeFrom, FadeOut(part.Get(), duration));
  if (stick) seq.Insert(duration * kHoneyFadeFrom, FadeOut(stick, duration));
  rt::Ref<rt::SpriteRenderer> stickRef(stick), rightRef(right);
  seq.OnComplete([stickRef, rightRef, stickAt, rightAt] {
    if (stickRef) stickRef->Obj().SetLocalPosition(stickAt);
    if (rightRef) rightRef->Obj().SetLocalPosition(rightAt);
  });
  seq.Play();
}
