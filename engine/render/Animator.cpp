#include "engine/render/Animator.h"

#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<int, std::string>& HashedNames() {
  static std::unordered_map<int, std::string> names;
  return names;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  const auto id = static_cast<int>(hash);
  HashedNames().try_emplace(id, name);
  return id;
}

std::string Animator::NameOfHash(int id) {
  auto it = HashedNames().find(id);
  return it == HashedNames().end() ? std::string() : it->second;
}

void Animator::SetTrigger(int id) {
  Trigger& trigger = triggers_[id];
  trigger.set = true;
  ++trigger.count;
}

void Animator::ResetTrigger(int id) {
  auto it = triggers_.find(id);
  if (it != triggers_.end()) it->second.set = false;
}

bool Animator::GetTrigger(int id) const {
  auto it = triggers_.find(id);
  return it != triggers_.end() && it->second.set;
}

int Animator::TriggerCount(int id) const {
  auto it = triggers_.find(id);
  return it == triggers_.end() ? 0 : it->second.count;
}

bool Animator::GetBool(int id) const {
  auto it = bools_.find(id);
  return it != bools_.end() && it->second;
}

}  // namespace engine
