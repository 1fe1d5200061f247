#pragma once
/// Sound files that audio tests write for themselves into a folder that is removed afterwards,
/// laid out like the game's assets (`<root>/sounds/<name>.<ext>`).
#include <filesystem>
#include <string>

namespace test {

enum class SoundFormat { Wav, Ogg };

struct Tone {
  double seconds = 0.5;
  double hertz = 440;
  float amplitude = 0.5f;
  int rate = 48000;
  int channels = 1;
  SoundFormat format = SoundFormat::Wav;
};

class SoundFolder {
 public:
  SoundFolder();
  ~SoundFolder();
  SoundFolder(const SoundFolder&) = delete;
  SoundFolder& operator=(const SoundFolder&) = delete;

  /// The assets root: clips live in `Root() / "sounds"`.
  const std::filesystem::path& Root() const { return root_; }
  /// Writes a sine tone as `sounds/<name>.wav` or `.ogg` and answers its path.
  std::filesystem::path WriteTone(const std::string& name, const Tone& tone);
  /// Writes `bytes` as `sounds/<file>` (name with extension) and answers its path.
  std::filesystem::path WriteBytes(const std::string& file, const std::string& bytes);

 private:
  std::filesystem::path root_;
};

}  // namespace test
