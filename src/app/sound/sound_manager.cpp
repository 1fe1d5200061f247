// The older sound player: its players, music channels with fades, and the `Sound` front.
#include "app/sound/sound_manager.h"

#include <algorithm>
#include <optional>

#include "app/debugger.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/store/prefs.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

using Kestrune::Diagnostics::Debugger;

namespace {

constexpr const char* kRootName = "+SoundManager";
constexpr const char* kPlayerName = "SoundPlayer";
// The same keys as in `KXSoundHelper`, so both players share the stored switches. Each caches its
// own copy, though, and a change made through one reaches the other only when that one reads the
// store again.
constexpr const char* kEnableSFX = "Sound.enableSFX";
constexpr const char* kEnableBGM = "Sound.enableBGM";

// Without the second underscore of the bank's ids ("BGM_Fade0" against "BGM_Fade_0"), so fades of
// the two players on the same channel number do not end each other.
std::string FadeId(int channel) { return "BGM_Fade" + std::to_string(channel); }

rt::Tween VolumeTo(rt::Ref<rt::AudioSource> source, float volume, float seconds) {
  return rt::tween::To([source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); },
                       volume, seconds, source.Get());
}

// Ends a running fade at its final volume. The `false` skips its callbacks, so a clip change or
// stop still waiting in the sequence does not take place.
void CompleteFade(int channel) {
  if (rt::TweenEngine::IsTweening(FadeId(channel))) rt::TweenEngine::Complete(FadeId(channel), false);
}

}  // namespace

RT_DESCRIBE(SoundManager, rt::Component) {
  d.Field("clips", &SoundManager::clips);
  d.Field("BGMChannelCount", &SoundManager::BGMChannelCount);
}

void SoundManager::Init() {
  // Made before the early return, so effect players have a parent even when the clip list is
  // empty; the music players are not made in that case.
  sounds_ = rt::Object::Create(kRootName);
  if (clips.empty()) {
    Debugger::LogWarning("SoundManager : no audio clips on " + Obj().Name());
    return;
  }
  // A name whose clip cannot be loaded is left out, and `IsExistSound` then rejects it like an
  // unknown one.
  for (auto& name : clips)
    if (!name.empty())
      if (auto clip = rt::Audio::Clip(name)) audioClips_.emplace(name, std::move(clip));
  // The music players have to be the first ones made: a channel number is used directly as an
  // index into `soundPlayers_`, so channel 0 is player 0.
  for (int i = 0; i < BGMChannelCount; ++i) {
    CreateAudioSource();
    bgmChannels_.push_back(i);
  }
}

rt::AudioSource* SoundManager::CreateAudioSource() {
  Debugger::Assert(!sounds_.Empty(), "SoundManager : CreateAudioSource - root is null");
  rt::Object* o = rt::Object::Create(kPlayerName);
  if (!sounds_.Empty()) o->SetParent(sounds_.Get());
  auto* source = o->Add<rt::AudioSource>();
  // Players are only ever appended, which keeps the channel indices valid.
  soundPlayers_.emplace_back(source);
  return source;
}

// The search begins past the players reserved for music. There is no cap: when all the others are
// busy a new player joins the pool and is reused later.
rt::AudioSource* SoundManager::GetSoundPlayer() {
  for (std::size_t i = kFirstEffectPlayer; i < soundPlayers_.size(); ++i)
    if (auto* p = soundPlayers_[i].Get(); p && !p->IsPlaying()) return p;
  return CreateAudioSource();
}

bool SoundManager::IsExistSound(std::string_view soundName) const { return audioClips_.contains(soundName); }

void SoundManager::Play(std::string_view soundName, float volume, float pitch, bool loop) {
  if (!IsExistSound(soundName)) {
    Debugger::LogWarning("Can't found audio clip - " + std::string(soundName));
    return;
  }
  rt::AudioSource* player = GetSoundPlayer();
  // The player may have served another sound, so clip, loop, volume and pitch are all set again;
  // otherwise a former loop or pitch would carry over.
  player->SetClip(std::string(soundName));
  player->SetLoop(loop);
  player->SetVolume(volume);
  player->SetPitch(pitch);
  player->Play();
}

