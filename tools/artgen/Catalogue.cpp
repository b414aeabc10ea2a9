/*
 * Turns a JSON catalogue into icon entries and picks the colours their icons are painted in.
 * ReadIconCatalogue is lenient with single records, which it skips or fills with empty text, but
 * returns nothing when the document as a whole is not an array; DefaultPropEntries supplies a
 * built-in list in the same form. An entry's words lead through ClassifyIcon to a family and
 * through FamilyColour to a palette colour, while SkillColour goes by the skillKind number alone.
 */
#include "tools/artgen/Catalogue.h"

#include <charconv>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qf::artgen {

namespace {
// Plain substring search: it is case-sensitive, and a word also matches inside a longer one.
bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> words) {
  for (auto w : words)
    if (text.find(w) != std::string::npos) return true;
  return false;
}

std::string TextMember(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number() || it->is_boolean()) return it->dump();
  return {};
}
}  // namespace

std::optional<std::vector<IconEntry>> ReadIconCatalogue(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // With exceptions off, malformed JSON gives a discarded value, which the array test below turns
  // away.
  auto json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!json.is_array()) return std::nullopt;
  std::vector<IconEntry> entries;
  for (const auto& object : json) {
    if (!object.is_object()) continue;
    IconEntry entry;
    entry.sprite = TextMember(object, "sprite");
    if (entry.sprite.empty()) continue;
    entry.name = TextMember(object, "name");
    entry.hint = TextMember(object, "desc") + " " + TextMember(object, "action") + " " + TextMember(object, "prefab");
    // The catalogues write numbers as text ("skillKind": "3"); accept both.
    const std::string kind = TextMember(object, "skillKind");
    int value = 0;
    // Missing text, or text that does not start with a number, leaves the default -1; "3" gives 3.
    if (std::from_chars(kind.data(), kind.data() + kind.size(), value).ec == std::errc{}) entry.skillKind = value;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<IconEntry> DefaultPropEntries() {
  return {
      {"BaiHuDan", "虎", "攻击 丹", -1},     {"QingLongDan", "龙", "攻击 丹", -1},
      {"XuanWuDan", "武", "防御 丹", -1},    {"ZhuQueDan", "雀", "丹 回血", -1},
      {"RewardOrder", "赏", "赏金", -1},     {"SecretCommission", "密", "赏金", -1},
      {"BodyArmor", "甲", "防御 甲", -1},    {"MoXinDan", "心", "丹", -1},
      {"ShenSuDan", "速", "丹 速度", -1},    {"YuXinDan", "玉", "丹", -1},
      {"GoldDagger", "匕", "武器 攻击", -1}, {"DryCake", "饼", "回血 食物", -1},
      {"NingQiWan", "气", "真气 丸", -1},    {"TreasureInformation", "宝", "宝藏", -1},
  };
}

IconFamily ClassifyIcon(const IconEntry& entry) {
  const std::string text = entry.name + " " + entry.hint + " " + entry.sprite;
  // Changing the weapon first: a sword's description may praise its "剑气".
  if (ContainsAny(text, {"更换武器"})) return IconFamily::weapon;
  if (ContainsAny(text, {"气", "内力", "内功", "Energy"})) return IconFamily::energy;
  // The second test keeps a blade from counting as a reward: GoldDagger contains "Gold" but also
  // "Dagger", so it goes on to the weapon words.
  if (ContainsAny(
          text, {"金币", "铜钱", "钱", "赏", "令", "宝", "情报", "委托", "Gold", "Reward", "Treasure", "Commission"}) &&
      !ContainsAny(text, {"刀", "剑", "匕", "Dagger"}))
    return IconFamily::reward;
  if (ContainsAny(text, {"刀", "剑", "匕", "枪", "甲", "铁", "攻击", "武器", "Dagger", "Armor", "Sword"}))
    return IconFamily::weapon;
  // DryCake with its hint "回血 食物" matches none of the lists and ends here.
  return IconFamily::medicine;
}

Colour SkillColour(int skillKind) {
  switch (skillKind) {
    case 0:
      return palette::kJade;  // passive: always helping
    case 1:
      return palette::kIndigo;  // counter after a block
    case 2:
      return Mix(palette::kPaperDark, palette::kIndigo, 0.35f);  // seeing through an attack
    // Also takes -1, the value of an entry without a readable skillKind.
    default:
      return palette::kCinnabar;  // the player's own attack
  }
}

Colour FamilyColour(IconFamily family) {
  switch (family) {
    case IconFamily::reward:
      return palette::kGold;
    case IconFamily::weapon:
      return palette::kCinnabar;
    case IconFamily::energy:
      return palette::kIndigo;
    case IconFamily::medicine:
      break;
  }
  return palette::kJade;
}

}  // namespace qf::artgen
