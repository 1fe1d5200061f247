// The match payloads' wire form: what it writes, that it reads back, and what it refuses.
#include "meta/multiplayer/nrbf.h"

#include <gtest/gtest.h>

#include "support/expect_errors.h"

namespace Kestrune::MultiPlayer::Nrbf {
namespace {

// The library name is part of what a class is matched by: the same class under another library
// does not read.
constexpr const char* kLib = "PebbloTests, Version=1.0.0.0";

// Duel.Move has one member of each kind, so a single record exercises them all. Duel.Box holds
// just an object and serves for nesting. The registry is built anew on each call, so a test may
// change its own.
Registry Classes() {
  Registry r;
  r.Register({"Duel.Move",
              kLib,
              {{"cell", MemberKind::Int32},
               {"combo", MemberKind::Boolean},
               {"rate", MemberKind::Double},
               {"note", MemberKind::String},
               {"extra", MemberKind::Object}}});
  r.Register({"Duel.Box", kLib, {{"inner", MemberKind::Object}}});
  return r;
}

// Only the extra member varies between tests, and std::monostate makes it null. The text is
// spelled as std::string because a bare literal is a pointer, which a variant may take for a bool.
std::shared_ptr<const Record> Move(Value extra) {
  return MakeRecord("Duel.Move", {{"cell", 40},
                                  {"combo", true},
                                  {"rate", 0.5},
                                  {"note", std::string("hi")},
                                  {"extra", std::move(extra)}});
}

// Takes ints so that values such as 0xff can be listed without a narrowing error. Pushing them one
// by one keeps zero bytes, at which a C string would end.
std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

// The boxed integer 1 as the format lays it out: header, system class "System.Int32" with its one
// primitive member "m_value", the value, message end.
TEST(NrbfTest, ABoxedIntegerIsWrittenAsTheFormatLaysItOut) {
  std::string want =
      Bytes({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 4, 1, 0, 0, 0, 12}) +
      "System.Int32" + Bytes({1, 0, 0, 0, 7}) + "m_value" + Bytes({0, 8, 1, 0, 0, 0, 11});
  // An empty registry is enough here, since a plain integer needs no class of the program's own.
  EXPECT_EQ(Write(std::int32_t{1}, Registry{}), want);
  EXPECT_EQ(std::get<std::int32_t>(*Read(want, Registry{})), 1);
}

TEST(NrbfTest, EveryKindOfPayloadReadsBackAsWritten) {
  Registry r = Classes();
  // A length byte carries seven bits, so 127 is the most that one can hold and 300 needs a second.
  std::string longText(300, 'x');  // a length of two bytes
  const Value cases[] = {
      true,
      std::int32_t{-7},
      2.25,
      std::string("text"),
      longText,
      Move(std::monostate{}),
      Move(std::int32_t{3}),
      Move(false),
      Move(1.5),
      Move(std::string("inner")),
      Move(MakeRecord("Duel.Box", {{"inner", Move(std::string("deep"))}})),
  };
  for (const Value& v : cases) {
    auto bytes = Write(v, r);
    ASSERT_TRUE(bytes) << TypeName(v);
    std::string why;
    auto back = Read(*bytes, r, &why);
    ASSERT_TRUE(back) << TypeName(v) << ": " << why;
    // The bytes of a second write are compared, not the values, because records sit behind shared
    // pointers and two equal records would compare as different.
    EXPECT_EQ(Write(*back, r), bytes) << TypeName(v);
  }
  // Writing twice would not reveal a mistake made alike in both directions, such as two members
  // swapped, so one record is also checked member by member.
  auto back = Read(*Write(Move(std::string("inner")), r), r);
  auto& move = *std::get<std::shared_ptr<const Record>>(*back);
  EXPECT_EQ(move.className, "Duel.Move");
  EXPECT_EQ(std::get<std::int32_t>(*move.Find("cell")), 40);
  EXPECT_EQ(std::get<std::string>(*move.Find("note")), "hi");
  EXPECT_EQ(std::get<std::string>(*move.Find("extra")), "inner");
}

TEST(NrbfTest, EveryCutOfAMessageIsRefused) {
  Registry r = Classes();
  std::string whole = *Write(Move(MakeRecord("Duel.Box", {{"inner", std::string("deep")}})), r);
  // Tries each shorter length, from the empty message to one byte short. The nested record and its
  // text make the cuts fall inside both records, and no cut may pass for a whole message.
  for (std::size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(Read(whole.substr(0, n), r)) << n;
  // Nothing may follow the message end, not even a second end byte.
  EXPECT_FALSE(Read(whole + Bytes({11}), r));
}

TEST(NrbfTest, ClassesThatWereNotRegisteredAsTheyAreDoNotRead) {
  // The message itself is good, as it was written with the right registry. Each registry below
  // differs from that one in a single respect, so each row tests one comparison.
  std::string bytes = *Write(Move(std::monostate{}), Classes());
  struct Case {
    const char* what;
    Registry registry;
  };
  Registry none;
  Registry otherLibrary;
  otherLibrary.Register({"Duel.Move", "Elsewhere", Classes().Find("Duel.Move")->members});
  Registry otherMembers;
  otherMembers.Register({"Duel.Move", kLib, {{"cell", MemberKind::Int32}}});
  Registry otherTypes;
  // This has to be a copy: the registry made by Classes() is gone at the end of the statement, and
  // a reference to its members would be left dangling.
  auto members = Classes().Find("Duel.Move")->members;
  // The names and their number still match, so only the comparison of the member types can refuse
  // this one.
  members[0].second = MemberKind::Double;
  otherTypes.Register({"Duel.Move", kLib, members});
  for (auto& c : {Case{"unregistered", none}, Case{"library", otherLibrary}, Case{"members", otherMembers},
                  Case{"types", otherTypes}}) {
    std::string why;
    EXPECT_FALSE(Read(bytes, c.registry, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(NrbfTest, RecordsOutsideTheSubsetAndBrokenStructureAreRefused) {
  Registry r = Classes();
  // A valid start shared by most rows, so that the reader gets past it and meets the fault in what
  // follows.
  std::string header = Bytes({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0});
  // Stops right after the member name, which lets a row go on with a primitive type that does not
  // fit the class.
  std::string boxHead = Bytes({4, 1, 0, 0, 0, 12}) + "System.Int32" + Bytes({1, 0, 0, 0, 7}) + "m_value";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"no header", Bytes({6, 1, 0, 0, 0, 1, 'a', 11})},
      {"version 2",
       Bytes({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 1, 'a', 11})},
      {"null root", header + Bytes({10, 11})},
      {"bare primitive root", header + Bytes({8, 8, 1, 0, 0, 0, 11})},
      {"member reference", header + Bytes({9, 1, 0, 0, 0, 11})},
      {"class with id", header + Bytes({1, 1, 0, 0, 0, 2, 0, 0, 0, 11})},
      {"array", header + Bytes({15, 1, 0, 0, 0, 1, 0, 0, 0, 8, 1, 0, 0, 0, 11})},
      {"root id differs", header + Bytes({6, 2, 0, 0, 0, 1, 'a', 11})},
      {"text longer than the message", header + Bytes({6, 1, 0, 0, 0, 0x7f, 'a', 11})},
      {"text length of six bytes", header + Bytes({6, 1, 0, 0, 0, 0x81, 0x80, 0x80, 0x80, 0x80, 0x00, 11})},
      {"unknown system class", header + Bytes({4, 1, 0, 0, 0, 11}) + "System.Type" + Bytes({0, 0, 0, 0, 11})},
      {"box of another primitive", header + boxHead + Bytes({0, 9, 1, 0, 0, 0, 0, 0, 0, 0, 11})},
      {"boolean of 2", header + Bytes({4, 1, 0, 0, 0, 14}) + "System.Boolean" + Bytes({1, 0, 0, 0, 7}) +
                           "m_value" + Bytes({0, 1, 2, 11})},
      {"bytes after the end", *Write(std::int32_t{5}, r) + "x"},
  };
  // Only the refusal is checked, not its reason, so a new row should be wrong in one place only.
  // The text that is too long, for example, claims 0x7f = 127 bytes and brings one letter.
  for (auto& c : cases) EXPECT_FALSE(Read(c.bytes, r)) << c.what;
}

TEST(NrbfTest, RepeatedIdsAndDeepNestingAreRefused) {
  Registry r = Classes();
  // The note and the extra text share an id.
  std::string bytes = *Write(Move(std::string("x")), r);
  // Looks for the last text record, the one with id 4. The byte after the record type is the low
  // byte of the id, and setting it to 3 repeats the id of the note.
  auto at = bytes.rfind(Bytes({6, 4, 0, 0, 0}));
  // Without this check a failed search would write to the first byte of the message, since npos +
  // 1 wraps round to 0, and the read would be refused for the wrong reason.
  ASSERT_NE(at, std::string::npos);
  bytes[at + 1] = 3;
  EXPECT_FALSE(Read(bytes, r));

  Value deep = std::int32_t{0};
  // Each round wraps the value so far in another box, ending one level past the limit. The limit
  // belongs to the reader: the writer still accepts this value.
  for (int i = 0; i < kMaxDepth + 1; ++i) deep = MakeRecord("Duel.Box", {{"inner", deep}});
  auto written = Write(deep, r);
  ASSERT_TRUE(written);
  std::string why;
  EXPECT_FALSE(Read(*written, r, &why));
  EXPECT_EQ(why, "nested too deep");
}

TEST(NrbfTest, TheWriterRefusesWhatCannotTravel) {
  test::ExpectErrors errors;
  Registry r = Classes();
  // Null is refused as the whole payload, although a null member inside a record is fine.
  EXPECT_FALSE(Write(std::monostate{}, r));
  EXPECT_FALSE(Write(MakeRecord("Duel.Secret", {}), r));
  // A record has to bring exactly the members registered for its class: this one lacks inner, and
  // the next has a member of another name.
  EXPECT_FALSE(Write(MakeRecord("Duel.Box", {}), r));
  EXPECT_FALSE(Write(MakeRecord("Duel.Box", {{"other", 1}}), r));
  // All the other members are right, so the text given for the integer cell is the only reason to
  // refuse.
  EXPECT_FALSE(Write(MakeRecord("Duel.Move", {{"cell", std::string("40")},
                                              {"combo", true},
                                              {"rate", 0.5},
                                              {"note", std::string()},
                                              {"extra", 1}}),
                     r));
  // Five refused writes and five errors: each refusal is reported, and reported once.
  EXPECT_EQ(errors.Errors().size(), 5U);
  EXPECT_TRUE(errors.Saw("Duel.Secret"));
}

}  // namespace
}  // namespace Kestrune::MultiPlayer::Nrbf