void SoundManager::PlayBGM(std::string_view soundName, float volume, int channel, bool loop, bool useFade) {
  Debugger::Log("SoundManager.PlayBGM : " + std::string(soundName) + " ch:" + std::to_string(channel));
  // Checked before the running fade is touched, so an unknown name leaves the channel's music as
  // it was.
  if (!IsExistSound(soundName)) {
    Debugger::LogWarning("Can't found audio clip - " + std::string(soundName));
    return;
  }
  // Two fades on one source would both write its volume, so the earlier one ends before the state
  // is examined.
  CompleteFade(channel);
  bool exists =
      channel >= 0 && channel < static_cast<int>(soundPlayers_.size()) && soundPlayers_[channel].Get();
  Debugger::Assert(exists, "SoundManager : PlayBGM - bgm is null");
  if (!exists) return;
  // A channel beyond those made in `Init` is entered once, so that `StopBGM` and `SetBGMVolume`
  // reach it too.
  if (std::find(bgmChannels_.begin(), bgmChannels_.end(), channel) == bgmChannels_.end())
    bgmChannels_.push_back(channel);
  rt::Ref<rt::AudioSource> bgm = soundPlayers_[channel];
  // An owned copy, because the fade's callback runs after this call returns, when the view's text
  // may be gone.
  std::string clip(soundName);
  if (bgm->IsPlaying()) {
    // Music already playing here continues without a restart, and the new volume and loop
    // arguments are not applied. The sound bank's `PlayBGM` restarts the clip instead.
    if (bgm->ClipName() == clip) return;
    if (!useFade) {
      bgm->SetClip(clip);
      bgm->SetLoop(loop);
      bgm->Play();
      return;
    }
    // The channel has one source, so the clips cannot overlap: the old one fades to 0, a gap
    // follows, the callback swaps the clip, and the new one fades in.
    rt::Tween seq = rt::tween::Sequence();
    seq.SetId(FadeId(channel));
    seq.Append(VolumeTo(bgm, 0, kFadeOut));
    seq.AppendInterval(kFadeGap);
    seq.AppendCallback([bgm, clip, loop] {
      bgm->SetClip(clip);
      bgm->SetLoop(loop);
      bgm->Play();
    });
    seq.Append(VolumeTo(bgm, volume, kFadeIn));
    return;
  }
  bgm->SetClip(clip);
  bgm->SetLoop(loop);
  if (useFade) {
    // Silenced before `Play`, so the clip does not start at the volume left from earlier; the
    // tween then rises from 0.
    bgm->SetVolume(0);
    rt::Tween seq = rt::tween::Sequence();
    seq.SetId(FadeId(channel));
    seq.Append(VolumeTo(bgm, volume, kFadeIn));
  } else {
    bgm->SetVolume(volume);
  }
  bgm->Play();
}

void SoundManager::StopBGM() {
  for (int index : bgmChannels_) {
    auto* bgm = index < static_cast<int>(soundPlayers_.size()) ? soundPlayers_[index].Get() : nullptr;
    Debugger::Assert(bgm != nullptr, "SoundManager : StopBGM - bgm is null");
    // An idle channel is passed over and the loop goes on to the others.
    if (!bgm || !bgm->IsPlaying()) continue;
    CompleteFade(index);
    rt::Ref<rt::AudioSource> ref(bgm);
    rt::Tween seq = rt::tween::Sequence();
    seq.SetId(FadeId(index));
    seq.Append(VolumeTo(ref, 0, kFadeOut));
    // The stop waits for the end of the fade, and the reference is looked up again then because
    // the source may have been destroyed meanwhile.
    seq.AppendCallback([ref] {
      if (auto* p = ref.Get()) p->Stop();
    });
  }
}

// Music and effect players share one list, so this also stops music of that name, at once and
// without a fade.
void SoundManager::Stop(std::string_view soundName) {
  for (auto& p : soundPlayers_)
    if (auto* s = p.Get(); s && s->IsPlaying() && s->ClipName() == soundName) s->Stop();
}

