#include "game/kit/helpers/RotatingObjectModule.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

void RotatingObjectModule::OnUpdate() {
  engine::Node& self = node();
  const engine::Quaternion turn = engine::math::FromEuler(rotationSpeed * engine::Time::deltaTime());
  // Normalised so that many frames of small turns do not drift off unit length.
  self.SetLocalRotation(glm::normalize(self.localRotation() * turn));
}
