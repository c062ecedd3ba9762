/*
 * Runs a chain of one-shot delays: when one ends, its callback passes a random gain or loss to the
 * money manager and starts the next.
 */
#include "game/economy/samples/money/PlayerSample.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "game/economy/MoneyManager.h"

namespace MoneySystem {

void PlayerSample::OnStart() { WaitAndAct(); }

void PlayerSample::WaitAndAct() {
  engine::StartRoutine(*this, engine::Routine::Seconds(engine::Random::Range(0.5f, 2.0f), [this] {
    const float amount = engine::Random::Range(-250.0f, 250.0f);
    if (MoneyManager* money = MoneyManager::Instance()) {
      money->OnMoneyAction(node().position(), amount, true, isScreenSpace);
      ++actions_;
    } else {
      engine::Log::Warning("PlayerSample: no MoneyManager in the scene; nothing to pay or spend");
    }
    // Stands outside the test, so a missing manager costs a warning per round but does not break
    // the chain.
    WaitAndAct();
  }));
}

}  // namespace MoneySystem
