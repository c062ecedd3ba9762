#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

// A perspective camera on its node's world pose: it looks along the node's +z, with +y up
// and +x to the right on screen (the node's scale is ignored). The aspect is the screen's.
//
// Screen points are pixels with the origin at the top left and y downwards; a screen point
// with depth carries in z the distance along the view direction (camera-space z).
class Camera : public Component {
 public:
  // The first enabled camera tagged "MainCamera", else the first enabled camera, in the
  // order they were enabled; null when there is none.
  static Camera* main();

  float fieldOfView() const { return fieldOfView_; }
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  // Vertical field of view, in degrees.
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Screen width over height.
  float aspect() const;

  // World to camera space (+x right, +y up, +z forward, in world units).
  Matrix4 worldToCameraMatrix() const;
  // Camera space to clip space, depth from -1 at the near plane to +1 at the far plane.
  Matrix4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // From the near plane through the screen point, with a unit direction.
  Ray ScreenPointToRay(const Vector2& screen) const;
  // The z of the point is ignored.
  Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen)); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Camera-space direction with depth 1 through a screen point.
  Vector3 ViewDirection(const Vector2& screen) const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
};

}  // namespace engine
