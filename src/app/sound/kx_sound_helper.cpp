/*
 * Puts the player's saved switches and volumes between the game and the sound bank. Each public
 * call goes through `S()`, which loads the settings and initialises the bank whenever it meets a
 * new bank, so callers need no set-up step. Play requests are dropped or given a volume according
 * to the cached settings, while stops and queries pass whatever the switches say. Setters update
 * the cached copy, save it, and then adjust the bank or the device where sounds already playing
 * are affected.
 */
#include "app/sound/kx_sound_helper.h"

#include "app/sound/kx_sound.h"
#include "runtime/audio/audio_source.h"
#include "runtime/store/prefs.h"

namespace {

constexpr const char* kEnableSFX = "Sound.enableSFX";
constexpr const char* kEnableBGM = "Sound.enableBGM";
constexpr const char* kVolumeMaster = "Sound.volumeMaster";
constexpr const char* kVolumeSFX = "Sound.volumeSFX";
constexpr const char* kVolumeBGM = "Sound.volumeBGM";

struct Settings {
  // No bank has generation -1 (the first gets 1), so the first call of `S()` loads the settings.
  int bankGeneration = -1;
  bool enableSFX = true;
  bool enableBGM = true;
  float volumeMaster = 1;
  float volumeSFX = 1;
  float volumeBGM = 1;
};

/// The settings, read from the store when the bank is new.
Settings& S() {
  static Settings s;
  // Fetched before the generation is compared, because this call may itself make a new bank and
  // raise the number.
  KXSound& bank = KXSound::Instance();
  if (s.bankGeneration == KXSound::Generation()) return s;
  s.bankGeneration = KXSound::Generation();
  rt::PrefStore& prefs = rt::Prefs::Get();
  // Only a stored 1 means on; another number, such as 2, reads as off.
  s.enableSFX = prefs.GetInt(kEnableSFX, 1) == 1;
  s.enableBGM = prefs.GetInt(kEnableBGM, 1) == 1;
  s.volumeMaster = prefs.GetFloat(kVolumeMaster, 1.0f);
  s.volumeSFX = prefs.GetFloat(kVolumeSFX, 1.0f);
  s.volumeBGM = prefs.GetFloat(kVolumeBGM, 1.0f);
  bank.Initialize();
  bank.SetVolumeSFX(s.volumeSFX);
  bank.SetVolumeBGM(s.volumeBGM);
  rt::Audio::Device().SetMasterVolume(s.volumeMaster);
  return s;
}

// The argument must be exactly bool or float: an int would convert equally well to both overloads
// and not compile.
void Save(const char* key, bool on) {
  rt::Prefs::Get().SetInt(key, on ? 1 : 0);
  rt::Prefs::Commit();
}

void Save(const char* key, float value) {
  rt::Prefs::Get().SetFloat(key, value);
  rt::Prefs::Commit();
}

}  // namespace

void KXSoundHelper::Play(std::string_view clipName, bool loop, float pitch) {
  Settings& s = S();
  if (s.enableSFX) KXSound::Instance().Play(clipName, s.volumeSFX, loop, pitch);
}

void KXSoundHelper::PlayBGM(std::string_view clipName, int channel, bool loop, bool useFade) {
  Settings& s = S();
  // The device's own music player is never playing on the desktop, so music is always ours.
  if (s.enableBGM) KXSound::Instance().PlayBGM(clipName, s.volumeBGM, channel, loop, useFade);
}

void KXSoundHelper::StopBGM(int channel, bool useFade, float fadeTime) {
  S();
  KXSound::Instance().StopBGM(channel, useFade, fadeTime);
}

void KXSoundHelper::StopBGMAll(bool useFade) {
  S();
  KXSound::Instance().StopBGMAll(useFade);
}

void KXSoundHelper::Stop(std::string_view clipName) {
  // Called for its effect alone: a bank not yet initialised has no entries, and the lookup would
  // fail its assertion.
  S();
  KXSound::Instance().Stop(clipName);
}

void KXSoundHelper::StopAll() {
  S();
  KXSound::Instance().StopAll();
}

bool KXSoundHelper::IsPlaying(std::string_view clipName) {
  S();
  return KXSound::Instance().IsPlaying(clipName);
}

void KXSoundHelper::SetMaxChannelForClip(std::string_view clipName, int maxChn) {
  S();
  KXSound::Instance().SetMaxChannelForClip(clipName, maxChn);
}

bool KXSoundHelper::EnableSFX() { return S().enableSFX; }

void KXSoundHelper::SetEnableSFX(bool enable) {
  Settings& s = S();
  if (s.enableSFX == enable) return;
  s.enableSFX = enable;
  Save(kEnableSFX, enable);
}

bool KXSoundHelper::EnableBGM() { return S().enableBGM; }

void KXSoundHelper::SetEnableBGM(bool enable) {
  Settings& s = S();
  if (s.enableBGM == enable) return;
  s.enableBGM = enable;
  Save(kEnableBGM, enable);
  // `PlayBGM` checks the switch only when music is requested, so music already running has to be
  // stopped here.
  if (!enable) KXSound::Instance().StopBGMAll(true);
}

float KXSoundHelper::VolumeMaster() { return S().volumeMaster; }

void KXSoundHelper::SetVolumeMaster(float volume) {
  Settings& s = S();
  if (s.volumeMaster == volume) return;
  s.volumeMaster = volume;
  Save(kVolumeMaster, volume);
  rt::Audio::Device().SetMasterVolume(volume);
}

float KXSoundHelper::VolumeSFX() { return S().volumeSFX; }

void KXSoundHelper::SetVolumeSFX(float volume) {
  Settings& s = S();
  if (s.volumeSFX == volume) return;
  s.volumeSFX = volume;
  Save(kVolumeSFX, volume);
  // Changes existing sources at once; later effects get the cached value from `Play`. The volume
  // is absolute, so 0.5 replaces what a source had and does not scale it.
  KXSound::Instance().SetVolumeSFX(volume);
}

float KXSoundHelper::VolumeBGM() { return S().volumeBGM; }

void KXSoundHelper::SetVolumeBGM(float volume) {
  Settings& s = S();
  if (s.volumeBGM == volume) return;
  s.volumeBGM = volume;
  Save(kVolumeBGM, volume);
  KXSound::Instance().SetVolumeBGM(volume);
}
