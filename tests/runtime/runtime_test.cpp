// The engine layer started as a whole: sound, the store and HTTP on the frame loop.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "audio/sound_files.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/runtime.h"
#include "runtime/services/http_task.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

using rt::Object;

namespace {

// Starts the whole engine layer anew for each test, headless and with a fixed seed, on a sound
// folder holding one generated tone.
class Runtime : public testing::Test {
 protected:
  void SetUp() override {
    sounds_.WriteTone("ding", {.seconds = 0.25});
    rt::RuntimeOptions options;
    options.headless = true;
    options.assets = sounds_.Root();
    options.seed = 7;
    rt::Runtime::Start(options);
  }
  // Runs before the fixture's members are destroyed, so the sound folder outlives the runtime that
  // uses it.
  void TearDown() override { rt::Runtime::Stop(); }
  test::SoundFolder sounds_;
};

// The address is taken by value because the coroutine outlives the call. The two pointers must
// stay valid until the task finishes or is stopped; the flag is set last, so once it is true the
// reply is there.
rt::Task FetchInto(std::string url, rt::HttpReply* out, bool* finished) {
  *out = co_await rt::Fetch(rt::HttpRequest::Get(std::move(url)));
  *finished = true;
}

}  // namespace

TEST_F(Runtime, AHeadlessSourceAnswersLikeARealOne) {
  auto* source = Object::Create("speaker")->Add<rt::AudioSource>();
  ASSERT_TRUE(source->SetClip("ding"));
  EXPECT_NEAR(source->Length(), 0.25, 1e-3);
  source->Play();
  // At 60 steps a second, 10 steps are 0.167 s, within the clip; 6 more make 0.267 s, past its
  // 0.25 s.
  rt::Engine::Steps(10);
  EXPECT_TRUE(source->IsPlaying());
  rt::Engine::Steps(6);
  EXPECT_FALSE(source->IsPlaying()) << "a 0.25 s one-shot ends after 15 steps";
  source->SetLoop(true);
  source->Play();
  // 40 steps are 0.67 s, more than two lengths of the clip, so only looping keeps it playing.
  rt::Engine::Steps(40);
  EXPECT_TRUE(source->IsPlaying());
  source->Obj().SetActive(false);
  EXPECT_FALSE(source->IsPlaying()) << "a hidden object is silent";
  test::ExpectErrors expect;
  EXPECT_FALSE(source->SetClip("nope"));
  EXPECT_TRUE(expect.Saw("nope"));
}

TEST_F(Runtime, TheStoreIsCommittedAtTheEndOfEveryStep) {
  rt::Prefs::Get().SetInt("coins", 5);
  EXPECT_TRUE(rt::Prefs::Get().HasUncommittedChanges());
  rt::Engine::Step();
  EXPECT_FALSE(rt::Prefs::Get().HasUncommittedChanges());
}

TEST_F(Runtime, ATaskAwaitsARequestAndAStoppedOneDropsIt) {
  httplib::Server server;
  std::atomic<int> slowCalls = 0;
  server.Get("/time",
             [](const httplib::Request&, httplib::Response& r) { r.set_content("20261228", "text/plain"); });
  server.Get("/slow", [&](const httplib::Request&, httplib::Response& r) {
    ++slowCalls;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    r.set_content("late", "text/plain");
  });
  // Binding comes before the thread starts, so the port is known and requests can already connect.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  std::string base = "http://127.0.0.1:" + std::to_string(port);

  // Any component can own a task; the audio source is here just for that.
  auto* owner = Object::Create("client")->Add<rt::AudioSource>();
  rt::HttpReply reply, dropped;
  bool done = false, droppedDone = false;
  owner->StartTask(FetchInto(base + "/time", &reply, &done));
  auto slow = owner->StartTask(FetchInto(base + "/slow", &dropped, &droppedDone));
  // The transfer needs real time, which steps alone do not take, hence the sleep. The bound ends
  // the loop if no reply comes.
  for (int i = 0; i < 2000 && !done; ++i) {
    rt::Engine::Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  slow.Stop();
  for (int i = 0; i < 50; ++i) rt::Engine::Step();
  // The server is stopped and joined before ASSERT_TRUE, which returns from the test on failure:
  // destroying a thread that is still joinable would end the whole program.
  server.stop();
  thread.join();
  ASSERT_TRUE(done);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "20261228");
  EXPECT_FALSE(droppedDone);
  EXPECT_EQ(rt::Http::ActiveCount(), 0) << "stopping the task cancelled its transfer";
}
