#pragma once
/// Files in the atlas tool: whole-file reads, content keys, and writes that never leave a
/// half-written file behind (they go to a temporary name beside the target and are renamed).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace atlas {

/// The bytes of a file; throws `AtlasError` naming it when it does not read.
std::string ReadFile(const std::filesystem::path& path);

/// A 64-bit FNV-1a hash, chained through `seed`: the key that tells whether a picture must be drawn again.
uint64_t HashBytes(const std::string& bytes, uint64_t seed = 14695981039346656037ull);

/// Writes `path` by calling `write` on a temporary path in the same folder, then renaming it into
/// place. When `write` throws, the temporary file is removed and the exception goes on; when it
/// answers false or the rename fails, an `AtlasError` naming `path` is thrown.
void WriteAtomically(const std::filesystem::path& path,
                     const std::function<bool(const std::filesystem::path&)>& write);
void WriteTextAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace atlas
