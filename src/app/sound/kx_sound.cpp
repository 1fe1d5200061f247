/*
 * Plays, stops and retunes clips by name, each clip on its own pool of audio sources. A request
 * finds the clip's `ClipInfo` in `clipDic_`, which picks an idle source or makes one under the
 * bank's root object. `Instance` makes the bank and reads its settings, but the entries and the
 * root come only from `Initialize`, so until then lookups by name fail their assertion. The pools
 * reach the root and the warning switch through their reference to the bank.
 */
#include "app/sound/kx_sound.h"

#include "app/debugger.h"
#include "runtime/assets/resources.h"
#include "runtime/core/value.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

namespace {

using Kestrune::Diagnostics::Debugger;

constexpr std::string_view kSettingsFile = "settings/KXSoundSettings.yaml";
constexpr const char* kRootName = "+KXSound";
constexpr float kPitchFade = 0.5f;

}  // namespace

// ClipInfo ---------------------------------------------------------------------------------------

KXSound::ClipInfo::ClipInfo(KXSound& bank, std::string clip, int max)
    : bank_(bank), clip_(std::move(clip)), maxCnt_(max) {}

// Judged by volume, not by the voice: a one-shot played at 0.7 still counts after it ends, while a
// source faded to 0 does not.
bool KXSound::ClipInfo::IsPlaying() const {
  for (const auto& s : sources_)
    if (rt::AudioSource* a = s.Get(); a && a->Volume() > 0) return true;
  return false;
}

void KXSound::ClipInfo::SetMaxChannel(int max) {
  maxCnt_ = max;
  // With one source and a `max` of 3 this adds those numbered 1 and 2. It gives up when creation
  // fails, as the size would then never reach `max`.
  while (max > 0 && static_cast<int>(sources_.size()) < max)
    if (!CreateAudioSource(clip_ + "_" + std::to_string(sources_.size()))) return;
}

rt::AudioSource* KXSound::ClipInfo::GetPlayer(int idx) {
  while (static_cast<int>(sources_.size()) <= idx)
    if (!CreateAudioSource(clip_ + "_" + std::to_string(sources_.size()))) return nullptr;
  return sources_[idx].Get();
}

void KXSound::ClipInfo::SetVolume(float vol) {
  for (const auto& s : sources_)
    if (rt::AudioSource* a = s.Get()) a->SetVolume(vol);
}

void KXSound::ClipInfo::SetPitch(float amount) {
  for (const auto& s : sources_)
    if (rt::AudioSource* a = s.Get()) a->SetPitch(amount);
}

bool KXSound::ClipInfo::Play(float volume, bool loop, float pitch) {
  rt::AudioSource* free = nullptr;
  for (const auto& s : sources_)
    if (rt::AudioSource* a = s.Get(); a && !a->IsPlaying()) {
      free = a;
      break;
    }
  if (!free) {
    // A capped clip does not grow here: `SetMaxChannel` makes its sources in advance, so finding
    // none idle means refusal.
    if (maxCnt_ > 0) {
      if (bank_.WarnOnSkip())
        Debugger::LogWarning("KXSoundHelper : ChannelCount(" + std::to_string(maxCnt_) + ") for clip[" +
                             clip_ + "] exceeded. skipping..");
      return false;
    }
    free = CreateAudioSource(clip_ + "_" + std::to_string(sources_.size()));
    if (!free) return false;
  }
  PlayClip(*free, volume, loop, pitch);
  return true;
}

void KXSound::ClipInfo::PlayClip(rt::AudioSource& source, float vol, bool loop, float pitch) {
  // A reused source normally holds this clip already, so it is set only on a new or changed one.
  if (source.ClipName() != clip_) source.SetClip(clip_);
  source.SetLoop(loop);
  source.SetVolume(vol);
  source.SetPitch(pitch);
  source.Play();
}

void KXSound::ClipInfo::Stop() {
  for (const auto& s : sources_)
    if (rt::AudioSource* a = s.Get(); a && a->IsPlaying()) {
      // The volume is zeroed as well because `IsPlaying` looks at nothing else; stopping alone
      // would leave the clip counted as playing.
      a->SetVolume(0);
      a->Stop();
    }
}

rt::AudioSource* KXSound::ClipInfo::CreateAudioSource(const std::string& name) {
  rt::Object* root = bank_.SoundParent();
  if (!root) return nullptr;
  rt::Object* holder = rt::Object::Create(name, root);
  auto* source = holder->Add<rt::AudioSource>();
  // Starting at 0 keeps sources made ahead of use from counting as playing.
  source->SetVolume(0);
  sources_.emplace_back(source);
  return source;
}

