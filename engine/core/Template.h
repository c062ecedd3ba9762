#pragma once
#include <functional>

namespace engine {

class Node;

// A template object: builds a fresh node hierarchy with its components and wiring under
// the given parent, and returns the top node it built. Instantiate runs the hooks.
using Template = std::function<Node&(Node& parent)>;

}  // namespace engine
