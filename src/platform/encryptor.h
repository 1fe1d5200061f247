#pragma once
/// `Kestrune::Encryptor`: the cipher that the control-centre client and its server share.
///
/// A text becomes Base64 of AES-128-CBC cipher bytes, and back. The scheme is the server's, kept
/// byte for byte: the initialisation vector is the key itself; the padding is added to the text's
/// UTF-16 code units (n units of code n, n from 1 to 16, so a text that fills its blocks gets a whole
/// block more) before the text is encoded as UTF-8, and the cipher only fills a short last block
/// with zero bytes. For ASCII texts that is plain AES-128-CBC with PKCS#7 padding. Texts here are
/// UTF-8 on both sides; lengths in the scheme count UTF-16 units.
///
/// The key is a setting (`ServiceSettings::cipherKey`) and never appears in a log line.
/// Both operations belong to the main thread, like everything that reads the key.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrune {

class Encryptor {
 public:
  using Block = std::array<std::uint8_t, 16>;

  /// Enciphers `s` with the key setting; answers standard Base64 ("+", "/", "=" filling).
  static std::string Encrypt(std::string_view s);
  /// Deciphers Base64 text made by the scheme (blanks and line breaks in it are skipped); empty when
  /// it is not Base64, is no whole number of blocks, deciphers to nothing, or does not end in a
  /// padding count that fits (a wrong key gives such garbage). Zero characters left by the fill of
  /// the last block are dropped before the padding is taken off, so a text with non-ASCII characters
  /// comes back exactly. A count of characters that is still no multiple of 16 raises an assertion
  /// and the padding goes anyway.
  static std::optional<std::string> Decrypt(std::string_view s);
  /// The same with an explicit key and vector.
  static std::string Encrypt(std::string_view s, const Block& key, const Block& iv);
  static std::optional<std::string> Decrypt(std::string_view s, const Block& key, const Block& iv);

  /// The text as UTF-16 units with its padding units appended.
  static std::u16string PKCS7_Pad(std::u16string_view val);
  /// The units without the padding that the last unit counts; empty when the count does not fit.
  static std::optional<std::u16string> PKCS7_UnPad(std::u16string_view val);

  /// Base64 of the low bytes of each text unit XOR the key unit at the same place, the key repeated;
  /// an empty key raises an assertion and answers the empty text.
  static std::string EncodeWithKey(std::string_view text, std::string_view key);

  /// Takes a new key setting: its UTF-8 bytes serve as key and vector. False, and the key in force
  /// stays, when it is not exactly 16 bytes long.
  static bool SetKey(std::string_view key);
  /// Back to the default key.
  static void ResetKey();
};

}  // namespace Kestrune
