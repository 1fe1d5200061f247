#pragma once
/// `GUISceneSpotlight`: the spotlight of scene changes. A dark plane covers the screen and a shaped
/// hole in it closes (`Show`: the view disappears into the shape) or opens (`Hide`, after which
/// the whole overlay is switched off). The scene transitions call it: `Show` as the old scene
/// leaves, `Hide` as the new one enters.
///
/// The overlay is the template `kTemplate`, made on first use and kept; it holds "plane" (the
/// curtain, a `SpotlightCurtain`), "spot" (the hole, a mesh) and "cam" (the camera that sees it).
/// It lives in the scene that was active when it was made, so a scene change may destroy it; the
/// next call then builds it afresh, the custom hole with it.
///
/// Modes: "Spotlight" (a circle), "StarSpotlight" (a star), "HexagonSpotlight" (a hexagon, turned
/// 30 degrees so that an edge is on top; the turn stays for later shapes), "Custom" (the hole of
/// the template `kSpotImageTemplate`); no mode, or any other, keeps the hole there is. A shape is
/// built anew at each call that names it.
///
/// The class is a singleton component by kind, but everything in it is static.
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/singleton.h"
#include "app/widgets/spotlight_shapes.h"

class GUISceneSpotlight : public SingletonComponent<GUISceneSpotlight> {
  RT_COMPONENT(GUISceneSpotlight)
 public:
  static constexpr const char* kSpotlightTag = "spotlightTransition";
  static constexpr const char* kTemplate = "ui/spotlight";
  static constexpr const char* kSpotImageTemplate = "ui/transition/spot_img";

  /// Makes the overlay, unless it is there: at (0, 0, -150), with the plane fitted to the camera.
  /// A missing template logs an error and leaves no overlay; the calls below then do nothing more.
  static void SInit();
  /// Switches the overlay on and shrinks the hole from beyond the screen's corners to its present
  /// scale (nothing, after a `Hide`) over `sec`, with the default ease.
  static void Show(float sec, std::optional<std::string_view> mode = std::nullopt);
  /// Grows the hole beyond the screen's corners over `sec` (in-quadratic), then `Completed`.
  static void Hide(float sec, std::optional<std::string_view> mode = std::nullopt);
  /// Switches the overlay off and sets the hole's scale to 0.
  static void Completed();

  /// Measures the camera's view and fits the plane to it; `Amount()` becomes twice its diagonal.
  static void UpdateScale();
  /// The world width and height that "cam" sees; asserts (and answers 0, 0) without a camera.
  static glm::vec2 GetScreenSize();
  static SpotMesh GetStarMesh() { return spotlight::Star(); }
  static SpotMesh GetCircleMesh() { return spotlight::Circle(); }
  static SpotMesh GetHexagonMesh() { return spotlight::Hexagon(); }
  /// The custom hole, made under the overlay at (0, 0, 5) on first use; null (after an assertion)
  /// when its template is missing, and the hole stays as it was.
  static rt::Object* GetSpotImage();

  static rt::Object* Overlay();
  static rt::Object* Plane() { return plane_.Get(); }
  /// The hole in use: "spot", or the custom hole once chosen.
  static rt::Object* Spot() { return spot_.Get(); }
  static rt::Object* Cam() { return cam_.Get(); }
  static float Amount() { return amount_; }

 private:
  static void ChooseHole(std::optional<std::string_view> mode);
  static void UseMesh(const SpotMesh& mesh);

  static inline rt::Ref<rt::Object> spotlight_, plane_, spot_, cam_, spotImg_;
  static inline float amount_ = 0;
};
