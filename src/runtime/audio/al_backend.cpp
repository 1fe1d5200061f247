/*
 * Plays clips through OpenAL with a pool of reusable sources and one cached buffer per clip.
 * Acquire hands out a pool index, Start finds or uploads the clip's buffer and plays it on that
 * source, and Release detaches the buffer and frees the slot for the next Acquire.
 * DropUnusedBuffers relies on that detaching, because OpenAL will not delete a buffer that a
 * source still uses. The al functions act on whichever context is current, so the methods that
 * call them switch to this one first.
 */
#include "runtime/audio/al_backend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>
#include <set>
#include <vector>

#include "runtime/audio/clip.h"
#include "runtime/core/log.h"

namespace rt::audio::detail {

// Owns the device, the context and what was generated in it. Callers hold indexes into `sources`,
// so entries must not be removed or reordered while the backend lives.
struct AlBackend::Impl {
  struct Source {
    ALuint id = 0;
    bool busy = false;
  };
  struct Buffer {
    ALuint id = 0;
    // Weak, so the cache does not keep a clip alive; OpenAL has its own copy of the samples.
    std::weak_ptr<const Clip> clip;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  std::size_t maxSources = 0;
  std::vector<Source> sources;
  std::map<std::uint64_t, Buffer> buffers;  // by clip serial
  std::set<std::uint64_t> refused;          // clips the device would not take, reported once

