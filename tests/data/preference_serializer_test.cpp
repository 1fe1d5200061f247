/*
 * Tests saving objects to the store as base64 text and getting them back. Each sample type lists
 * its members through a Fields template, and kSerializable marks it as allowed to be saved. Encode
 * and Decode handle the text alone, while Save and Load also go through the store under a key.
 * Damaged text, a missing key or a member of the wrong type gives an empty optional.
 */
#include "data/preference_serializer.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "support/expect_errors.h"

namespace {

using SerializerTest = test::DataTest;

struct Inner {
  static constexpr bool kSerializable = true;
  std::int64_t big = 0;
  std::vector<std::string> names;
  // One listing serves both directions: the visitor gets the members by reference, to read them
  // when saving and to fill them when loading. The names are part of the saved form, so renaming
  // one cuts the link to older text.
  template <class V>
  void Fields(V& v) {
    v("big", big);
    v("names", names);
  }
  bool operator==(const Inner&) const = default;
};

struct Settings {
  static constexpr bool kSerializable = true;
  int volume = 5;
  bool muted = false;
  double gain = 0.5;
  // Covers an optional member, set to 1.25 in one test and left empty in another.
  std::optional<float> pitch;
  std::vector<Inner> inner;
  template <class V>
  void Fields(V& v) {
    v("volume", volume);
    v("muted", muted);
    v("gain", gain);
    v("pitch", pitch);
    v("inner", inner);
  }
  bool operator==(const Settings&) const = default;
};

/// Lists its fields but is not marked: it needs the surrogate.
struct Unmarked {
  int n = 0;
  template <class V>
  void Fields(V& v) {
    v("n", n);
  }
};

/// The same name with another type: decoding it fails as a whole.
struct Retyped {
  static constexpr bool kSerializable = true;
  std::string volume;
  template <class V>
  void Fields(V& v) {
    v("volume", volume);
  }
};

/// Reads only some fields of `Settings`, and has one that the text lacks.
struct Partial {
  static constexpr bool kSerializable = true;
  bool muted = false;
  int extra = 42;
  template <class V>
  void Fields(V& v) {
    v("muted", muted);
    v("extra", extra);
  }
};

TEST_F(SerializerTest, ObjectsTravelThroughTheStoreAsBase64) {
  Settings s;
  s.volume = -3;
  s.muted = true;
  s.pitch = 1.25f;
  // 1 << 40 needs more than 32 bits, and the empty text and the default Inner make sure that empty
  // values keep their place in the lists.
  s.inner = {Inner{1ll << 40, {"a", ""}}, Inner{}};
  ASSERT_TRUE(PreferenceSerializer::Save("settings", s));
  std::string text = Store().GetString("settings");
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  // Encoding the same object twice must give the same text, and Save must store exactly that.
  EXPECT_EQ(PreferenceSerializer::Encode(s), text);
  EXPECT_EQ(PreferenceSerializer::Load<Settings>("settings"), s);
  EXPECT_EQ(PreferenceSerializer::Load<Settings>("missing"), std::nullopt);

  auto partial = PreferenceSerializer::Decode<Partial>(text);
  ASSERT_TRUE(partial);
  EXPECT_TRUE(partial->muted);
  // The text has no such member, so it keeps the 42 of its initializer; the members that Partial
  // does not list are passed over.
  EXPECT_EQ(partial->extra, 42);
  EXPECT_EQ(PreferenceSerializer::Decode<Retyped>(text), std::nullopt);
}

TEST_F(SerializerTest, DamagedTextDecodesToNothing) {
  std::string good = *PreferenceSerializer::Encode(Settings{});
  // The cases fail at different stages: characters outside the alphabet, a text cut by one group
  // of four so that it is still base64 but lacks its last bytes, three zero bytes, and a
  // well-formed encoding of a string where an object is wanted.
  for (std::string bad : {std::string("not base64!"), good.substr(0, good.size() - 4), std::string("AAAA"),
                          *PreferenceSerializer::Encode(std::string(1000, 'x'))}) {
    SCOPED_TRACE(bad.substr(0, 20));
    EXPECT_EQ(PreferenceSerializer::Decode<Settings>(bad), std::nullopt);
  }
  // A list that claims more entries than there are bytes.
  std::string huge =
      Data::object_format::ToBase64(std::string("\x08\x01\x05inner\x07\xff\xff\xff\xff\x0f", 13));
  EXPECT_EQ(PreferenceSerializer::Decode<Settings>(huge), std::nullopt);
}

TEST_F(SerializerTest, UnmarkedTypesNeedTheSurrogate) {
  {
    test::ExpectErrors expect;
    EXPECT_FALSE(PreferenceSerializer::Save("u", Unmarked{7}));
    EXPECT_TRUE(expect.Saw("is not marked as serializable"));
    // A refused save must leave the store untouched, with no empty entry under the key.
    EXPECT_FALSE(Store().HasKey("u"));
  }
  PreferenceSerializer::SetHandleNonSerializable(true);
  ASSERT_TRUE(PreferenceSerializer::Save("u", Unmarked{7}));
  EXPECT_EQ(PreferenceSerializer::Load<Unmarked>("u")->n, 7);
  static_assert(CloningExtension::NonSerialiazableTypeSurrogateSelector::IsKnownType<Settings>());
  static_assert(CloningExtension::NonSerialiazableTypeSurrogateSelector::IsKnownType<Retyped>());
  static_assert(CloningExtension::NonSerialiazableTypeSurrogateSelector::IsKnownType<Partial>());
  // Decided at compile time from the type alone, so Unmarked stays unknown even though the switch
  // above now lets it be saved.
  static_assert(!CloningExtension::NonSerialiazableTypeSurrogateSelector::IsKnownType<Unmarked>());
  static_assert(
      CloningExtension::NonSerialiazableTypeSurrogateSelector::IsNullableType<std::optional<int>>());
  static_assert(!CloningExtension::NonSerialiazableTypeSurrogateSelector::IsNullableType<int>());
}

}  // namespace
