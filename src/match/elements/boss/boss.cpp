// The boss's mood: its states, its health changes, its form and its entrance.
#include "match/elements/boss/boss.h"

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "match/board/board.h"
#include "match/board/callback_once.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_pump.h"
#include "match/elements/boss/boss_steps.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// The boss enabled last. Each place that clears it first checks that it still points to the boss
// concerned, so an older boss going away cannot drop a newer one.
Boss* current = nullptr;

constexpr glm::vec3 kFormAt{0.0f, -0.2f, 0.0f};
constexpr glm::vec3 kFormDropFrom{0.0f, 10.0f, 0.0f};
constexpr float kDropSeconds = 0.1f;
constexpr float kShockRadius = 5.0f;
constexpr float kTreasureShockRadius = 6.0f;
constexpr float kShockForce = 1.0f;
constexpr float kShockSeconds = 0.5f;
constexpr int32_t kDeathScore = 5000;
constexpr int32_t kDamageScore = 500;
constexpr int32_t kNoColorEffect = 6;

using boss_steps::Pump;

// False without a boss, which makes all four mood tests below false as well.
bool CurrentIs(Boss::STATE state) { return current && current->State() == state; }

}  // namespace

RT_DESCRIBE(Boss, KXRecycler) {
  d.Field("bossForm", &Boss::bossForm);
  d.Field("dust", &Boss::dust);
  d.Field("type", &Boss::type);
}

Boss* Boss::Current() { return current; }

bool Boss::IsStartMode() { return CurrentIs(STATE::START); }
bool Boss::IsStartIdleMode() { return CurrentIs(STATE::START_IDLE); }
bool Boss::IsAngryMode() { return CurrentIs(STATE::ANGRY); }
bool Boss::IsAngryIdleMode() { return CurrentIs(STATE::ANGRY_IDLE); }
bool Boss::Dead() const { return !current || current->state_ == STATE::DEAD; }

void Boss::SetState(STATE state) {
  // Repeating a state does nothing, so a second DEAD does not restart the death animation. START
  // and ANGRY move on to their idle states at once, so setting them again later does queue the
  // action again.
  if (state == state_) return;
  state_ = state;
  Boss* boss = current;
  BossPump* pump = Pump();
  switch (state) {
    case STATE::START:
      // Without a boss step the action is not queued, but the mood still moves on to its idle
      // state.
      if (pump) pump->startStep = BossPump::STEP::ACTION;
      if (boss) boss->SetState(STATE::START_IDLE);
      break;
    case STATE::ANGRY:
      if (pump) pump->angryStep = BossPump::STEP::ACTION;
      if (boss) boss->SetState(STATE::ANGRY_IDLE);
      break;
    case STATE::DEAD:
      // This begins the removal: the form plays on from "die" to its closing clip, then calls
      // Destroy(), which hands over to the boss step.
      if (boss) boss->ShowAnimation("die");
      break;
    default:
      break;
  }
}

std::string Boss::FormTemplate(BOSS_TYPE type) {
  switch (type) {
    case BOSS_TYPE::TREASURE:
      return "TreasureBoss";
    case BOSS_TYPE::BOSS1:
      return "GreenBoss";
    case BOSS_TYPE::BOSS2:
      return "OrangeBoss";
    case BOSS_TYPE::BOSS3:
      return "RedBoss";
    case BOSS_TYPE::BOSS4:
      return "PurpleBoss";
    case BOSS_TYPE::BOSS5:
      return "BlueBoss";
    case BOSS_TYPE::BOSS6:
      return "YellowBoss";
    // The empty name is how SetForm recognises a type that has no form.
    default:
      return {};
  }
}

void Boss::SetForm(BOSS_TYPE newType) {
  type = static_cast<int32_t>(newType);
  const std::string name = FormTemplate(newType);
  if (name.empty()) {
    Debugger::Assert(false, "Boss.SetForm Type is error. type : " + std::string(Name(newType)));
    return;
  }
  // The old form is given back only while the pool still counts it as in use, so a form already
  // returned or being destroyed is left alone.
  if (rt::Object* old = bossForm.Get(); old && !old->IsDestroying() && KXPool::IsOccupied(old))
    KXPool::Abandon(old);
  bossForm = KXPool::GetItem(name, &Obj());
  if (rt::Object* form = bossForm.Get()) {
    // A pooled form may still carry the place and scale of its last use, for instance from a drop
    // cut short, so both are set anew.
    form->SetLocalPosition(kFormAt);
    form->SetLocalScale(glm::vec3(1.0f));
    // A form comes from the pool with every pose hidden; a boss that moved stands idle at once.
    if (auto* f = form->Get<BossForm>(); f && state_ != STATE::DEAD) f->ShowAnimation(newType, "idle");
  }
}

void Boss::ShowAnimation(const std::string& clipName) {
  if (rt::Object* form = bossForm.Get())
    if (auto* f = form->Get<BossForm>()) f->ShowAnimation(static_cast<BOSS_TYPE>(type), clipName);
}

void Boss::SetActiveBossForm(bool isActive) {
  if (rt::Object* form = bossForm.Get()) form->SetActive(isActive);
}

