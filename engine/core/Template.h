#pragma once
#include <functional>

namespace engine {

class Node;

// A template object: builds a fresh node hierarchy with its components and wiring under
// the given parent, and returns the top node it built. Instantiate runs the hooks.
using Template = std::function<Node&(Node& parent)>;

// Builds a template under the parent, then runs the creation and enable hooks of what it
// built, in build order. Returns the top node built.
Node& Instantiate(const Template& tmpl, Node& parent);
// The same with the top node built inactive: the creation hooks run, no enable hook does
// and nothing is listed for the frame until the node is activated (a pool's stock, parked
// as soon as it is made, costs no enabling and disabling of every part).
Node& InstantiateInactive(const Template& tmpl, Node& parent);

}  // namespace engine
