// The control-centre client against a real server on the loopback interface.
#include "platform/control_center.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "control_centre_server.h"
#include "platform/platform_context.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "services_fixture.h"
#include "support/expect_errors.h"

namespace {

using Kestrune::ControlCenter;
using Kestrune::Profile;

constexpr const char* kGift =
    R"({"protocolVer":"2.1","userLv":1280,"message":[{"idx":"gift-7","title":"A%20gift","desc":"","item":"gamemoney","amount":"100"}]})";

class ControlCenterTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    UseServer();
    wallet_.Plug();
  }

  void UseServer() {
    Kestrune::ServiceSettings settings;
    settings.controlCentre = server_.Address();
    Kestrune::ServiceSettings::Set(settings);
  }

  // Starts a fetch and runs frames until its reply has been handled.
  bool Fetch() {
    ControlCenter::GetControlCenterInfo();
    return StepUntil([] { return !ControlCenter::IsDataDownLoading(); });
  }

  test::ControlCentreServer server_;
  test::FakeWallet wallet_;
};

TEST_F(ControlCenterTest, TheRequestCarriesTheTenPairsEnciphered) {
  rt::Object* holder = rt::Object::Create("holder");
  auto* context = holder->Add<Kestrune::PlatformContext>();
  context->appID = "pebblo";
  context->storeType = Kestrune::PlatformContext::StoreType::AndroidStore;
  server_.Reply(R"({"protocolVer":"2.1","userLv":1024,"message":[]})");
  ASSERT_TRUE(Fetch());

  std::string plain = ControlCenter::InitPlainParam();
  EXPECT_TRUE(plain.starts_with("protocolVer=2.1&appId=pebblo&UUID=" + Profile::UUID() + "&aid=")) << plain;
  EXPECT_NE(plain.find("&country=US&platform=go&device=phone"), std::string::npos) << plain;
  EXPECT_TRUE(plain.ends_with("&device=phone"));
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(server_.Requests()[0], plain);
  EXPECT_EQ(Profile::UserLv(), 1024);
  EXPECT_TRUE(device_->alerts.empty());
}

TEST_F(ControlCenterTest, AGiftReachesTheWalletOnceAlsoAcrossARestart) {
  std::filesystem::path profile = std::filesystem::temp_directory_path() / fmt::format("gift-{}", ::getpid());
  ASSERT_EQ(rt::Prefs::Open(profile, "Pebblo Match"), std::nullopt);
  server_.Reply(kGift);
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(Profile::UserLv(), 1280);
  ASSERT_EQ(device_->alerts.size(), 1u);
  EXPECT_EQ(device_->alerts[0].title, "A gift");
  EXPECT_EQ(device_->alerts[0].message, "coin x 100");
  EXPECT_TRUE(wallet_.gains.empty());  // nothing before "OK"

  device_->Answer(true);  // from the device's thread
  Step(2);
  ASSERT_EQ(wallet_.gains.size(), 1u);
  EXPECT_EQ(wallet_.gains[0].id, "gamemoney");
  EXPECT_EQ(wallet_.gains[0].count, 100);
  EXPECT_EQ(wallet_.gains[0].where, "ControlCenter_gift-7");
  EXPECT_EQ(wallet_.gains[0].thread, std::this_thread::get_id());
  EXPECT_EQ(wallet_.saves, 1);
  EXPECT_EQ(rt::Prefs::Get().GetInt("gift-7"), 1);

  // The game ends and starts again on the same profile; the server still offers the gift.
  rt::Prefs::Close();
  rt::Engine::Reset();
  ResetStatics();
  ASSERT_EQ(rt::Prefs::Open(profile, "Pebblo Match"), std::nullopt);
  TaskManager::EnsureRunner();
  UseServer();
  test::FakeWallet restarted;
  restarted.Plug();
  EXPECT_EQ(restarted.counts["gamemoney"], 100);
  device_->alerts.clear();
  ASSERT_TRUE(Fetch());
  EXPECT_TRUE(device_->alerts.empty());
  EXPECT_TRUE(restarted.gains.empty());
  EXPECT_EQ(server_.Requests().size(), 2u);
  rt::Prefs::Close();
  std::filesystem::remove_all(profile);
}

