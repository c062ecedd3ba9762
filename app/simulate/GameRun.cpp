#include "app/simulate/GameRun.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/CatchUp.h"
#include "app/Options.h"
#include "app/SceneChoice.h"
#include "app/Storage.h"
#include "app/simulate/Aggregate.h"
#include "app/simulate/GameEvents.h"
#include "app/simulate/Join.h"
#include "app/simulate/Ledger.h"
#include "app/simulate/Policy.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/AwayPanel.h"
#include "game/weld/WeldSystemController.h"
#include "game/weld/Welder.h"

namespace app {
namespace {

constexpr double kMinute = 60.0;

engine::EngineOptions EngineFor(const GameSetup& setup) {
  engine::EngineOptions options;
  options.fixedDeltaTime = setup.dt;
  options.seed = setup.seed;
  options.screenWidth = setup.screenWidth;
  options.screenHeight = setup.screenHeight;
  // Many games share one standard error: their log lines are handed over at the end.
  options.echoLog = false;
  options.store = NewMemoryStore();
  return options;
}

// A minute's row from the built-in player's report of that moment.
MinuteRow RowOf(int minute, const nlohmann::ordered_json& report, double previousEarned, double fillRate,
                const Ledger::Minute& money) {
  MinuteRow row{};
  row[column::kMinute] = minute;
  row[column::kBalance] = report["balance"].get<double>();
  row[column::kEarned] = report["earned"].get<double>();
  // The report's figures are floats: the difference is taken at a float's precision too.
  row[column::kIncome] = static_cast<float>(row[column::kEarned] - previousEarned);
  const auto& welders = report["welders"];
  for (std::size_t i = 0; i < welders.size() && i < column::kWelderLevels; ++i) {
    row[column::kWelders + i] = welders[i].get<double>();
  }
  row[column::kRoutes] = report["routes"].get<double>();
  for (UpgradeTypes type : kAllUpgradeTypes) row[column::Upgrade(type)] = report["upgrades"][UpgradeTypesName(type)].get<double>();
  row[column::kCracksWelded] = report["cracksWelded"].get<double>();
  row[column::kFillRate] = fillRate;
  row[column::kSales] = money.sales;
  row[column::kCracks] = money.cracks;
  for (UpgradeTypes type : column::kSpendingTypes) row[column::Spent(type)] = money.spent[static_cast<std::size_t>(type)];
  return row;
}

// The game on its engine, stepped as the driver's --autoplay steps it.
class GameRun {
 public:
  explicit GameRun(const GameSetup& setup) : setup_(setup), engine_(EngineFor(setup)) {
    engine_.Service<engine::Input>().AddSource(&input_);
    LoadChosenScene(engine_, Options{}, setup.tuning);
  }

  GameTable Play(GameNotes& notes) {
    Autoplayer player;
    start_ = engine_.frameTime().time;
    startFrame_ = engine_.frameTime().frameCount;
    Ledger ledger(start_);
    Policy policy(setup_.player);
    sessionStart_ = start_;
    while (!Done()) {
      if (BreakIsDue()) {
        TakeBreak(player, ledger);
        continue;
      }
      const Move move = policy.Next();
      for (std::size_t i = 0; i < move.pressCount; ++i) Press(move.presses[i]);
      if (move.tap) {
        Finger(engine::TouchPhase::Began, *move.tap);
        Record(player, ledger);
        if (Done()) {
          Finger(engine::TouchPhase::Ended, *move.tap);
          break;
        }
        Finger(engine::TouchPhase::Ended, *move.tap);
      } else {
        Step({});
      }
      Record(player, ledger);
    }
    notes.timeStopped = stopped_;
    const double end = engine_.frameTime().time - start_;
    notes.events = ledger.events();
    notes.events.insert(notes.events.end(), milestones_.begin(), milestones_.end());
    AddPaybacks(notes.events, ledger.credits(), end);
    AddStalls(notes.events, ledger.credits(), end);
    SortByTime(notes.events);
    for (const engine::LogLine& line : engine_.log().Lines()) {
      if (line.level != engine::LogLevel::Info) notes.logLines.push_back(Join({"[", engine::LogLevelName(line.level), "] ", line.text}));
    }
    return std::move(table_);
  }

 private:
  // Game time has run out, or stopped passing (a time scale of 0).
  bool Done() {
    const engine::FrameTime& time = engine_.frameTime();
    stopped_ = time.frameCount > startFrame_ && time.deltaTime <= 0.0f;
    return stopped_ || time.time - start_ >= setup_.seconds - Slack();
  }

  // A player with sessions leaves once a session has lasted its playSeconds.
  bool BreakIsDue() {
    const auto& sessions = setup_.player.sessions;
    return sessions && engine_.frameTime().time - sessionStart_ >= sessions->playSeconds - Slack();
  }

