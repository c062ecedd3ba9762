/*
 * Keeps non-owning lists of enabled cameras, where adding one again moves it to the end instead of
 * duplicating it.
 */
#include "engine/render/CameraRegistry.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

CameraRegistry& CameraRegistry::Current() { return Engine::Current().Service<CameraRegistry>(); }

namespace {
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  // Keeps the order of the rest; an absent item changes nothing.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void CameraRegistry::Add(Camera* camera) {
  Erase(cameras_, camera);
  cameras_.push_back(camera);
}

void CameraRegistry::Remove(Camera* camera) { Erase(cameras_, camera); }

std::uint64_t CameraRegistry::Add(VirtualCamera* camera) {
  Erase(virtualCameras_, camera);
  virtualCameras_.push_back(camera);
  // Stamps only grow and Remove returns none, so re-enabling always yields a larger one.
  return nextStamp_++;
}

void CameraRegistry::Remove(VirtualCamera* camera) { Erase(virtualCameras_, camera); }

}  // namespace engine
