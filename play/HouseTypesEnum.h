#pragma once
// The three kinds of house in the village; a village door names the one whose
// interior it leads to, and the manager picks that house's arrival point.
#include <cstdint>

enum class HouseTypesEnum : std::int32_t { BigHouse = 0, MedHouse = 1, SmallHouse = 2 };
