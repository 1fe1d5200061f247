#pragma once
/// A fresh engine with the board's sprites, sounds on a silent device and pool templates, a kind holder to
/// make kinds on, and loose cells: enough to lend, set up, hit and give back the views of pieces and panels.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "app/pool/kx_pool.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/engine/kind_defaults.h"
#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "support/engine_fixture.h"

namespace test {

class ViewTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    rt::Audio::Open({.mode = rt::audio::Mode::Silent}, rt::Resources::Root());
    kinds_ = rt::Object::Create("Kinds");
    Block::ResetCount();
    Block::isMoveBombPlayDangerSound = false;
  }
  void TearDown() override {
    cells_.clear();
    KXPool::Clear();
    EngineTest::TearDown();
  }

  /// A kind with its default values, kept for the test.
  template <class T>
  T* Kind() {
    T* kind = kinds_->Add<T>();
    if constexpr (std::is_base_of_v<PieceDefinition, T>)
      DefaultValueSetter::SetPieceValue(kind);
    else
      DefaultValueSetter::SetPanelValue(kind);
    return kind;
  }

  /// A cell of no engine at (x, y).
  Board& Cell(int x = 0, int y = 0) {
    cells_.push_back(std::make_unique<Board>(nullptr, Point{x, y}, glm::vec3(x, y, 0)));
    return *cells_.back();
  }

  /// Lent objects of a template, by name.
  static size_t Lent(std::string_view name) { return KXPool::GetUsingItems(name).size(); }

  rt::Object* kinds_ = nullptr;
  std::vector<std::unique_ptr<Board>> cells_;
};

}  // namespace test
