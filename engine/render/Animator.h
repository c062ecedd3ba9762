#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// An animator's parameters, kept for the animation the window build plays and for tests:
// triggers and bools, named or by id (StringToHash of the name). With no state machine
// to consume them, a trigger stays set until ResetTrigger; each SetTrigger is also counted.
class Animator : public Component {
 public:
  // The id of a parameter name (32-bit FNV-1a); the same name always gives the same id.
  static int StringToHash(std::string_view name);
  // The name an id was made from, or "" when no name has been hashed to it.
  static std::string NameOfHash(int id);

  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  // Whether the trigger is set now.
  bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
  bool GetTrigger(int id) const;
  // How many times the trigger has been set.
  int TriggerCount(std::string_view name) const { return TriggerCount(StringToHash(name)); }
  int TriggerCount(int id) const;

  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  // False for a bool never set.
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;

  Animator();

 private:
  struct Trigger {
    bool set = false;
    int count = 0;
  };
  // An animator has a handful of parameters: kept in small lists by id, with room for the
  // usual few from the start, so that setting one in play allocates nothing.
  static constexpr std::size_t kUsualParameters = 4;
  template <class V>
  using Parameters = std::vector<std::pair<int, V>>;
  template <class V>
  static V* Find(Parameters<V>& list, int id);
  template <class V>
  static const V* Find(const Parameters<V>& list, int id);
  template <class V>
  static V& At(Parameters<V>& list, int id);

  Parameters<Trigger> triggers_;
  Parameters<bool> bools_;
};

}  // namespace engine
