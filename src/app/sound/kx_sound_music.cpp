// The music channels of the sound bank: clip changes with fades, stops, and their volume.
#include "app/debugger.h"
#include "app/sound/kx_sound.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

namespace {

using Kestrune::Diagnostics::Debugger;

constexpr float kFadeOut = 0.5f;
constexpr float kSilenceBetween = 0.3f;
constexpr float kFadeIn = 0.5f;

std::string FadeId(int channel) { return "BGM_Fade_" + std::to_string(channel); }

/// Tweens a source's volume from whatever it has when the tween begins.
rt::Tween VolumeTo(rt::Ref<rt::AudioSource> source, float volume, float seconds) {
  return rt::tween::To([source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); },
                       volume, seconds, source.Get());
}

}  // namespace

void KXSound::CutFadeShort(int channel) {
  const std::string id = FadeId(channel);
  if (rt::TweenEngine::IsTweening(id)) rt::TweenEngine::Complete(id, false);
  // The skipped callbacks would have stopped the outgoing clip; left sounding at volume 0 it
  // would take a source that a later request for it then plays beside.
  Channel& c = clipsForBGM_[channel];
  if (c.outgoing) c.outgoing->Stop();
  c.outgoing = nullptr;
  c.startPending = false;
}

void KXSound::PlayBGM(std::string_view clipName, float volume, int channel, bool loop, bool useFade) {
  if (channel < 0) {
    Debugger::LogError("KXSound.PlayBGM fail : no channel " + std::to_string(channel));
    return;
  }
  if (static_cast<int>(clipsForBGM_.size()) <= channel) clipsForBGM_.resize(channel + 1);
  ClipInfo* prev = clipsForBGM_[channel].clip;
  ClipInfo* cur = FindClipInfoByName(clipName);
  if (!cur) {
    Debugger::LogError("KXSound.PlayBGM fail : clip not found " + std::string(clipName));
    return;
  }
  clipsForBGM_[channel].clip = cur;
  CutFadeShort(channel);
  if (!useFade) {
    if (prev) prev->Stop();
    cur->Play(volume, loop);
    return;
  }

  const bool fadeOut = prev && prev->IsPlaying();
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(FadeId(channel));
  if (fadeOut) {
    seq.Append(VolumeTo(prev->GetPlayer(0), 0, kFadeOut));
    seq.AppendInterval(kSilenceBetween);
    clipsForBGM_[channel].outgoing = prev;
  }
  clipsForBGM_[channel].startPending = true;
  seq.AppendCallback([this, channel, cur, volume, loop] {
    Channel& c = clipsForBGM_[channel];
    c.startPending = false;
    // The same clip again: its old playback ends before the new one starts, or the stop at the
    // end of the fade would silence both.
    if (c.outgoing == cur) {
      cur->Stop();
      c.outgoing = nullptr;
    }
    cur->Play(volume, loop);
  });
  seq.Append(VolumeTo(cur->GetPlayer(0), volume, kFadeIn));
  if (fadeOut)
    seq.AppendCallback([this, channel] {
      Channel& c = clipsForBGM_[channel];
      if (c.outgoing) c.outgoing->Stop();
      c.outgoing = nullptr;
    });
}

void KXSound::StopBGM(int channel, bool useFade, float fadeTime) {
  if (channel < 0 || channel >= static_cast<int>(clipsForBGM_.size())) return;
  Channel& c = clipsForBGM_[channel];
  Debugger::Assert(c.clip != nullptr);
  if (!c.clip) return;
  if (c.startPending) {
    // A change that has not started its clip yet: it must not start after the stop.
    rt::TweenEngine::Kill(FadeId(channel));
    if (c.outgoing) c.outgoing->Stop();
    c.outgoing = nullptr;
    c.startPending = false;
  }
  if (!c.clip->IsPlaying()) return;
  CutFadeShort(channel);
  if (!useFade) {
    c.clip->Stop();
    return;
  }
  ClipInfo* clip = c.clip;
  c.outgoing = clip;
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(FadeId(channel));
  seq.Append(VolumeTo(clip->GetPlayer(0), 0, fadeTime));
  seq.AppendCallback([this, channel] {
    Channel& ch = clipsForBGM_[channel];
    if (ch.outgoing) ch.outgoing->Stop();
    ch.outgoing = nullptr;
  });
}

void KXSound::StopBGMAll(bool useFade) {
  for (int channel = 0; channel < static_cast<int>(clipsForBGM_.size()); ++channel)
    StopBGM(channel, useFade, kDefaultStopFade);
}

bool KXSound::IsPlayingBGM(int channel) const {
  ClipInfo* clip = ClipForBGM(channel);
  return clip && clip->IsPlaying();
}

KXSound::ClipInfo* KXSound::ClipForBGM(int channel) const {
  if (channel < 0 || channel >= static_cast<int>(clipsForBGM_.size())) return nullptr;
  return clipsForBGM_[channel].clip;
}

void KXSound::SetVolumeBGM(float volume) {
  for (const Channel& c : clipsForBGM_)
    if (c.clip)
      if (rt::AudioSource* first = c.clip->GetPlayer(0)) first->SetVolume(volume);
}

float KXSound::VolumeOfBGM() {
  ClipInfo* clip = ClipForBGM(0);
  rt::AudioSource* first = clip ? clip->GetPlayer(0) : nullptr;
  return first ? first->Volume() : 0;
}

void KXSound::SetVolumeOfBGM(float volume) { SetVolumeBGM(volume); }
