#pragma once
// A scene (the boiler scene unless told) run in-process on a headless engine, for tests that
// reach inside the game (its pools, its panels, its store) instead of going through the
// executable.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/input/Input.h"
#include "scene/BoilerScene.h"

class InProcessScene {
 public:
  using Registrar = void (*)(engine::SceneManager& scenes, std::shared_ptr<const TuningSet> tuning);

  explicit InProcessScene(Registrar registrar = &scene::RegisterBoilerScene,
                          std::string name = scene::kBoilerSceneName)
      : registrar_(registrar), name_(std::move(name)) {
    std::string error;
    tuning_ = scene::LoadSceneTuning(error);
    EXPECT_TRUE(tuning_) << error;
  }
  ~InProcessScene() { Stop(); }
  InProcessScene(const InProcessScene&) = delete;
  InProcessScene& operator=(const InProcessScene&) = delete;

  // A new run of the scene; the store, seed and screen are the options' (a quiet log always).
  void Start(engine::EngineOptions options) {
    Stop();
    options.echoLog = false;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine_->Service<engine::Input>().AddSource(&input_);
    registrar_(engine_->scenes(), tuning_);
    engine_->LoadSceneNow(name_);
  }
  void Stop() { engine_.reset(); }

  // One frame with these touches.
  void Frame(std::vector<engine::Touch> touches = {}) {
    input_.QueueTouches(std::move(touches));
    engine_->Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  const std::shared_ptr<const TuningSet>& tuning() const { return tuning_; }

 private:
  Registrar registrar_;
  std::string name_;
  std::shared_ptr<const TuningSet> tuning_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInputSource input_;
};
