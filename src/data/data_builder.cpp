/*
 * Turns the level set into protobuf bytes and back without generated message classes. `Encode`
 * gathers a message in a string through `Writer`, whose overloads choose the wire form from the
 * member's C++ type; a nested message is encoded first and added as finished bytes. `Reader` walks
 * the fields and carries the path of its message for error texts. Errors travel as exceptions
 * inside and leave `Decode` as text in the result variant. Field numbers in `Encode` and in the
 * `Reader` switches must agree; a level's numbers reach both from one table.
 */
#include "data/data_builder.h"

#include <fmt/format.h>

#include <protozero/exception.hpp>
#include <protozero/pbf_reader.hpp>
#include <protozero/pbf_writer.hpp>

namespace Data {
namespace {

using protozero::pbf_reader;
using protozero::pbf_wire_type;
using protozero::pbf_writer;
using Zeros = DataBuilder::Zeros;

// Writing ----------------------------------------------------------------------------------------

struct Writer {
  // Refers to the caller's `pbf_writer`, which in turn appends to the caller's string, so both
  // must outlive this object.
  pbf_writer& w;
  Zeros zeros;

  // For n = 5 and v = 7 this appends the bytes 0x28 0x07, the tag being 5 * 8 + 0 for a varint.
  // With v = 0 it appends nothing under `Skipped` and 0x28 0x00 under `Written`.
  void operator()(std::uint32_t n, std::int32_t v) const {
    if (v != 0 || zeros == Zeros::Written) w.add_int32(n, v);
  }
  void operator()(std::uint32_t n, bool v) const {
    if (v || zeros == Zeros::Written) w.add_bool(n, v);
  }
  void operator()(std::uint32_t n, float v) const {
    if (v != 0.0f || zeros == Zeros::Written) w.add_float(n, v);
  }
  // Presence decides here, not content or `zeros`: a present empty string is written with length
  // 0, so it still differs from an absent one after decoding.
  void operator()(std::uint32_t n, const std::optional<std::string>& v) const {
    if (v) w.add_string(n, *v);
  }
  void operator()(std::uint32_t n, const field::Ints& v) const {
    // A present list without elements leaves no bytes, just as an absent one does, so the two
    // cannot be told apart in the encoded form.
    if (v)
      for (std::int32_t e : *v) w.add_int32(n, e);
  }
  void operator()(std::uint32_t n, const field::Bools& v) const {
    if (v)
      for (bool e : *v) w.add_bool(n, e);
  }
  void operator()(std::uint32_t n, const field::Strings& v) const {
    if (v)
      for (const std::string& e : *v) w.add_string(n, e);
  }
  // Each entry is encoded into its own string first, because its length has to stand before its
  // bytes. `zeros` is handed on so that nested scalars follow the same rule.
  void operator()(std::uint32_t n, const field::Infos& v) const {
    if (v)
      for (const ImpressionInfo& e : *v) w.add_message(n, DataBuilder::Encode(e, zeros));
  }
};

// Reading ----------------------------------------------------------------------------------------

/// A decoding error; `what` names the message path and the field.
struct DecodeError {
  std::string what;
};

// One object reads one message; a nested message gets a new `Reader` with a longer path. A bad
// third episode of the first theme is thus reported as "Root.themes[0].episodes[2]: field 3
// (count): wrong wire type".
class Reader {
 public:
  explicit Reader(std::string where) : where_(std::move(where)) {}

  // The tag may be asked even after the value was read, since `m` stays on the field until
  // `next()`; `Bool` relies on that.
  [[noreturn]] void Fail(const pbf_reader& m, std::string_view field, std::string_view problem) const {
    throw DecodeError{fmt::format("{}: field {} ({}): {}", where_, m.tag(), field, problem)};
  }
  // The getters of protozero take the right wire type as a precondition, so this has to run before
  // the value is fetched.
  void Expect(const pbf_reader& m, std::string_view field, pbf_wire_type t) const {
    if (m.wire_type() != t) Fail(m, field, "wrong wire type");
  }
  // Takes the whole 64 bit varint, so that 2 or 256 is refused instead of being narrowed to a
  // `bool` first.
  bool Bool(pbf_reader& m, std::string_view field, std::uint64_t v) const {
    if (v > 1) Fail(m, field, "a boolean that is neither 0 nor 1");
    return v == 1;
  }

  void Read(pbf_reader& m, std::string_view f, std::int32_t& v) const {
    Expect(m, f, pbf_wire_type::varint);
    v = m.get_int32();
  }
  void Read(pbf_reader& m, std::string_view f, bool& v) const {
    Expect(m, f, pbf_wire_type::varint);
    v = Bool(m, f, m.get_uint64());
  }
  void Read(pbf_reader& m, std::string_view f, float& v) const {
    Expect(m, f, pbf_wire_type::fixed32);
    v = m.get_float();
  }
  void Read(pbf_reader& m, std::string_view f, std::optional<std::string>& v) const {
    Expect(m, f, pbf_wire_type::length_delimited);
    v = m.get_string();
  }
  // Most repeated fields are cell lists, written one element a field: room for a board up front.
  template <class List>
  static void Start(std::optional<List>& v) {
    // An earlier occurrence of the field has started the list: its elements stay, and the new ones
    // are appended behind them.
    if (v) return;
    v.emplace();
    v->reserve(kCellCount);
  }

