#pragma once
#include <array>
#include <string_view>

// The kinds of upgrade the upgrade panel sells. The names are also the store keys of the
// upgrade levels, so they must never change.
enum class UpgradeTypes { AddWelder = 0, Merge = 1, AddRoute = 2, Sell = 3, Income = 4 };

inline constexpr std::array<UpgradeTypes, 5> kAllUpgradeTypes{
    UpgradeTypes::AddWelder, UpgradeTypes::Merge,  UpgradeTypes::AddRoute,
    UpgradeTypes::Sell,      UpgradeTypes::Income,
};

// The type's name as the enum spells it ("AddWelder").
const char* UpgradeTypesName(UpgradeTypes type);
// Finds the type with exactly this name; leaves `out` alone and returns false otherwise.
bool ParseUpgradeTypes(std::string_view name, UpgradeTypes& out);