TEST_F(ControlCenterTest, BadRepliesAreLoggedAndDropped) {
  Profile::SetUserLv(1280);
  std::string gift = kGift;
  Kestrune::Encryptor::Block otherKey{};
  constexpr std::size_t kSomeLines = 0;  // a wrong key gives garbage that may fail in more than one way
  struct Case {
    const char* what;
    std::string body;
    int status;
    std::size_t lines;
  } cases[] = {
      {"empty", "", 200, 1},
      {"cut off", Kestrune::Encryptor::Encrypt(gift).substr(0, 40), 200, 1},
      {"oversized", std::string(ControlCenter::kMaxReplyBytes + 4, 'A'), 200, 1},
      {"not JSON", Kestrune::Encryptor::Encrypt(gift.substr(0, gift.size() - 3)), 200, 1},
      {"not an object", Kestrune::Encryptor::Encrypt("[1,2]"), 200, 1},
      {"user level mistyped", Kestrune::Encryptor::Encrypt(R"({"userLv":"lots","message":[]})"), 200, 1},
      {"user level too big", Kestrune::Encryptor::Encrypt(R"({"userLv":4294967296})"), 200, 1},
      {"message list mistyped", Kestrune::Encryptor::Encrypt(R"({"userLv":5,"message":{"idx":"a"}})"), 200,
       1},
      {"message field mistyped",
       Kestrune::Encryptor::Encrypt(R"({"userLv":5,"message":[{"idx":7,"desc":"x"}]})"), 200, 1},
      {"wrong key", Kestrune::Encryptor::Encrypt(gift, otherKey, otherKey), 200, kSomeLines},
      {"no base64", "{\"userLv\":1}", 200, 1},
      {"server error", Kestrune::Encryptor::Encrypt(gift), 500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_.ReplyRaw(c.body, c.status);
    test::ExpectErrors errors;
    ASSERT_TRUE(Fetch());
    std::size_t lines = errors.Errors().size() + errors.Warnings().size();
    if (c.lines == kSomeLines) {
      EXPECT_GE(lines, 1u);
    } else {
      EXPECT_EQ(lines, c.lines);
    }
    EXPECT_EQ(Profile::UserLv(), 1280);
    EXPECT_TRUE(device_->alerts.empty());
    EXPECT_TRUE(wallet_.gains.empty());
    EXPECT_FALSE(rt::Prefs::Get().HasKey("gift-7"));
  }
}

TEST_F(ControlCenterTest, AServerThatNeverAnswersHoldsNoFrame) {
  server_.Hang();
  ControlCenter::GetControlCenterInfo();
  ASSERT_TRUE(StepUntil([this] { return server_.Requests().size() == 1; }));
  int64_t frame = rt::time::Frame();
  Step(120);
  EXPECT_EQ(rt::time::Frame(), frame + 120);
  EXPECT_TRUE(ControlCenter::IsDataDownLoading());
  ControlCenter::GetControlCenterInfo();  // only says that one is under way
  Step(5);
  EXPECT_EQ(server_.Requests().size(), 1u);
}

TEST_F(ControlCenterTest, NothingIsSentWithoutAnAddressOrForAnEUPlayer) {
  Kestrune::ServiceSettings::Reset();
  ControlCenter::GetControlCenterInfo();
  EXPECT_FALSE(ControlCenter::IsDataDownLoading());

  UseServer();
  device_->country = "DE";
  Kestrune::NativeInterface::Reset();  // the country is read once a run
  Profile::SetUserLv(1280);
  ControlCenter::GetControlCenterInfo();
  EXPECT_FALSE(ControlCenter::IsDataDownLoading());
  EXPECT_EQ(Profile::UserLv(), 1024);

  Step(10);
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(rt::Http::ActiveCount(), 0);
}

TEST_F(ControlCenterTest, NoNetworkNoRequest) {
  rt::Reachability::Set(rt::Reach::None);
  ControlCenter::GetControlCenterInfo();
  EXPECT_FALSE(ControlCenter::IsDataDownLoading());
  Step(10);
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