  // A packed run [1, 2] followed by a single 3 gives {1, 2, 3}. As the list is started before the
  // wire type is looked at, a packed run of length 0 yields a present, empty list.
  void Read(pbf_reader& m, std::string_view f, field::Ints& v) const {
    Start(v);
    if (m.wire_type() == pbf_wire_type::length_delimited) {
      for (std::int32_t e : m.get_packed_int32()) v->push_back(e);
      return;
    }
    Expect(m, f, pbf_wire_type::varint);
    v->push_back(m.get_int32());
  }
  void Read(pbf_reader& m, std::string_view f, field::Bools& v) const {
    Start(v);
    if (m.wire_type() == pbf_wire_type::length_delimited) {
      // Packed elements are read as integers rather than as booleans, so that each passes the same
      // 0 or 1 check as an unpacked one.
      for (std::uint64_t e : m.get_packed_uint64()) v->push_back(Bool(m, f, e));
      return;
    }
    Expect(m, f, pbf_wire_type::varint);
    v->push_back(Bool(m, f, m.get_uint64()));
  }
  // Text has no packed form: a length-delimited field is one whole entry here, not a run of
  // entries as for numbers.
  void Read(pbf_reader& m, std::string_view f, field::Strings& v) const {
    Expect(m, f, pbf_wire_type::length_delimited);
    Start(v);
    v->push_back(m.get_string());
  }
  void Read(pbf_reader& m, std::string_view f, field::Infos& v) const {
    Expect(m, f, pbf_wire_type::length_delimited);
    if (!v) v.emplace();
    // The list must exist before this line, because its size before the append is the index of the
    // new entry in the path: the second entry is named [1].
    v->push_back(Reader(fmt::format("{}.{}[{}]", where_, f, v->size())).Info(m.get_message()));
  }

  ImpressionInfo Info(pbf_reader m) const {
    ImpressionInfo info;
    while (m.next()) {
      switch (m.tag()) {
        case 1:
          Read(m, "enable", info.enable);
          break;
        case 2:
          Read(m, "interval", info.interval);
          break;
        case 3:
          Read(m, "minCount", info.minCount);
          break;
        case 4:
          Read(m, "maxCount", info.maxCount);
          break;
        case 5:
          Read(m, "spawnCount", info.spawnCount);
          break;
        default:
          // An unknown value still has to be consumed, or the next call of `next()` would not
          // start at a field boundary.
          m.skip();
      }
    }
    return info;
  }

