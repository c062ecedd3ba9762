/*
 * Converts between world space, camera space and screen pixels for a perspective camera, and finds
 * the main camera. Enabling and disabling keep the registry's list current, and main() searches
 * that list. WorldToScreenPoint and ViewDirection undo each other with the same half-angle tangent
 * and aspect, so a change to one has to be matched in the other. Both screen-to-world calls go
 * through ViewDirection.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Trig.h"
#include "engine/render/CameraRegistry.h"

namespace engine {

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
// Depth used in place of zero for points in the camera's own plane.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::main() {
  const auto& cameras = CameraRegistry::Current().cameras();
  for (Camera* camera : cameras) {
    if (camera->node().tag() == kMainCameraTag) return camera;
  }
  if (!cameras.empty()) return cameras.front();
  // While a scene is being built no camera is enabled yet: look in the scene itself, so
  // that a creation hook finds the camera the scene holds.
  return SceneManager::FindObjectOfType<Camera>();
}

void Camera::OnEnable() { CameraRegistry::Current().Add(this); }
void Camera::OnDisable() { CameraRegistry::Current().Remove(this); }

float Camera::aspect() const {
  const int h = Screen::height();
  // A zero height gives a square aspect instead of a division by zero.
  return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Matrix4 pose = glm::translate(Matrix4(1.0f), node().position()) * glm::mat4_cast(node().rotation());
  return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView_ * math::kDeg2Rad, aspect(), near_, far_);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 local = glm::inverse(node().rotation()) * (world - node().position());
  // Keeps the sign, so a point just behind the camera plane still divides by a negative depth. The
  // returned z is the unadjusted local.z.
  const float depth = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
  const float tanHalf = math::Tan(0.5f * fieldOfView_ * math::kDeg2Rad);
  const float ndcX = local.x / (depth * tanHalf * aspect());
  const float ndcY = local.y / (depth * tanHalf);
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // Screen y runs downwards, hence the flip: ndcY 1 lands on row 0 and ndcY -1 on row h.
  return {(ndcX + 1.0f) * 0.5f * w, (1.0f - ndcY) * 0.5f * h, local.z};
}

Vector3 Camera::ViewDirection(const Vector2& screen) const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // On a screen 800 wide, x = 600 gives 2 * 600 / 800 - 1 = 0.5. A zero size falls back to the
  // centre.
  const float ndcX = w > 0.0f ? 2.0f * screen.x / w - 1.0f : 0.0f;
  const float ndcY = h > 0.0f ? 1.0f - 2.0f * screen.y / h : 0.0f;
  const float tanHalf = math::Tan(0.5f * fieldOfView_ * math::kDeg2Rad);
  return {ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  // The direction has z = 1, so scaling by screen.z sets the depth along the view axis, not the
  // straight-line distance.
  const Vector3 local = ViewDirection(Vector2(screen)) * screen.z;
  return node().position() + node().rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector3 local = ViewDirection(screen);
  const Quaternion rotation = node().rotation();
  // The origin uses the direction before it is normalised: at z = 1, multiplying by near_ puts it
  // exactly on the near plane.
  return {node().position() + rotation * (local * near_), glm::normalize(rotation * local)};
}

}  // namespace engine
