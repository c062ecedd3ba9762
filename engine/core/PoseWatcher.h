#pragma once

namespace engine {

class Node;

// Something that keeps data worked out from a node's world pose (a collider's world shape)
// and must hear when that pose may have changed, instead of asking the node every time.
//
// A node tells its watchers when its cached world matrix goes stale: its own pose changed, or
// a parent's did, or it moved under another parent. It tells them once; it tells them again
// only after its world matrix has been worked out anew. So a watcher that reads
// Node::localToWorldMatrix() whenever it rebuilds hears of every move after that rebuild.
class PoseWatcher {
 public:
  virtual void WorldPoseStale() = 0;

 protected:
  PoseWatcher() = default;
  PoseWatcher(const PoseWatcher&) = delete;
  PoseWatcher& operator=(const PoseWatcher&) = delete;
  ~PoseWatcher() = default;

 private:
  friend class Node;
  PoseWatcher* nextWatcher_ = nullptr;
};

}  // namespace engine