// Goes by the sounding voice, not the volume, so music fading out still counts until its stop.
bool SoundManager::IsPlaySound(std::string_view soundName) const {
  return std::any_of(soundPlayers_.begin(), soundPlayers_.end(), [&](const rt::Ref<rt::AudioSource>& p) {
    auto* s = p.Get();
    return s && s->IsPlaying() && s->ClipName() == soundName;
  });
}

void SoundManager::SetBGMVolume(float volume) {
  for (int index : bgmChannels_)
    if (index < static_cast<int>(soundPlayers_.size()))
      if (auto* p = soundPlayers_[index].Get()) p->SetVolume(volume);
}

namespace {

struct Switches {
  bool sfx, bgm;
};

// An empty optional means the store has not been read yet, which `Sound::Reset` uses to force a
// new read.
std::optional<Switches>& Read() {
  static std::optional<Switches> switches;
  return switches;
}

Switches& TheSwitches() {
  if (!Read()) {
    rt::PrefStore& prefs = rt::Prefs::Get();
    Read() = Switches{prefs.GetInt(kEnableSFX, 1) == 1, prefs.GetInt(kEnableBGM, 1) == 1};
  }
  return *Read();
}

// The null is still returned after the assertion, and the callers test it before using the
// manager.
SoundManager* Instance(const char* operation) {
  SoundManager* m = SoundManager::Instance();
  Debugger::Assert(m != nullptr,
                   std::string("SoundManager : ") + operation + " - SoundManager Instance is null");
  return m;
}

}  // namespace

void Sound::Play(std::string_view soundName, float volume, float pitch, bool loop) {
  // Looked up before the switch is tested, so a missing manager is reported even while effects are
  // off.
  auto* m = Instance("Play");
  if (m && EnableSFX()) m->Play(soundName, volume, pitch, loop);
}

void Sound::PlayBGM(std::string_view soundName, float volume, int channel, bool loop, bool useFade) {
  auto* m = Instance("PlayBGM");
  if (m && EnableBGM()) m->PlayBGM(soundName, volume, channel, loop, useFade);
}

// Does the same as `Stop`; only the operation named in the assertion differs.
void Sound::StopByName(std::string_view soundName) {
  if (auto* m = Instance("StopByName")) m->Stop(soundName);
}

void Sound::Stop(std::string_view soundName) {
  if (auto* m = Instance("Stop")) m->Stop(soundName);
}

void Sound::StopBGM() {
  if (auto* m = Instance("StopBGM")) m->StopBGM();
}

bool Sound::IsPlaySound(std::string_view soundName) {
  auto* m = Instance("IsPlaySound");
  return m && m->IsPlaySound(soundName);
}

// Acts on the whole device, so the sound bank's clips change too. It needs no manager and stores
// nothing.
void Sound::SetVolume(float vol) { rt::Audio::Device().SetMasterVolume(vol); }

void Sound::SetBGMVolume(float volume) {
  if (auto* m = Instance("SetBGMVolume")) m->SetBGMVolume(volume);
}

bool Sound::EnableSFX() { return TheSwitches().sfx; }
bool Sound::EnableBGM() { return TheSwitches().bgm; }

void Sound::SetEnableSFX(bool on) {
  // Only later plays check this; effects already sounding are not stopped.
  TheSwitches().sfx = on;
  rt::Prefs::Get().SetInt(kEnableSFX, on ? 1 : 0);
  rt::Prefs::Commit();
}

void Sound::SetEnableBGM(bool on) {
  TheSwitches().bgm = on;
  // Running music is faded out here because the switch is tested only when music is requested;
  // switching on starts nothing.
  if (!on) StopBGM();
  rt::Prefs::Get().SetInt(kEnableBGM, on ? 1 : 0);
  rt::Prefs::Commit();
}

// Drops the cached copy only; the stored values remain and are read at the next use.
void Sound::Reset() { Read().reset(); }