  // The player is away: the break is played as on the return (capped by the tuning, up to
  // the end of the game), a row for each minute of it, and then the player closes the panel.
  void TakeBreak(const Autoplayer& player, Ledger& ledger) {
    const double left = setup_.seconds - (engine_.frameTime().time - start_);
    const double seconds = AwayToPlay(std::min(setup_.player.sessions->awaySeconds, left), *setup_.tuning);
    if (seconds > 0.0) {
      CatchUp catchUp(engine_, seconds, std::nullopt);
      bool done = false;
      while (!done) {
        done = catchUp.Play(1);
        Observe();
        Record(player, ledger);
      }
      if (auto* panel = engine::SceneManager::FindObjectOfType<AwayPanel>()) panel->Close();
    }
    sessionStart_ = engine_.frameTime().time;
  }

  // A step's share of rounding is forgiven, so that a minute at 1/60 s is exactly 3600 frames.
  double Slack() const { return setup_.dt * 1e-6; }

  // A missing manager, upgrade or button makes the press do nothing, and the game goes on.
  void Press(UpgradeTypes type) {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    Upgrade* upgrade = upgrades ? upgrades->GetUpgrade(type) : nullptr;
    if (auto* button = upgrade ? upgrade->node().GetComponent<engine::ui::Button>() : nullptr) button->Press();
  }

  void Finger(engine::TouchPhase phase, engine::Vector2 at) { Step({engine::Touch{0, at, {0.0f, 0.0f}, phase}}); }

  void Step(std::vector<engine::Touch> touches) {
    input_.QueueTouches(std::move(touches));
    engine_.Step();
    Observe();
  }

  // After every frame, played or away: the tank's fill rate and the milestones.
  void Observe() {
    if (!boiler_.get()) boiler_ = engine::SceneManager::FindObjectOfType<BoilerSystemController>();
    if (const BoilerSystemController* boiler = boiler_.get()) {
      fillSum_ += boiler->GetCurrentWaterSpeedDecreaserMultiplier();
      ++fillFrames_;
    }
    WatchMilestones();
  }

  // Each milestone at the end of the first frame it holds.
  void WatchMilestones() {
    for (std::size_t k = 0; k < kAllMilestones.size(); ++k) {
      if (reached_[k] || !Holds(kAllMilestones[k])) continue;
      reached_[k] = true;
      milestones_.push_back({engine_.frameTime().time - start_, "milestone", MilestoneName(kAllMilestones[k]), 0.0, std::nullopt});
    }
  }

  bool Holds(MilestoneKind kind) {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!weld_.get()) weld_ = engine::SceneManager::FindObjectOfType<WeldSystemController>();
    const WeldSystemController* weld = weld_.get();
    switch (kind) {
      case MilestoneKind::FirstMerge: return upgrades && upgrades->GetUpgradeLevel(UpgradeTypes::Merge) >= 1;
      case MilestoneKind::FirstLevel3Welder:
        return weld && std::any_of(weld->GetActiveWelders().begin(), weld->GetActiveWelders().end(),
                                   [](const engine::Ref<Welder>& w) { return w && w->GetMergeLevel() >= 3; });
      case MilestoneKind::ElevenRoutes: return weld && weld->GetActiveRoutes().size() >= 11;
      case MilestoneKind::IncomeAtMax: {
        const int most = setup_.tuning->Upgrade(UpgradeTypes::Income).MaxUpgradeCount();
        return upgrades && most > 0 && upgrades->GetUpgradeLevel(UpgradeTypes::Income) >= most;
      }
    }
    return false;
  }

  // A row for every game minute that has ended.
  void Record(const Autoplayer& player, Ledger& ledger) {
    while (engine_.frameTime().time - start_ >= kMinute * (minute_ + 1) - Slack()) {
      ++minute_;
      const double fillRate = fillFrames_ > 0 ? fillSum_ / fillFrames_ : 0.0;
      const double earned = table_.empty() ? 0.0 : table_.back()[column::kEarned];
      table_.push_back(RowOf(minute_, player.Report(), earned, fillRate, ledger.TakeMinute()));
      fillSum_ = 0.0;
      fillFrames_ = 0;
    }
  }

  GameSetup setup_;
  engine::Engine engine_;
  engine::ScriptedInputSource input_;
  engine::Ref<BoilerSystemController> boiler_;
  engine::Ref<WeldSystemController> weld_;
  std::array<bool, kAllMilestones.size()> reached_{};
  EventLog milestones_;
  double start_ = 0.0;
  double sessionStart_ = 0.0;
  long long startFrame_ = 0;
  bool stopped_ = false;
  int minute_ = 0;
  double fillSum_ = 0.0;
  long long fillFrames_ = 0;
  GameTable table_;
};

}  // namespace

// The engine lives only as long as this call, so the notes hold copies of the log's text. Games
// must not overlap in one process, since Press reaches the upgrades through a single shared
// instance.
GameTable PlayGame(const GameSetup& setup, GameNotes& notes) {
  GameRun run(setup);
  return run.Play(notes);
}

}  // namespace app
