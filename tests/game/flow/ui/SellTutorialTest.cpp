// The sell hint: up the first time the tank is full, down at the sale, and never again in
// this or a later run once shown (the store keeps the count from the moment it shows).
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "game/core/EventManager.h"
#include "game/flow/SellTutorial.h"

namespace {

class SellTutorialTest : public ::testing::Test {
 protected:
  void TearDown() override { engine_.reset(); }

  // A fresh run of the program on the shared store.
  void Start() {
    engine_.reset();
    engine::EngineOptions o;
    o.echoLog = false;
    o.store = store_;
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    engine_->scenes().Register("sell", [this](engine::Scene& s) {
      hint_ = &s.CreateRoot("Hint");
      s.CreateRoot("Tutorial").AddComponent<SellTutorial>().hintObject = hint_;
    });
    engine_->LoadSceneNow("sell");
    engine_->Step();
  }
  static void Fill(float fraction) { EventManager::OnSendCurrentWaterFillAmount.Raise(Payload::Of(fraction)); }
  static void Sell() { EventManager::OnWaterStartsEmptying.Raise(Payload()); }
  bool Shown() const { return hint_->activeSelf(); }
  std::optional<int> StoredCount() const {
    if (!store_->HasKey(SellTutorial::kCountKey)) return std::nullopt;
    return store_->GetInt(SellTutorial::kCountKey);
  }

  std::shared_ptr<engine::MemoryStore> store_ = std::make_shared<engine::MemoryStore>();
  std::unique_ptr<engine::Engine> engine_;
  engine::Node* hint_ = nullptr;
};

TEST_F(SellTutorialTest, ShowsTheFirstTimeTheTankIsFullUntilTheSaleAndNeverAgain) {
  Start();
  EXPECT_FALSE(Shown()) << "hidden when the game starts";
  Fill(0.99f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(StoredCount(), std::nullopt);
  Fill(1.0f);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(StoredCount(), 1) << "kept the moment it shows";
  Fill(0.9f);  // the leaks lower a full tank: the hint stays until the water is sold
  EXPECT_TRUE(Shown());
  Sell();
  EXPECT_FALSE(Shown());
  Fill(1.0f);
  EXPECT_FALSE(Shown()) << "shown once only";

  Start();
  Fill(1.0f);
  EXPECT_FALSE(Shown()) << "a later run remembers it was shown";
  EXPECT_EQ(StoredCount(), 1);
}

TEST_F(SellTutorialTest, AStoredCountAboveOneReadsAsShown) {
  store_->SetInt(SellTutorial::kCountKey, 7);
  Start();
  Fill(1.0f);
  EXPECT_FALSE(Shown());
}

}  // namespace
