#pragma once
#include <nlohmann/json.hpp>

// The members of the state object that show the screen and the economy.
namespace app {

// {"balance", "label"} of the money manager; null without one.
nlohmann::ordered_json MoneyState();
// Per upgrade type: {"level", "cost", "available", "moneyText", "levelText", "active"}.
nlohmann::ordered_json UpgradesState();
// The panels' active flags, the level text, the tutorials, the merge button and the
// upgrade panel's height.
nlohmann::ordered_json UiState();
// The texts of the floating indicators on screen.
nlohmann::ordered_json IndicatorsState();

}  // namespace app