// The bank ---------------------------------------------------------------------------------------

KXSound& KXSound::Instance() {
  // `rootMade_` tells a bank whose root was destroyed from one that never had a root. Without it,
  // a bank with no clip list would be replaced on every call.
  if (instance_ && !(instance_->rootMade_ && !instance_->soundParent_.Get())) return *instance_;
  instance_.reset(new KXSound());
  ++generation_;
  if (rt::Resources::Exists(kSettingsFile))
    if (const rt::Value* doc = rt::Resources::LoadValue(kSettingsFile)) {
      if (const rt::Value* warn = doc->Find("warnOnSkip"))
        instance_->warnOnSkip_ = warn->AsBool().value_or(true);
      if (const rt::Value* clips = doc->Find("audioClips"); clips && clips->AsList()) {
        // An empty list still counts as present, so `Initialize` makes the root for it; a missing
        // list leaves the optional empty and no root is made.
        instance_->audioClips_.emplace();
        for (const rt::Value& c : *clips->AsList())
          if (auto name = c.AsString()) instance_->audioClips_->push_back(*name);
      }
    }
  return *instance_;
}

int KXSound::Generation() { return generation_; }

void KXSound::Initialize() {
  if (!audioClips_) return;
  if (!soundParent_.Get()) {
    rt::Object* root = rt::Object::Create(kRootName);
    root->KeepAcrossLoads();
    soundParent_ = root;
    rootMade_ = true;
  }
  for (const std::string& name : *audioClips_) {
    // Names already entered are skipped, so duplicates in the list and repeated calls leave
    // existing entries and their sources alone.
    if (name.empty() || clipDic_.contains(name) || !rt::Audio::Clip(name)) continue;
    // Music channels keep plain pointers to these entries, so an entry has to stay as long as the
    // bank does.
    clipDic_.emplace(name, std::make_unique<ClipInfo>(*this, name));
  }
}

KXSound::ClipInfo* KXSound::FindClipInfoByName(std::string_view clipName) {
  auto it = clipDic_.find(clipName);
  ClipInfo* info = it == clipDic_.end() ? nullptr : it->second.get();
  Debugger::Assert(info != nullptr, "Can't found audio clip - " + std::string(clipName));
  return info;
}

void KXSound::Play(std::string_view clipName, float volume, bool loop, float pitch) {
  if (ClipInfo* info = FindClipInfoByName(clipName)) info->Play(volume, loop, pitch);
}

void KXSound::Stop(std::string_view clipName) {
  if (ClipInfo* info = FindClipInfoByName(clipName)) info->Stop();
}

void KXSound::StopAll() {
  for (auto& [name, info] : clipDic_) info->Stop();
}

bool KXSound::IsPlaying(std::string_view clipName) {
  ClipInfo* info = FindClipInfoByName(clipName);
  return info && info->IsPlaying();
}

void KXSound::SetMaxChannelForClip(std::string_view clipName, int maxChn) {
  if (ClipInfo* info = FindClipInfoByName(clipName)) info->SetMaxChannel(maxChn);
}

void KXSound::SetPitch(std::string_view clipName, float amount, bool useFade) {
  ClipInfo* info = FindClipInfoByName(clipName);
  if (!info) return;
  const std::string id = "SetPitch_" + std::string(clipName);
  // An earlier fade of this clip is finished first, or two tweens would write the same source's
  // pitch.
  if (rt::TweenEngine::IsTweening(id)) rt::TweenEngine::Complete(id, false);
  if (!useFade) {
    info->SetPitch(amount);
    return;
  }
  // The fade drives the first source only, made now if missing; the path without fade sets them
  // all.
  rt::Ref<rt::AudioSource> first = info->GetPlayer(0);
  if (!first) return;
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(id);
  seq.Append(rt::tween::To([first] { return first->Pitch(); }, [first](float p) { first->SetPitch(p); },
                           amount, kPitchFade, first.Get()));
}

void KXSound::SetVolumeSFX(float volume) {
  for (auto& [name, info] : clipDic_) {
    bool music = false;
    // A channel keeps its clip after a stop, so stopped music is still left out here.
    for (const Channel& c : clipsForBGM_) music = music || c.clip == info.get();
    if (!music) info->SetVolume(volume);
  }
}
