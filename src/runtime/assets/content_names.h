#pragma once
/// The names that code asks content for: sprites, sounds, templates, scenes, text keys.
///
/// Code that builds a name at run time ("block_" + colour) also declares the names it can build,
/// once, with `ContentNames::Declare`, so that `pebblo-tool content` can prove that every one of
/// them resolves before a player ever meets a missing one. A popup name is declared by the registered
/// class of the component whose code opens it, so that the check can also prove that every scene
/// holding that component holds the popup.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class ContentKind { Sprite, Sound, Template, Scene, Text, Popup };

struct ContentName {
  ContentKind kind;
  std::string name;
  std::string declaredBy;  // who needs it, for the report ("Block.Init")
};

class ContentNames {
 public:
  static void Declare(ContentKind kind, std::string name, std::string declaredBy);
  static const std::vector<ContentName>& All();
  static const char* KindName(ContentKind kind);
};

/// Declares names at start-up from a source file: `RT_CONTENT_NAMES(Sprite, "Block.Init", {"a", "b"})`.
struct ContentNamesDeclaration {
  ContentNamesDeclaration(ContentKind kind, const char* by, std::initializer_list<const char*> names) {
    for (const char* n : names) ContentNames::Declare(kind, n, by);
  }
};

}  // namespace rt

#define RT_CONTENT_NAMES_CAT2(a, b) a##b
#define RT_CONTENT_NAMES_CAT(a, b) RT_CONTENT_NAMES_CAT2(a, b)
#define RT_CONTENT_NAMES(kind, by, ...)                                                                   \
  [[maybe_unused]] static const ::rt::ContentNamesDeclaration RT_CONTENT_NAMES_CAT(rtContent_, __LINE__)( \
      ::rt::ContentKind::kind, by, __VA_ARGS__)
