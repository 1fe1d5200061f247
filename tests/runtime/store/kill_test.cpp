#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "runtime/store/pref_store.h"
#include "store_test_support.h"

namespace {

constexpr int kKeysOfEachType = 30;
constexpr const char* kFrameKey = "frame";
/// The rounds that ctest runs; PEBBLO_KILL_ROUNDS asks for another number.
constexpr int kDefaultRounds = 200;
constexpr unsigned kSeed = 20240611;
/// Most kills come at a random moment of this window after the child has saved its first frame,
/// while it saves frame after frame; one round in `kEarlyKillEvery` kills it sooner, while it may
/// still be opening the store and recovering the log that the last kill left.
constexpr int kMaxDelayUs = 10000;
constexpr int kMaxEarlyDelayUs = 3000;
constexpr int kEarlyKillEvery = 8;
/// A child that is never killed stops by itself.
constexpr auto kChildLifetime = std::chrono::seconds(20);

std::string IntKey(int i) { return "int/" + std::to_string(i); }
std::string FloatKey(int i) { return "float/" + std::to_string(i); }
std::string StringKey(int i) { return "string/" + std::to_string(i); }
std::string StringOf(int frame) { return "frame " + std::to_string(frame) + std::string(24, '.'); }

/// The game in the child: every frame writes its number into every key, then commits, and tells the
/// parent through `saved` each frame that the store said it saved.
int PlayFrames(const std::filesystem::path& dir, int saved) {
  auto opened = rt::PrefStore::Open(dir);
  if (!opened.store) return 2;
  rt::PrefStore& store = *opened.store;
  int frame = store.GetInt(kFrameKey, 0);
  auto stop = std::chrono::steady_clock::now() + kChildLifetime;
  while (std::chrono::steady_clock::now() < stop) {
    ++frame;
    for (int i = 0; i < kKeysOfEachType; ++i) {
      store.SetInt(IntKey(i), frame);
      store.SetFloat(FloatKey(i), static_cast<float>(frame));
      store.SetString(StringKey(i), StringOf(frame));
    }
    store.SetInt(kFrameKey, frame);
    if (!store.Commit()) return 3;
    if (write(saved, &frame, sizeof frame) != sizeof frame) return 5;
  }
  return 4;
}

/// Answers the frame that every key holds, or -1 (with a failure) when the keys disagree.
int FrameOnDisk(const rt::PrefStore& store) {
  if (!store.HasKey(kFrameKey)) {
    for (int i = 0; i < kKeysOfEachType; ++i) {
      if (store.HasKey(IntKey(i)) || store.HasKey(FloatKey(i)) || store.HasKey(StringKey(i))) {
        ADD_FAILURE() << "key " << i << " was written without the frame number";
        return -1;
      }
    }
    return 0;
  }
  int frame = store.GetInt(kFrameKey, -1);
  for (int i = 0; i < kKeysOfEachType; ++i) {
    if (store.GetInt(IntKey(i), -1) != frame ||
        store.GetFloat(FloatKey(i), -1.0f) != static_cast<float>(frame) ||
        store.GetString(StringKey(i)) != StringOf(frame)) {
      ADD_FAILURE() << "frame " << frame << " is only partly on disk: key " << i << " holds "
                    << store.GetInt(IntKey(i), -1) << ", " << store.GetFloat(FloatKey(i), -1.0f) << ", "
                    << store.GetString(StringKey(i));
      return -1;
    }
  }
  return frame;
}

int Rounds() {
  const char* asked = std::getenv("PEBBLO_KILL_ROUNDS");
  return asked && *asked ? std::atoi(asked) : kDefaultRounds;
}

TEST(KilledGame, LeavesEachFrameWholeOrNotAtAll) {
  test::TempDir dir;
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);
  std::uniform_int_distribution<int> earlyDelayUs(0, kMaxEarlyDelayUs);
  const int rounds = Rounds();
  int lastFrame = 0;   // on disk after the last kill
  int unreported = 0;  // kills that came between a commit and its report
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int saved[2];
    ASSERT_EQ(pipe(saved), 0);
    pid_t child = test::ForkChild([&] { return PlayFrames(dir.Path(), saved[1]); });
    close(saved[1]);
    ASSERT_GT(child, 0);
    int reported = lastFrame;
    if (round % kEarlyKillEvery == 0) {
      usleep(static_cast<useconds_t>(earlyDelayUs(random)));
    } else {
      ASSERT_EQ(read(saved[0], &reported, sizeof reported), sizeof reported) << "the child saved nothing";
      usleep(static_cast<useconds_t>(delayUs(random)));
    }
    kill(child, SIGKILL);
    ASSERT_EQ(test::WaitChild(child), -SIGKILL) << "the child stopped by itself";
    for (int frame; read(saved[0], &frame, sizeof frame) == sizeof frame;) reported = frame;
    close(saved[0]);

    rt::PrefStore store = test::OpenOrFail(dir.Path());
    ASSERT_FALSE(store.WasReset()) << store.ResetMessage();
    int frame = FrameOnDisk(store);
    ASSERT_GE(frame, reported) << "a frame that the store said it saved was lost";
    ASSERT_LE(frame, reported + 1) << "frames appeared that were never written";
    if (frame == reported + 1) ++unreported;
    lastFrame = frame;
  }
  std::printf("[ kill     ] %d kills, %d frames saved in all, %d kills between a commit and its report\n",
              rounds, lastFrame, unreported);
}

}  // namespace