void Boss::ShowDust() {
  if (rt::Object* d = dust.Get()) {
    d->SetActive(false);
    d->SetActive(true);
  }
}

rt::Task Boss::CoAnimateAppearBoss(Callback callback) {
  CallbackOnce done(std::move(callback));
  // The boss can go back to the pool during the waits, so after them its fields are read only
  // through this reference.
  rt::Ref<Boss> self(this);
  if (rt::Object* form = bossForm.Get()) {
    // The form is put at its starting height before it is shown, because OnGameReady left it
    // hidden and it must not flash up at its resting place.
    form->SetLocalPosition(kFormDropFrom);
    form->SetLocalScale(glm::vec3(1.0f));
    form->SetActive(true);
    form->MoveLocal(kFormAt, kDropSeconds);
  }
  co_await rt::Seconds(kDropSeconds);
  // Manager and boss step are looked up after the wait, since either may have changed meanwhile.
  // Without them, or without a boss cell that has a panel, the shock wave is left out, but the
  // wait and the callback still follow.
  GameManager* gm = QRVUtils::GM;
  BossPump* pump = Pump();
  if (gm && pump && !pump->bossBds.empty() && pump->bossBds.front()->Panel()) {
    Board* root = BossPanel::GetRootBoardPanel(*pump->bossBds.front()->Panel()).Owner();
    const bool treasure = self && self->type == static_cast<int32_t>(BOSS_TYPE::TREASURE);
    Point centre = root->PT();
    // The treasure boss's wave starts one column to the right of its root cell: a root at (3, 2)
    // gives a centre of (4, 2), with radius 6 instead of 5.
    if (treasure) centre.X += 1;
    gm->ShootShockWave(centre, treasure ? kTreasureShockRadius : kShockRadius, kShockForce, kShockSeconds);
  }
  co_await rt::Seconds(kShockSeconds);
  // Reached about 0.6 s after the start: 0.1 s for the drop and 0.5 s for the wave.
  done.Run();
}

void Boss::Destroy() {
  if (BossPump* pump = Pump()) pump->ShowDestroy();
}

void Boss::Recycle() {
  if (current == this) current = nullptr;
  if (!Obj().IsDestroying() && KXPool::IsOccupied(&Obj())) KXPool::Abandon(&Obj());
}

void Boss::Reset() {
  KXRecycler::Reset();
  // WAIT queues no action and plays no clip, so a reset has no effect on the boss step.
  SetState(STATE::WAIT);
  PrevAttackMove = 0;
}

void Boss::Release() {
  if (rt::Object* form = bossForm.Get(); form && !form->IsDestroying() && KXPool::IsOccupied(form))
    KXPool::Abandon(form);
  // The form now belongs to the pool again; dropping the reference keeps a reused boss from moving
  // or hiding it before SetForm gives it a new one.
  bossForm = nullptr;
  KXRecycler::Release();
}

void Boss::OnEnable() {
  current = this;
  // The subscriptions live in members that OnDisable resets, so a pooled boss does not react to
  // events.
  gameReady_ = QRVRelay::OnGameReady.Subscribe([this] { OnGameReady(); });
  healthChange_ = QRVRelay::OnChangeBossHealth.Subscribe(
      [this](int32_t health, int32_t matchColor) { OnChangeBossHealth(health, matchColor); });
  SetState(STATE::WAIT);
  if (rt::Object* d = dust.Get()) d->SetActive(false);
}

void Boss::OnDisable() {
  if (current == this) current = nullptr;
  gameReady_.Reset();
  healthChange_.Reset();
}

void Boss::OnDestroy() {
  if (current == this) current = nullptr;
}

void Boss::OnGameReady() {
  // A replay keeps the same boss: its last attack move belongs to the last attempt.
  PrevAttackMove = 0;
  SetState(STATE::START);
  ShowAnimation("idle");
  // Hidden until CoAnimateAppearBoss shows it at the top of its drop.
  SetActiveBossForm(false);
}

void Boss::OnChangeBossHealth(int32_t health, int32_t /*matchColor*/) {
  GameManager* gm = QRVUtils::GM;
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  // A report of full health is not a hit, and a dead boss takes no more hits, so neither earns
  // score.
  if (!gm || !level || health == level->bossHealth || Dead()) return;
  ShowDust();
  // The death score replaces the hit score: the last blow gives 5000, not 5500.
  int32_t score = kDamageScore;
  if (health <= 0) {
    SetState(STATE::DEAD);
    score = kDeathScore;
  } else {
    const int32_t now = gm->BossHealth();
    // With bossAngryHealth 10, a hit that leaves exactly 10 queues the angry action, 11 or more
    // keeps the calm idle mood, and 9 or less sets the angry idle mood, which queues nothing.
    if (now == level->bossAngryHealth)
      SetState(STATE::ANGRY);
    else if (now > level->bossAngryHealth)
      SetState(STATE::START_IDLE);
    else
      SetState(STATE::ANGRY_IDLE);
    // Played only for a boss that lives on: a new clip request stops the wait of the previous one
    // and would cut off the death sequence.
    ShowAnimation("damage");
  }
  gm->IncreaseScore(score, Obj().LocalPosition(), kNoColorEffect);
}
