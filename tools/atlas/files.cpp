/*
 * Reads and hashes whole files, and replaces files by writing a temporary one and renaming it over
 * the target.
 */
#include "files.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "atlas_config.h"

namespace atlas {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AtlasError(fmt::format("{}: cannot be read", path.string()));
  std::ostringstream out;
  // An empty file sets the fail bit on `out`, but `str()` still answers an empty string.
  out << in.rdbuf();
  return out.str();
}

uint64_t HashBytes(const std::string& bytes, uint64_t seed) {
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t h = seed;
  // Unsigned, so that bytes above 127 are not sign-extended; the product wraps modulo 2^64.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= kPrime;
  }
  return h;
}

void WriteAtomically(const std::filesystem::path& path,
                     const std::function<bool(const std::filesystem::path&)>& write) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  auto temp = path;
  // The process id keeps two running builds from sharing a temporary file.
  temp += fmt::format(".tmp{}", getpid());
  bool ok = false;
  try {
    ok = write(temp);
  } catch (...) {
    std::filesystem::remove(temp, ec);
    throw;
  }
  std::string why = "the write failed";
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    if (!ec) return;
    why = ec.message();
  }
  // `why` is already copied, because this call overwrites `ec`.
  std::filesystem::remove(temp, ec);
  throw AtlasError(fmt::format("{}: cannot be written: {}", path.string(), why));
}

void WriteTextAtomically(const std::filesystem::path& path, const std::string& text) {
  WriteAtomically(path, [&](const std::filesystem::path& temp) {
    std::ofstream out(temp, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a late write error shows in the stream's state.
    out.close();
    return static_cast<bool>(out);
  });
}

}  // namespace atlas
