#pragma once
#include "engine/core/Component.h"
#include "game/core/RegisteredSingleton.h"

// Services that exist once are reached through a static Instance of their class.
namespace Main::Scripts::Utilities::Singletons {

class SingletonBase : public engine::Component {
 protected:
  void OnCreate() override = 0;
};

// Registers itself at creation; a second copy loses its whole node. Dies with its scene.
template <class T>
class Singleton : public RegisteredSingleton<T, SingletonBase, false, true> {};

// Registers itself at creation and keeps its node across scene loads; a second copy loses
// its whole node, so the first instance stays for the whole run.
template <class T>
class PersistenceSingleton : public RegisteredSingleton<T, SingletonBase, true, true> {};

}  // namespace Main::Scripts::Utilities::Singletons
