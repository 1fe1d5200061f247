#include "platform/encryptor.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "app/debugger.h"
#include "platform/service_settings.h"
#include "platform/utf16_text.h"

namespace Kestrune {
namespace {

using Debugger = Diagnostics::Debugger;
constexpr std::size_t kBlock = 16;

Encryptor::Block KeyFrom(std::string_view text) {
  Encryptor::Block key{};
  for (std::size_t i = 0; i < kBlock && i < text.size(); ++i) key[i] = static_cast<std::uint8_t>(text[i]);
  return key;
}

Encryptor::Block& Key() {
  static Encryptor::Block key = KeyFrom(ServiceSettings::kDefaultCipherKey);
  return key;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Whole blocks only, and no padding of the cipher's own: the scheme pads the text itself.
std::optional<std::vector<std::uint8_t>> Run(const std::vector<std::uint8_t>& in, const Encryptor::Block& key,
                                             const Encryptor::Block& iv, bool encrypt) {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  std::vector<std::uint8_t> out(in.size() + kBlock);
  int written = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
    return std::nullopt;
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                          static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard Base64 with its "=" filling. Blanks and line breaks are skipped, as the server's own
// reader skips them (a reply may end in a line break); any other character fails.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (char c : raw)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text += c;
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t fill = 0;
  while (fill < 2 && fill < text.size() && text[text.size() - 1 - fill] == '=') ++fill;
  for (std::size_t i = 0; i + fill < text.size(); ++i)
    if (!IsBase64Char(text[i])) return std::nullopt;
  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  out.resize(static_cast<std::size_t>(n) - fill);
  return out;
}

// The decoded characters; a leading byte-order mark picks its own encoding and is skipped.
std::u16string DecodeText(const std::vector<std::uint8_t>& bytes) {
  auto at = [&](std::size_t i) { return bytes.size() > i ? bytes[i] : -1; };
  if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
    return utf16::FromUtf8({reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3});
  bool little = at(0) == 0xFF && at(1) == 0xFE, big = at(0) == 0xFE && at(1) == 0xFF;
  if (little || big) {
    std::u16string out;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
      out.push_back(
          static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]));
    if (bytes.size() % 2 != 0) out.push_back(u'\uFFFD');
    return out;
  }
  return utf16::FromUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace

std::string Encryptor::Encrypt(std::string_view s) { return Encrypt(s, Key(), Key()); }

std::optional<std::string> Encryptor::Decrypt(std::string_view s) { return Decrypt(s, Key(), Key()); }

std::string Encryptor::Encrypt(std::string_view s, const Block& key, const Block& iv) {
  std::string plain = utf16::ToUtf8(PKCS7_Pad(utf16::FromUtf8(s)));
  std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
  bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, 0);
  std::optional<std::vector<std::uint8_t>> cipher = Run(bytes, key, iv, true);
  if (!cipher) {
    Debugger::LogError("Encryptor.Encrypt - the cipher could not run");
    return {};
  }
  return ToBase64(*cipher);
}

std::optional<std::string> Encryptor::Decrypt(std::string_view s, const Block& key, const Block& iv) {
  std::optional<std::vector<std::uint8_t>> bytes = FromBase64(s);
  if (!bytes || bytes->empty() || bytes->size() % kBlock != 0) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> plain = Run(*bytes, key, iv, false);
  if (!plain) return std::nullopt;
  std::u16string text = DecodeText(*plain);
  // The fill of a short last block comes back as zero characters after the padding.
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  if (text.empty()) return std::nullopt;
  Debugger::Assert(text.size() % kBlock == 0);
  std::optional<std::u16string> unpadded = PKCS7_UnPad(text);
  if (!unpadded) return std::nullopt;
  return utf16::ToUtf8(*unpadded);
}

std::u16string Encryptor::PKCS7_Pad(std::u16string_view val) {
  std::size_t n = kBlock - val.size() % kBlock;
  std::u16string out(val);
  out.append(n, static_cast<char16_t>(n));
  return out;
}

std::optional<std::u16string> Encryptor::PKCS7_UnPad(std::u16string_view val) {
  if (val.empty() || val.back() > val.size()) return std::nullopt;
  return std::u16string(val.substr(0, val.size() - val.back()));
}

std::string Encryptor::EncodeWithKey(std::string_view text, std::string_view key) {
  std::u16string t = utf16::FromUtf8(text), k = utf16::FromUtf8(key);
  Debugger::Assert(!k.empty(), "Encryptor.EncodeWithKey - key is empty");
  if (k.empty()) return {};
  std::vector<std::uint8_t> bytes(t.size());
  for (std::size_t i = 0; i < t.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>((t[i] ^ k[i % k.size()]) & 0xFF);
  return ToBase64(bytes);
}

bool Encryptor::SetKey(std::string_view key) {
  if (key.size() != kBlock) return false;
  Key() = KeyFrom(key);
  return true;
}

void Encryptor::ResetKey() { Key() = KeyFrom(ServiceSettings::kDefaultCipherKey); }

}  // namespace Kestrune
