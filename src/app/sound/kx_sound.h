#pragma once
/// `KXSound`: the sound bank. It lists every clip of the game and keeps, for each, its own growing
/// set of audio sources (its channels) on one root object "+KXSound" that survives scene loads, so
/// that several instances of a clip can sound at once. A clip may be capped to a number of
/// simultaneous instances. Numbered music channels remember their clip and change clips with a
/// fade-out, a short pause and the start of the new clip.
///
/// The bank is one settings asset for the whole run, "settings/KXSoundSettings.yaml":
///
///     warnOnSkip: true                    # a play refused by a cap writes a warning
///     audioClips: [button_click, popup]   # sounds/<name>.ogg; names match exactly
///
/// Two notions of "playing" meet here. A source is sounding while its voice plays. A clip counts as
/// playing while one of its sources has a volume above 0; stopping a clip silences the sources
/// that are still sounding, so a one-shot that ended by itself keeps its volume and still counts.
///
/// A clip name not in the bank is reported through `Debugger::Assert` ("Can't found audio clip - "
/// + name) and the request does nothing. Fades are tween sequences with the ids "BGM_Fade_" +
/// channel and "SetPitch_" + clip name. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/audio_source.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

class KXSound {
 public:
  class ClipInfo {
   public:
    /// A clip of `bank` with no sources yet; `max` is its channel cap (0 or less: none).
    ClipInfo(KXSound& bank, std::string clip, int max = 0);

    const std::string& Clip() const { return clip_; }
    int MaxCnt() const { return maxCnt_; }
    const std::vector<rt::Ref<rt::AudioSource>>& Sources() const { return sources_; }

    /// One of its sources has a volume above 0.
    bool IsPlaying() const;
    /// Sets the cap, and makes sources now until a positive cap is reached. Never removes any.
    void SetMaxChannel(int max);
    /// Source `idx`, made (with those before it) when missing.
    rt::AudioSource* GetPlayer(int idx = 0);
    /// Every source gets the volume, idle ones included.
    void SetVolume(float vol);
    void SetPitch(float amount);
    /// Plays on the first source that is not sounding, or on a new one when the clip has no cap.
    /// A capped clip with every source sounding refuses (false), with a warning when the bank's
    /// `warnOnSkip` is set.
    bool Play(float volume, bool loop, float pitch = 1.0f);
    void PlayClip(rt::AudioSource& source, float vol, bool loop, float pitch = 1.0f);
    /// Silences and stops every source that is sounding.
    void Stop();
    /// A new source at volume 0 on a new child of the root named `name`.
    rt::AudioSource* CreateAudioSource(const std::string& name);

   private:
    KXSound& bank_;
    std::string clip_;
    std::vector<rt::Ref<rt::AudioSource>> sources_;
    int maxCnt_ = 0;
  };

  /// The shared bank, loaded from the settings (or empty) on first use. A bank whose root has been
  /// destroyed, which only an engine reset for a fresh game does, is replaced by a new one.
  static KXSound& Instance();
  /// Grows each time a new bank is made; the front end reads its settings again for a new one.
  static int Generation();

  /// Makes the root and a `ClipInfo` for each listed clip whose file exists. An asset without a
  /// clip list gives an empty bank with no root.
  void Initialize();

  /// Plays an effect; see `ClipInfo::Play`.
  void Play(std::string_view clipName, float volume = 1.0f, bool loop = false, float pitch = 1.0f);
  /// Makes `clipName` the music of `channel`. With fade, music already playing there fades out
  /// over 0.5 s, 0.3 s of silence follow and the new clip starts at full volume; the old clip's
  /// sources are stopped 0.5 s later. A fade still running on the channel is cut short first: it
  /// jumps to its end, its pending start is dropped and its outgoing clip is stopped. Asking for
  /// the clip that is already playing restarts it, once. An unknown clip leaves the channel as it
  /// was, with an error line.
  void PlayBGM(std::string_view clipName, float volume = 1.0f, int channel = 0, bool loop = true,
               bool useFade = true);
  /// Stops a channel's clip, fading it out over `fadeTime` with fade. A change still waiting to
  /// start its clip is cancelled and its outgoing clip stopped. A channel that does not exist is
  /// ignored; one without a clip fails an assertion. The channel keeps its clip.
  void StopBGM(int channel = 0, bool useFade = true, float fadeTime = kDefaultStopFade);
  /// `StopBGM` with a 0.5 s fade on every channel.
  void StopBGMAll(bool useFade = true);
  void Stop(std::string_view clipName);
  void StopAll();
  bool IsPlaying(std::string_view clipName);
  /// The channel has a clip that counts as playing.
  bool IsPlayingBGM(int channel = 0) const;
  void SetMaxChannelForClip(std::string_view clipName, int maxChn);
  void SetPitch(std::string_view clipName, float amount, bool useFade = true);
  /// Every source of every clip that is no music channel's clip gets `volume`.
  void SetVolumeSFX(float volume);
  /// The first source of each music channel's clip gets `volume`.
  void SetVolumeBGM(float volume);
  /// Channel 0's first source's volume (0 without one); writing sets every channel's.
  float VolumeOfBGM();
  void SetVolumeOfBGM(float volume);
  /// The clip of that exact name, or null after the assertion.
  ClipInfo* FindClipInfoByName(std::string_view clipName);
  /// The clip last assigned to a music channel; null for none or a channel that does not exist.
  ClipInfo* ClipForBGM(int channel) const;

  bool WarnOnSkip() const { return warnOnSkip_; }
  rt::Object* SoundParent() const { return soundParent_.Get(); }

  static constexpr float kDefaultStopFade = 0.5f;

 private:
  /// A music channel and the change in flight on it.
  struct Channel {
    ClipInfo* clip = nullptr;
    /// The clip a running fade is taking out; stopped when the fade ends or is cut short.
    ClipInfo* outgoing = nullptr;
    /// A change whose new clip has not started yet.
    bool startPending = false;
  };

  KXSound() = default;
  void CutFadeShort(int channel);

  std::optional<std::vector<std::string>> audioClips_;
  bool warnOnSkip_ = true;
  std::map<std::string, std::unique_ptr<ClipInfo>, std::less<>> clipDic_;
  std::vector<Channel> clipsForBGM_;
  rt::Ref<rt::Object> soundParent_;
  bool rootMade_ = false;

  static inline std::unique_ptr<KXSound> instance_;
  static inline int generation_ = 0;
};
