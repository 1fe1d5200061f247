#include "platform/encryptor.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/service_settings.h"
#include "platform/utf16_text.h"
#include "support/expect_errors.h"

using Kestrune::Encryptor;

namespace {

std::string Hex(std::string_view text) {
  std::string out;
  for (unsigned char c : text) out += fmt::format("{:02x}", c);
  return out;
}

// Runs the openssl command line over `input` and answers what it wrote.
class OpensslTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / fmt::format("cipher-test-{}", ::getpid());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Openssl(const std::string& args, std::string_view input) {
    std::filesystem::path in = dir_ / "in", out = dir_ / "out";
    std::ofstream(in, std::ios::binary) << input;
    std::string key = Hex(Kestrune::ServiceSettings::kDefaultCipherKey);
    std::string command =
        fmt::format("openssl enc -aes-128-cbc -K {} -iv {} {} -in '{}' -out '{}' 2>/dev/null", key, key, args,
                    in.string(), out.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::stringstream s;
    s << std::ifstream(out, std::ios::binary).rdbuf();
    std::string result = s.str();
    bool enciphersToBase64 =
        args.find("-d") == std::string::npos && args.find("-base64") != std::string::npos;
    if (enciphersToBase64 && !result.empty() && result.back() == '\n') result.pop_back();
    return result;
  }

  std::filesystem::path dir_;
};

const std::string kLong(2048, 'x');

TEST_F(OpensslTest, AsciiTextsAgreeBothWays) {
  for (std::string text :
       {std::string(), std::string("a"), std::string(15, 'q'), std::string(16, 'r'), std::string(17, 's'),
        std::string("protocolVer=2.1&appId=pebblo&device=phone"), kLong}) {
    SCOPED_TRACE(text.size());
    std::string ours = Encryptor::Encrypt(text);
    EXPECT_EQ(Openssl("-d -base64 -A", ours + "\n"), text);
    std::string theirs = Openssl("-base64 -A", text);
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(Encryptor::Decrypt(theirs), text);
  }
}

TEST_F(OpensslTest, TextsBeyondAsciiArePaddedByCharacterAndFilledWithZeros) {
  // "é" is one character and two bytes: 15 padding characters follow it, 17 bytes, filled to 32.
  std::string plain = Openssl("-d -nopad -base64 -A", Encryptor::Encrypt("\xC3\xA9") + "\n");
  EXPECT_EQ(plain, "\xC3\xA9" + std::string(15, '\x0F') + std::string(15, '\0'));

  for (std::string text : {std::string("\xC3\xA9"), std::string("\xEC\x84\xA0\xEB\xAC\xBC gift"),
                           std::string("\xF0\x9F\x90\xA7 penguin"), std::string(700, 'a') + "\xC3\xBC"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Encryptor::Decrypt(Encryptor::Encrypt(text)), text);
    // The server's side: padding by character, UTF-8, zero fill, and the cipher adds nothing.
    std::size_t n = 16 - Kestrune::utf16::FromUtf8(text).size() % 16;
    std::string bytes = text + std::string(n, static_cast<char>(n));
    bytes.resize((bytes.size() + 15) / 16 * 16, '\0');
    std::string theirs = Openssl("-nopad -base64 -A", bytes);
    EXPECT_EQ(theirs, Encryptor::Encrypt(text));
    EXPECT_EQ(Encryptor::Decrypt(theirs), text);
  }
}

TEST(Encryptor, SizesFollowTheScheme) {
  EXPECT_EQ(Encryptor::Encrypt("").size(), 24u);                    // 16 bytes
  EXPECT_EQ(Encryptor::Encrypt(std::string(16, 'a')).size(), 44u);  // 32 bytes
  EXPECT_EQ(Encryptor::Decrypt(Encryptor::Encrypt(kLong)), kLong);
  EXPECT_EQ(Encryptor::Decrypt(Encryptor::Encrypt(std::string(1500, 'z'))), std::string(1500, 'z'));
  // A reply may come with line breaks, which the server's side reads past.
  std::string wrapped = Encryptor::Encrypt(kLong);
  wrapped.insert(64, "\r\n");
  EXPECT_EQ(Encryptor::Decrypt(wrapped + "\n"), kLong);
}

TEST(Encryptor, BadCipherTextsFail) {
  std::string twenty = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";  // 20 bytes: no whole number of blocks
  for (std::string bad :
       {std::string(), std::string("not base64!"), twenty, std::string("QUJD"),
        Encryptor::Encrypt("hello").substr(1), std::string("AAAA AAAA"), std::string("QUJD\x01")}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Encryptor::Decrypt(bad), std::nullopt);
  }
  // Under another key the text comes back as garbage at best (its count may also assert).
  Encryptor::Block other{};
  std::string foreign = Encryptor::Encrypt("0123456789abcdef", other, other);
  test::ExpectErrors errors;
  EXPECT_NE(Encryptor::Decrypt(foreign), "0123456789abcdef");
}

TEST_F(OpensslTest, ACountThatIsNoMultipleOfSixteenOnlyAsserts) {
  // "é" and 14 padding characters: 16 bytes, but 15 characters.
  std::string cipher = Openssl("-nopad -base64 -A", "\xC3\xA9" + std::string(14, '\x0E'));
  test::ExpectErrors errors;
  EXPECT_EQ(Encryptor::Decrypt(cipher), "\xC3\xA9");
  EXPECT_EQ(errors.Errors().size(), 1u);
  EXPECT_TRUE(errors.Saw("[ASSERT]_"));
}

TEST(Encryptor, KeySettingMustBeSixteenBytes) {
  std::string before = Encryptor::Encrypt("x");
  EXPECT_FALSE(Encryptor::SetKey("short"));
  EXPECT_EQ(Encryptor::Encrypt("x"), before);
  ASSERT_TRUE(Encryptor::SetKey("0123456789abcdef"));
  EXPECT_NE(Encryptor::Encrypt("x"), before);
  EXPECT_EQ(Encryptor::Decrypt(Encryptor::Encrypt("x")), "x");
  Encryptor::ResetKey();
  EXPECT_EQ(Encryptor::Encrypt("x"), before);
}

TEST(Encryptor, SettingsRefuseABadKeyWithoutNamingIt) {
  test::ExpectErrors errors;
  Kestrune::ServiceSettings settings;
  settings.cipherKey = "s3cret-but-long-too";
  Kestrune::ServiceSettings::Set(settings);
  ASSERT_EQ(errors.Errors().size(), 1u);
  EXPECT_EQ(errors.Errors()[0].find("s3cret"), std::string::npos);
  EXPECT_EQ(Kestrune::ServiceSettings::Current().cipherKey, Kestrune::ServiceSettings::kDefaultCipherKey);
  Kestrune::ServiceSettings::Reset();
}

TEST(Encryptor, EncodeWithKeyXorsEachCharacter) {
  EXPECT_EQ(Encryptor::EncodeWithKey("ab", "k"), "Cgk=");  // 0x0a 0x09
  EXPECT_EQ(Encryptor::EncodeWithKey("", "k"), "");
  test::ExpectErrors errors;
  EXPECT_EQ(Encryptor::EncodeWithKey("ab", ""), "");
  EXPECT_TRUE(errors.Saw("key_is_empty"));
}

}  // namespace
