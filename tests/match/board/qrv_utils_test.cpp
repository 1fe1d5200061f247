/*
 * Checks how QRVUtils fits a view to a board cell: the scale is the GameManager's cell size
 * divided by the larger side of the object's renderer bounds. Box supplies bounds of a chosen size
 * and draws nothing, so the expected scales can be worked out by hand. The fixture publishes its
 * GameManager through the static QRVUtils::GM before a test calls the fitting functions.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/core/object.h"
#include "runtime/draw/renderer.h"
#include "runtime/input/collider.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

// A renderer of a fixed local size.
class Box : public rt::Renderer {
 public:
  glm::vec3 size{1.0f};
  rt::Bounds LocalBounds() const override { return {glm::vec3(0.0f), size}; }
  void Submit(rt::DrawList&) const override {}
};

class CellFitting : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    gm = rt::Object::Create("engine")->Add<GameManager>();
    QRVUtils::GM = gm;
  }
  rt::Object& Sized(glm::vec2 size) {
    rt::Object* obj = rt::Object::Create("view");
    obj->Add<Box>()->size = {size.x, size.y, 0.2f};
    // A starting scale other than one shows that fitting replaces the scale: a 2 by 1 view must
    // end at Size() / 2, not at three times that.
    obj->SetLocalScale(glm::vec3(3.0f));
    return *obj;
  }
  GameManager* gm = nullptr;
};

TEST_F(CellFitting, TheLargerSideBecomesOneCell) {
  rt::Object& obj = Sized({2.0f, 1.0f});
  obj.Add<rt::BoxCollider>();
  QRVUtils::autoScale(obj);
  const float s = gm->Size() / 2.0f;
  EXPECT_FLOAT_EQ(obj.LocalScale().x, s);
  EXPECT_FLOAT_EQ(obj.LocalScale().z, s);
  // The collider covers the unscaled extent.
  EXPECT_FLOAT_EQ(obj.Get<rt::BoxCollider>()->Size().x, 2.0f);
  // The height is 1, yet the collider gets 2: both of its sides take the larger extent.
  EXPECT_FLOAT_EQ(obj.Get<rt::BoxCollider>()->Size().y, 2.0f);

  // The three forms are one, and the ratio only measures.
  rt::Object& other = Sized({2.0f, 1.0f});
  QRVUtils::autoScalePadded(other);
  EXPECT_EQ(other.LocalScale(), obj.LocalScale());
  EXPECT_FLOAT_EQ(QRVUtils::GetScaleRatio(other, 0.5f), s);
  // Measuring leaves the object at scale one and not at the fitted scale it had before, so a
  // caller that wants the ratio applied has to set it.
  EXPECT_EQ(other.LocalScale(), glm::vec3(1.0f));
}

TEST_F(CellFitting, AHugeObjectIsReportedAndStillFitted) {
  rt::Object& obj = Sized({20.0f, 1.0f});
  {
    test::ExpectErrors errors;
    QRVUtils::autoScale(obj);
    EXPECT_TRUE(errors.Saw("autoScaleRatio_val_<=_0.1f"));
    EXPECT_FLOAT_EQ(obj.LocalScale().x, gm->Size() / 20.0f);
  }
  // Measuring alone reports it too.
  test::ExpectErrors errors;
  // The recorder in the block above is gone, so this one has to see a report made by the measuring
  // call itself.
  EXPECT_FLOAT_EQ(QRVUtils::GetScaleRatio(obj, 1.0f), gm->Size() / 20.0f);
  EXPECT_TRUE(errors.Saw("autoScaleRatio_val_<=_0.1f"));
}

TEST_F(CellFitting, AnObjectWithoutARendererIsReported) {
  rt::Object* obj = rt::Object::Create("bare");
  test::ExpectErrors errors;
  QRVUtils::autoScale(*obj);
  EXPECT_TRUE(errors.Saw("bare needs a mesh to scale"));
  // With no renderer there is no real extent to divide by, so the scale becomes huge instead of
  // staying at one.
  EXPECT_GT(obj->LocalScale().x, 1e6f);
}

}  // namespace
