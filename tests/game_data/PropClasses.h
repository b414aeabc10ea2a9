#pragma once
// The prop classes the game creates by the name of a catalogue picture. Once the props module fills
// the prop class registry (game/core/PropClassRegistry.h), IsPropClass should ask it instead, so
// that this list cannot drift from the code.

#include <algorithm>
#include <array>
#include <string_view>

namespace game::data_test {

inline constexpr std::array<std::string_view, 14> kPropClassNames{
    "BaiHuDan", "QingLongDan", "XuanWuDan", "ZhuQueDan",  "RewardOrder", "SecretCommission", "BodyArmor",
    "MoXinDan", "ShenSuDan",   "YuXinDan",  "GoldDagger", "DryCake",     "NingQiWan",        "TreasureInformation"};

inline bool IsPropClass(std::string_view name) {
  return std::find(kPropClassNames.begin(), kPropClassNames.end(), name) != kPropClassNames.end();
}

}  // namespace game::data_test