  // The order matters: sources go before the buffers they may hold, the context is unbound before
  // it is destroyed, and the device closes last. The null tests let this clean up after a failed
  // CreateContext too.
  ~Impl() {
    if (context) {
      MakeCurrent();
      for (const Source& source : sources) alDeleteSources(1, &source.id);
      for (const auto& [serial, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  /// Makes the context on `device`, which this then owns; false when the context failed.
  bool CreateContext(ALCdevice* opened, const ALCint* attributes, int sourceLimit) {
    // Stored before anything can fail, so that the destructor closes the device even when no
    // context was made.
    device = opened;
    maxSources = static_cast<std::size_t>(sourceLimit);
    context = alcCreateContext(device, attributes);
    if (!context) return false;
    MakeCurrent();
    // Everything plays at the listener: the game's sound is not placed in space.
    alDistanceModel(AL_NONE);
    return true;
  }

  void MakeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // A bad index throws out_of_range; -1 becomes a huge size and is caught as well.
  ALuint Id(int source) const { return sources.at(static_cast<std::size_t>(source)).id; }

  // Finds the clip's buffer by serial or uploads the samples on first use. The clip must have been
  // loaded with its samples. A refused clip is remembered, so later attempts return at once
  // without another log line.
  std::optional<ALuint> BufferFor(const std::shared_ptr<const Clip>& clip) {
    const std::uint64_t serial = clip->Serial();
    if (auto it = buffers.find(serial); it != buffers.end()) return it->second.id;
    if (refused.contains(serial)) return std::nullopt;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The cast fits because Clip::Load caps the sample count. One second of stereo at 44100 Hz is
    // 88200 samples, or 176400 bytes.
    const auto bytes = static_cast<ALsizei>(clip->Samples().size() * sizeof(std::int16_t));
    if (alGetError() == AL_NO_ERROR)
      alBufferData(id, format, clip->Samples().data(), bytes, clip->SampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
      if (alIsBuffer(id)) alDeleteBuffers(1, &id);
      refused.insert(serial);
      log::Error("audio: the sound device refused clip {} ({})", clip->Source(), alGetString(error));
      return std::nullopt;
    }
    buffers.emplace(serial, Buffer{id, clip});
    return id;
  }
};

AlBackend::AlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because Impl is complete only in this file, and unique_ptr needs that to delete it.
AlBackend::~AlBackend() = default;

std::unique_ptr<AlBackend> AlBackend::OpenOutput(const std::optional<std::string>& name, int maxSources) {
  const std::string shown = name ? "'" + *name + "'" : "the default sound output";
  ALCdevice* device = alcOpenDevice(name ? name->c_str() : nullptr);
  if (!device) {
    log::Warning("audio: cannot open {}; the game plays silently", shown);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // On failure `impl` goes out of scope and closes the device.
  if (!impl->CreateContext(device, nullptr, maxSources)) {
    log::Warning("audio: cannot start {}; the game plays silently", shown);
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<AlBackend>(new AlBackend(std::move(impl)));
}

std::unique_ptr<AlBackend> AlBackend::OpenLoopback(int rate, int maxSources) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    log::Error("audio: this sound library cannot render into memory; the device is silent");
    return nullptr;
  }
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device || rate <= 0 ||
      !alcIsRenderFormatSupportedSOFT(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    // No Impl owns the device yet, so it has to be closed by hand.
    if (device) alcCloseDevice(device);
    log::Error("audio: cannot render stereo floats at {} Hz into memory; the device is silent", rate);
    return nullptr;
  }
  // A limiter or a head-related filter would make what tests measure depend on the mix.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               rate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  auto impl = std::make_unique<Impl>();
  if (!impl->CreateContext(device, attributes, maxSources)) {
    log::Error("audio: cannot start rendering into memory; the device is silent");
    return nullptr;
  }
  impl->loopback = true;
  return std::unique_ptr<AlBackend>(new AlBackend(std::move(impl)));
}

// Takes the first idle slot before growing the pool. A reused source keeps the placement set when
// it was made; Start sets its volume, pitch and looping again.
std::optional<int> AlBackend::Acquire() {
  auto& sources = impl_->sources;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (!sources[i].busy) {
      sources[i].busy = true;
      return static_cast<int>(i);
    }
  }
  if (sources.size() >= impl_->maxSources) return std::nullopt;
  impl_->MakeCurrent();
  // Clears any older error, so that the check below reports only on alGenSources.
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    // The library has fewer sources than asked for: its count is the limit from now on.
    log::Warning("audio: the sound device gives only {} sources", sources.size());
    // With 64 asked for and the 33rd refused, the limit drops to 32 and later calls stop at the
    // size test.
    impl_->maxSources = sources.size();
    return std::nullopt;
  }
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0, 0, 0);
  // Stereo music goes straight to the speakers instead of being placed as two virtual ones.
  alSourcei(id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  sources.push_back({id, true});
  return static_cast<int>(sources.size() - 1);
}

void AlBackend::Release(int source) {
  impl_->MakeCurrent();
  const ALuint id = impl_->Id(source);
  // The stop has to come first: OpenAL refuses to change the buffer of a playing or paused source.
  alSourceStop(id);
  alSourcei(id, AL_BUFFER, 0);
  impl_->sources[static_cast<std::size_t>(source)].busy = false;
}

// Expects a source that is neither playing nor paused, as Acquire hands out, since the buffer
// could not be attached otherwise. After false the index may go to the next Acquire, so the caller
// must forget it.
bool AlBackend::Start(int source, const std::shared_ptr<const Clip>& clip, const SourceSettings& settings,
                      std::int64_t frame) {
  impl_->MakeCurrent();
  const std::optional<ALuint> buffer = impl_->BufferFor(clip);
  if (!buffer) {
    impl_->sources[static_cast<std::size_t>(source)].busy = false;
    return false;
  }
  const ALuint id = impl_->Id(source);
  alSourcei(id, AL_BUFFER, static_cast<ALint>(*buffer));
  // Set before playing, so that the first mix already has the right volume and pitch.
  Apply(source, settings);
  // An offset given to a stopped source is where the next play begins, faded in over one mix
  // so that joining a sound midway does not click. From the start there is nothing to soften.
  if (frame > 0) alSourcei(id, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
  alSourcePlay(id);
  return true;
}

void AlBackend::Apply(int source, const SourceSettings& settings) {
  impl_->MakeCurrent();
  const ALuint id = impl_->Id(source);
  alSourcef(id, AL_GAIN, settings.volume);
  alSourcef(id, AL_PITCH, settings.pitch);
  alSourcei(id, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

void AlBackend::Pause(int source) {
  impl_->MakeCurrent();
  alSourcePause(impl_->Id(source));
}

// Continues a paused source where it stopped. On a playing or stopped one alSourcePlay starts
// again from the beginning, so call this only after Pause.
void AlBackend::Resume(int source) {
  impl_->MakeCurrent();
  alSourcePlay(impl_->Id(source));
}

// Moves a playing source at once; on a stopped one the offset waits for the next play. OpenAL
// refuses an offset outside the clip and leaves the position alone.
void AlBackend::Seek(int source, std::int64_t frame) {
  impl_->MakeCurrent();
  alSourcei(impl_->Id(source), AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
}

SourceStatus AlBackend::Status(int source) {
  impl_->MakeCurrent();
  const ALuint id = impl_->Id(source);
  ALint state = AL_STOPPED;
  ALint offset = 0;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  alGetSourcei(id, AL_SAMPLE_OFFSET, &offset);
  // Paused counts as playing, so that a paused sound is not taken for one that has finished.
  return {state == AL_PLAYING || state == AL_PAUSED, offset};
}

void AlBackend::SetListenerVolume(float volume) {
  impl_->MakeCurrent();
  alListenerf(AL_GAIN, volume);
}

void AlBackend::Render(std::span<float> out) {
  if (!impl_->loopback || out.empty()) return;
  // The library counts frames, not floats: a span of 1024 floats is 512 stereo frames.
  alcRenderSamplesSOFT(impl_->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

void AlBackend::DropUnusedBuffers() {
  impl_->MakeCurrent();
  for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      // erase invalidates the iterator and returns the next one, so only the other branch
      // advances.
      it = impl_->buffers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt::audio::detail
