/*
 * Turns values into tagged bytes, wraps the bytes as Base64 text and keeps that text in the
 * preference store, with the reverse path beside it. The header's templates drive `Writer` and
 * `Reader` value by value: `Writer` appends to one growing string, while `Reader` moves a position
 * forward through the decoded bytes. The first mismatch clears `ok_` for good, so a caller can run
 * a chain of reads and test once at the end.
 */
#include "data/preference_serializer.h"

#include <openssl/evp.h>

#include <bit>
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/store/prefs.h"

namespace Data::object_format {
namespace {

// These numbers are the tag bytes in stored text, so a new kind belongs at the end: inserting one
// in the middle would make older text read as other types.
enum Tag : std::uint8_t { kNull = 0, kBool, kInt32, kInt64, kFloat, kDouble, kText, kList, kObject };

// Deeper nesting than any real object has; it only stops crafted text from exhausting the stack.
constexpr int kMaxDepth = 64;

bool& Surrogate() {
  static bool installed = false;
  return installed;
}

// Seven bits go in each byte, lowest first, with the high bit set on every byte but the last: 300
// becomes AC 02 in hex.
void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7f) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

template <class U>
void PutFixed(std::string& out, U v) {
  for (size_t i = 0; i < sizeof(U); ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

void Writer::Bool(bool v) {
  bytes_ += static_cast<char>(kBool);
  bytes_ += static_cast<char>(v ? 1 : 0);
}
void Writer::Int32(std::int32_t v) {
  bytes_ += static_cast<char>(kInt32);
  PutFixed(bytes_, static_cast<std::uint32_t>(v));
}
void Writer::Int64(std::int64_t v) {
  bytes_ += static_cast<char>(kInt64);
  PutFixed(bytes_, static_cast<std::uint64_t>(v));
}
void Writer::Float(float v) {
  bytes_ += static_cast<char>(kFloat);
  PutFixed(bytes_, std::bit_cast<std::uint32_t>(v));
}
void Writer::Double(double v) {
  bytes_ += static_cast<char>(kDouble);
  PutFixed(bytes_, std::bit_cast<std::uint64_t>(v));
}
void Writer::Text(std::string_view v) {
  bytes_ += static_cast<char>(kText);
  PutVarint(bytes_, v.size());
  bytes_ += v;
}
void Writer::Null() { bytes_ += static_cast<char>(kNull); }
void Writer::BeginList(size_t count) {
  bytes_ += static_cast<char>(kList);
  PutVarint(bytes_, count);
}
void Writer::BeginObject(size_t count) {
  bytes_ += static_cast<char>(kObject);
  PutVarint(bytes_, count);
}
void Writer::Name(std::string_view name) {
  PutVarint(bytes_, name.size());
  bytes_ += name;
}

// Takes the tag byte only on a match; otherwise the position stays and the reader is failed.
bool Reader::Tag(std::uint8_t expected) {
  if (!ok_ || pos_ >= bytes_.size() || static_cast<std::uint8_t>(bytes_[pos_]) != expected) {
    ok_ = false;
    return false;
  }
  ++pos_;
  return true;
}

std::uint64_t Reader::Varint() {
  std::uint64_t v = 0;
  // Ten bytes at most, as the shifts run from 0 to 63; a tenth byte that still asks for more
  // fails, as does input ending mid-number.
  for (int shift = 0; ok_ && shift < 64; shift += 7) {
    if (pos_ >= bytes_.size()) break;
    auto b = static_cast<std::uint8_t>(bytes_[pos_++]);
    v |= std::uint64_t{b & 0x7fu} << shift;
    if (!(b & 0x80)) return v;
  }
  ok_ = false;
  return 0;
}

std::string_view Reader::Take(size_t n) {
  // `pos_` never passes the size, so the subtraction cannot wrap, whereas `pos_ + n` could for a
  // huge damaged length. The returned view points into the input bytes.
  if (!ok_ || n > bytes_.size() - pos_) {
    ok_ = false;
    return {};
  }
  std::string_view s = bytes_.substr(pos_, n);
  pos_ += n;
  return s;
}

namespace {
template <class U>
U Fixed(std::string_view s) {
  U v = 0;
  // Without the inner cast a byte of 0x80 or more could be sign-extended and fill the higher bytes
  // with ones.
  for (size_t i = 0; i < s.size(); ++i) v |= static_cast<U>(static_cast<std::uint8_t>(s[i])) << (8 * i);
  return v;
}
}  // namespace

bool Reader::Bool() {
  if (!Tag(kBool)) return false;
  std::string_view b = Take(1);
  // `ok_` is tested first because a failed `Take` returns an empty view, where `b[0]` would be out
  // of range.
  if (!ok_ || (b[0] != 0 && b[0] != 1)) {
    ok_ = false;
    return false;
  }
  return b[0] == 1;
}
std::int32_t Reader::Int32() {
  if (!Tag(kInt32)) return 0;
  std::string_view s = Take(4);
  return ok_ ? static_cast<std::int32_t>(Fixed<std::uint32_t>(s)) : 0;
}
std::int64_t Reader::Int64() {
  if (!Tag(kInt64)) return 0;
  std::string_view s = Take(8);
  return ok_ ? static_cast<std::int64_t>(Fixed<std::uint64_t>(s)) : 0;
}
float Reader::Float() {
  if (!Tag(kFloat)) return 0;
  std::string_view s = Take(4);
  return ok_ ? std::bit_cast<float>(Fixed<std::uint32_t>(s)) : 0;
}
double Reader::Double() {
  if (!Tag(kDouble)) return 0;
  std::string_view s = Take(8);
  return ok_ ? std::bit_cast<double>(Fixed<std::uint64_t>(s)) : 0;
}
std::string Reader::Text() {
  if (!Tag(kText)) return {};
  return std::string(Take(Varint()));
}
bool Reader::TakeNull() {
  // Another kind of value is no failure here: position and `ok_` stay as they are, so the caller
  // can go on to read the value itself.
  if (ok_ && pos_ < bytes_.size() && bytes_[pos_] == kNull) {
    ++pos_;
    return true;
  }
  return false;
}
size_t Reader::List() {
  if (!Tag(kList)) return 0;
  std::uint64_t n = Varint();
  // Every element takes at least one byte: a larger count is damage, not a big list.
  if (n > bytes_.size() - pos_) ok_ = false;
  return ok_ ? n : 0;
}
size_t Reader::Object() {
  if (!Tag(kObject)) return 0;
  std::uint64_t n = Varint();
  if (n > bytes_.size() - pos_) ok_ = false;
  return ok_ ? n : 0;
}
std::string Reader::Name() { return std::string(Take(Varint())); }

bool Reader::Enter() {
  if (++depth_ > kMaxDepth) ok_ = false;
  // Undoes the increment on failure, so `Leave` is owed only after an `Enter` that answered true.
  // The 64th nested level passes, the 65th fails.
  if (!ok_) --depth_;
  return ok_;
}

void Reader::Skip() {
  if (!ok_ || pos_ >= bytes_.size()) {
    ok_ = false;
    return;
  }
  // Only peeks at the tag, because the typed readers called below check and take it themselves.
  switch (static_cast<std::uint8_t>(bytes_[pos_])) {
    case kNull:
      ++pos_;
      break;
    case kBool:
      Bool();
      break;
    case kInt32:
      Int32();
      break;
    case kInt64:
      Int64();
      break;
    case kFloat:
      Float();
      break;
    case kDouble:
      Double();
      break;
    case kText:
      Text();
      break;
    case kList: {
      if (!Enter()) return;
      for (size_t n = List(), i = 0; i < n && ok_; ++i) Skip();
      Leave();
      break;
    }
    case kObject: {
      if (!Enter()) return;
      for (size_t n = Object(), i = 0; i < n && ok_; ++i) {
        Name();
        Skip();
      }
      Leave();
      break;
    }
    default:
      ok_ = false;
  }
}

std::string ToBase64(std::string_view bytes) {
  // Four characters for each started group of three bytes: 4 bytes give 8. OpenSSL also writes a
  // closing zero byte, which falls on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % 4) return std::nullopt;
  std::string out(3 * (text.size() / 4), '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // The block decoder counts the padding as bytes.
  size_t padding = 0;
  // "TQ==" decodes to 3 counted bytes; less 2 of padding, the single byte "M" is left.
  for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && padding < 2; --i) ++padding;
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

void Report(std::string_view what) { rt::log::Error("PreferenceSerializer: {}", what); }

bool SurrogateInstalled() { return Surrogate(); }

}  // namespace Data::object_format

void PreferenceSerializer::SetHandleNonSerializable(bool) { Data::object_format::Surrogate() = true; }

void PreferenceSerializer::Store(std::string_view key, std::string_view text) {
  rt::Prefs::Get().SetString(key, text);
}

std::optional<std::string> PreferenceSerializer::Stored(std::string_view key) {
  // Asking first keeps an absent key apart from a stored empty text.
  if (!rt::Prefs::Get().HasKey(key)) return std::nullopt;
  return rt::Prefs::Get().GetString(key);
}
