/*
 * Stores triggers and bools in short lists keyed by a hash of the parameter's name. Setters add a
 * missing entry through At; getters use Find and read a missing one as false or 0. A table shared
 * by all animators maps hashes back to names.
 */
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
  // Hashes with the top bit set become negative ids.
  const auto id = static_cast<int>(hash);
  // If two names share a hash, the first one registered stays.
  HashedNames().try_emplace(id, name);
  return id;
}

std::string Animator::NameOfHash(int id) {
  auto it = HashedNames().find(id);
  return it == HashedNames().end() ? std::string() : it->second;
}

Animator::Animator() {
  triggers_.reserve(kUsualParameters);
  bools_.reserve(kUsualParameters);
}

template <class V>
V* Animator::Find(Parameters<V>& list, int id) {
  for (auto& [key, value] : list) {
    if (key == id) return &value;
  }
  return nullptr;
}

template <class V>
const V* Animator::Find(const Parameters<V>& list, int id) {
  for (const auto& [key, value] : list) {
    if (key == id) return &value;
  }
  return nullptr;
}

template <class V>
V& Animator::At(Parameters<V>& list, int id) {
  if (V* found = Find(list, id)) return *found;
  // Adding may move the list's entries, so references from earlier calls must not be kept.
  return list.emplace_back(id, V{}).second;
}

void Animator::SetTrigger(int id) {
  Trigger& trigger = At(triggers_, id);
  trigger.set = true;
  // Counts every set, even of a trigger already set; ResetTrigger leaves the count alone.
  ++trigger.count;
}

void Animator::ResetTrigger(int id) {
  if (Trigger* trigger = Find(triggers_, id)) trigger->set = false;
}

bool Animator::GetTrigger(int id) const {
  const Trigger* trigger = Find(triggers_, id);
  return trigger && trigger->set;
}

int Animator::TriggerCount(int id) const {
  const Trigger* trigger = Find(triggers_, id);
  return trigger ? trigger->count : 0;
}

void Animator::SetBool(int id, bool value) { At(bools_, id) = value; }

bool Animator::GetBool(int id) const {
  const bool* value = Find(bools_, id);
  return value && *value;
}

}  // namespace engine
