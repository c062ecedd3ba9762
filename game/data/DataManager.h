#pragma once
#include <memory>

#include "game/core/Singletons.h"
#include "game/data/BoilerSystemDataSO.h"
#include "game/data/InputDataSO.h"
#include "game/data/MoneySystemDataSO.h"
#include "game/data/WeldSystemDataSO.h"

// Hands the shared tuning records to the components that hold no reference of their own.
// It survives scene loads, so the records it holds are those of the first load.
class DataManager : public Main::Scripts::Utilities::Singletons::PersistenceSingleton<DataManager> {
 public:
  std::shared_ptr<const MoneySystemDataSO> moneySystemData;
  std::shared_ptr<const WeldSystemDataSO> weldSystemData;
  std::shared_ptr<const BoilerSystemDataSO> boilerSystemData;
  std::shared_ptr<const InputDataSO> inputData;
};
