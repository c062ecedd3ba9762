#pragma once
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "game/weld/Route.h"
#include "game/weld/Welder.h"

// Bare route and welder templates for scenes that run a real weld system without the
// game's looks: routes are 16-point circles of radius 3.
namespace test_weld {

inline engine::BezierPath CirclePath() { return engine::BezierPath(engine::CircleAnchors(16, 3.0f), true); }

// A route with a welder holder and, when asked, its circle path.
inline engine::Template RouteTemplate(std::string name, bool withPath = true) {
  return [name = std::move(name), withPath](engine::Node& parent) -> engine::Node& {
    engine::Node& root = parent.CreateChild(name);
    auto& route = root.AddComponent<Route>();
    if (withPath) route.path = &root.AddComponent<engine::PathCreator>(CirclePath());
    route.welderHolder = &root.CreateChild("Welders");
    return root;
  };
}

inline engine::Template WelderTemplate(int level) {
  return [level](engine::Node& parent) -> engine::Node& {
    engine::Node& root = parent.CreateChild("Welder L" + std::to_string(level));
    root.AddComponent<Welder>();
    return root;
  };
}

}  // namespace test_weld
