#pragma once
/// `SafeArea`: the heights of the screen's unsafe bands at the top and bottom (notches, rounded
/// corners, system bars), read from the device's safe rectangle (see `DeviceScreen`), in pixels
/// and in world units of the main camera. Without a main camera the world heights are 0.
///
/// `SafeAreaControl`: pushes its object out of the band of its own edge, one frame after its first
/// frame: up by the bottom band for bottom UI, else down by the top band. It acts once.
#include "runtime/core/component.h"

class SafeArea {
 public:
  static float TopHeightInPixel();
  static float BottomHeightInPixel();
  static float TopHeight();
  static float BottomHeight();
};

class SafeAreaControl : public rt::Component {
  RT_COMPONENT(SafeAreaControl)
 public:
  /// The object belongs to the bottom of the screen.
  bool isBottomUI = false;

 protected:
  void Start() override;
};
