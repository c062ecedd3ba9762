#pragma once
#include "game/core/Operator.h"
#include "game/core/RegisteredSingleton.h"

// Operator singletons: a second copy loses only the component, its node stays.
namespace VornUtils {

template <class T>
class SingletonOperator : public RegisteredSingleton<T, Operator, false, false> {};

// As SingletonOperator, and the node is kept across scene loads.
template <class T>
class PersistantSingletonOperator : public RegisteredSingleton<T, Operator, true, false> {};

}  // namespace VornUtils