  void Level(pbf_reader m, LevelParams& level) const {
    while (m.next()) {
      switch (m.tag()) {
// Each table row becomes one `case`, and the type of the member selects the `Read` overload;
// `Kind` is not used here. The row of `author` gives `case 1000` with `Read(m, "author",
// level.author)`. Two rows with the same number would not compile.
#define PEBBLO_READ_FIELD(number, name, Kind) \
  case number:                                \
    Read(m, #name, level.name);               \
    break;
        PEBBLO_LEVEL_FIELDS(PEBBLO_READ_FIELD)
#undef PEBBLO_READ_FIELD
        default:
          m.skip();
      }
    }
  }

  void Episode(pbf_reader m, EpisodeFields& e) const {
    while (m.next()) {
      switch (m.tag()) {
        case 1:
          Read(m, "key", e.key);
          break;
        case 2:
          Read(m, "Index", e.Index);
          break;
        case 3:
          Read(m, "count", e.count);
          break;
        case 4:
          Read(m, "requireStarCount", e.requireStarCount);
          break;
        case 5:
          Read(m, "rewardCoin", e.rewardCoin);
          break;
        default:
          m.skip();
      }
    }
  }

  void Theme(pbf_reader m, Data::Theme& t) const {
    while (m.next()) {
      switch (m.tag()) {
        case 1:
          Read(m, "key", t.key);
          break;
        case 2:
          Read(m, "id", t.id);
          break;
        case 3:
          Read(m, "name", t.name);
          break;
        case 8: {
          Expect(m, "levels", pbf_wire_type::length_delimited);
          if (!t.levels) t.levels.emplace();
          auto level = std::make_unique<Data::Level>();
          // The level joins the list after it has been read, so `size()` is already its index. If
          // reading throws, the local pointer frees it.
          Reader(fmt::format("{}.levels[{}]", where_, t.levels->size())).Level(m.get_message(), *level);
          t.levels->push_back(std::move(level));
          break;
        }
        case 9: {
          Expect(m, "episodes", pbf_wire_type::length_delimited);
          if (!t.episodes) t.episodes.emplace();
          auto episode = std::make_unique<Data::Episode>();
          Reader(fmt::format("{}.episodes[{}]", where_, t.episodes->size()))
              .Episode(m.get_message(), *episode);
          t.episodes->push_back(std::move(episode));
          break;
        }
        default:
          m.skip();
      }
    }
  }

  void Root(pbf_reader m, Data::Root& r) const {
    while (m.next()) {
      switch (m.tag()) {
        case 1: {
          Expect(m, "gameData", pbf_wire_type::length_delimited);
          // A second gameData field is merged into the object made by the first: a key in it
          // replaces the earlier key, and without one the earlier key stays.
          if (!r.gameData) r.gameData = std::make_unique<GameData>();
          pbf_reader g = m.get_message();
          while (g.next()) {
            if (g.tag() == 1) {
              Reader(where_ + ".gameData").Read(g, "key", r.gameData->key);
            } else {
              g.skip();
            }
          }
          break;
        }
        case 2: {
          Expect(m, "themes", pbf_wire_type::length_delimited);
          if (!r.themes) r.themes.emplace();
          auto theme = std::make_unique<Data::Theme>();
          // Appended first, so that a failure further in still frees the theme with the set.
          r.themes->push_back(std::move(theme));
          // The theme is already in the list, so its index is `size() - 1`, unlike the levels and
          // episodes, which are appended after reading.
          Reader(fmt::format("{}.themes[{}]", where_, r.themes->size() - 1))
              .Theme(m.get_message(), *r.themes->back());
          break;
        }
        default:
          m.skip();
      }
    }
  }

 private:
  std::string where_;
};

// The reader looks at `bytes` in place, so they must stay valid during the call. An exception
// unwinds through `decode`, which destroys the half-built message, and the caller receives the
// text alternative of `Result` alone.
template <class Result, class F>
Result Decode(std::string_view bytes, F decode) {
  try {
    return decode(pbf_reader(bytes.data(), bytes.size()));
  } catch (const DecodeError& e) {
    // Raised by `Reader` for a field whose form or value does not fit; protozero's own exceptions,
    // caught below, report broken framing such as a length past the end.
    return e.what;
  } catch (const protozero::exception& e) {
    return fmt::format("the data is damaged ({})", e.what());
  }
}

}  // namespace

// The order of the calls is the order of the fields in the output, so new fields belong in
// ascending place, with a matching case in `Reader::Info`.
std::string DataBuilder::Encode(const ImpressionInfo& info, Zeros zeros) {
  std::string out;
  pbf_writer w(out);
  Writer put{w, zeros};
  put(1, info.enable);
  put(2, info.interval);
  put(3, info.minCount);
  put(4, info.maxCount);
  put(5, info.spawnCount);
  return out;
}

std::string DataBuilder::Encode(const Level& level, Zeros zeros) {
  std::string out;
  pbf_writer w(out);
  Writer put{w, zeros};
// Expands the same table that `Reader::Level` uses, so a new row is both written and read. The
// output is ascending because the rows are.
#define PEBBLO_WRITE_FIELD(number, name, Kind) put(number, level.name);
  PEBBLO_LEVEL_FIELDS(PEBBLO_WRITE_FIELD)
#undef PEBBLO_WRITE_FIELD
  return out;
}

std::string DataBuilder::Encode(const Episode& e, Zeros zeros) {
  std::string out;
  pbf_writer w(out);
  Writer put{w, zeros};
  put(1, e.key);
  put(2, e.Index);
  put(3, e.count);
  put(4, e.requireStarCount);
  put(5, e.rewardCoin);
  return out;
}

std::string DataBuilder::Encode(const Root& root, Zeros zeros) {
  std::string out;
  pbf_writer w(out);
  if (root.gameData) {
    // The message is written whenever `gameData` is set, even with nothing inside: the bytes are
    // then 0x0A 0x00, and decoding makes the object again.
    std::string g;
    pbf_writer gw(g);
    Writer{gw, zeros}(1, root.gameData->key);
    w.add_message(1, g);
  }
  // The lists must not hold null pointers, since each theme, level and episode is dereferenced.
  if (root.themes)
    for (const auto& t : *root.themes) {
      std::string m;
      pbf_writer tw(m);
      Writer tput{tw, zeros};
      tput(1, t->key);
      tput(2, t->id);
      tput(3, t->name);
      if (t->levels)
        for (const auto& l : *t->levels) tw.add_message(8, Encode(*l, zeros));
      if (t->episodes)
        for (const auto& e : *t->episodes) tw.add_message(9, Encode(*e, zeros));
      w.add_message(2, m);
    }
  return out;
}

DataBuilder::RootResult DataBuilder::DecodeRoot(std::string_view bytes) {
  return Decode<RootResult>(bytes, [](pbf_reader m) {
    auto root = std::make_unique<Data::Root>();
    Reader("Root").Root(m, *root);
    return RootResult{std::move(root)};
  });
}

DataBuilder::LevelResult DataBuilder::DecodeLevel(std::string_view bytes) {
  return Decode<LevelResult>(bytes, [](pbf_reader m) {
    auto level = std::make_unique<Data::Level>();
    Reader("Level").Level(m, *level);
    return LevelResult{std::move(level)};
  });
}

}  // namespace Data
