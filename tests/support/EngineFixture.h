#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneManager.h"

// A headless engine with a fixed seed and an in-memory store, quiet log. Tearing it down
// destroys every scene.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineOptions options;
    options.echoLog = false;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
  }
  void TearDown() override { engine_.reset(); }

  engine::Engine& engine() { return *engine_; }
  // Registers and loads a scene built by `build`.
  void Load(const std::string& name, engine::SceneBuilder build) {
    engine_->scenes().Register(name, std::move(build));
    engine_->LoadSceneNow(name);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }

  std::unique_ptr<engine::Engine> engine_;
};

// A component that writes its hooks into a shared journal as "name:Hook".
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

 protected:
  void OnCreate() override { Note("Create"); }
  void OnEnable() override { Note("Enable"); }
  void OnDisable() override { Note("Disable"); }
  void OnStart() override { Note("Start"); }
  void OnUpdate() override { Note("Update"); }
  void OnLateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("Destroy"); }

 private:
  void Note(const char* hook) { journal_->push_back(name_ + ":" + hook); }
  std::vector<std::string>* journal_;
  std::string name_;
};

template <int Order>
class OrderedRecorder : public Recorder {
 public:
  static constexpr int kExecutionOrder = Order;
  using Recorder::Recorder;
};
