/*
 * Answers the shop's questions about one catalogue entry: its texts in the current language, and
 * whether the character is still locked. The getters choose between two stored strings and ask for
 * the language on each call, so a switch shows at the next read. IsLocked collects the wave and
 * the tower level from the scene and hands them to IsLockedAt, which holds the rule.
 */
#include "game/Stats/CharacterShopStat.h"

#include "engine/core/Scene.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"

namespace Kestrow::Stats {

namespace {
bool IsEnglish() { return Core::CurrentLanguage() == UI::Languages::English; }

// Any language other than English gets the Turkish text. The result refers to one of the
// arguments, so pass strings that outlive the call, as the members do; a temporary would leave it
// dangling.
const std::string& InLanguage(const std::string& english, const std::string& turkish) {
  return IsEnglish() ? english : turkish;
}
}  // namespace

void CharacterShopStat::DeclareFields(engine::Fields<CharacterShopStat>& f) {
  f.Add("characterType", &CharacterShopStat::characterType);
  f.Add("priceType", &CharacterShopStat::priceType);
  f.Add("price", &CharacterShopStat::price);
  f.Add("objectToBuy", &CharacterShopStat::objectToBuy);
  f.Add("unlockStat", &CharacterShopStat::unlockStat);
  f.Add("unlockLevel", &CharacterShopStat::unlockLevel);
  f.Add("name", &CharacterShopStat::name);
  f.Add("name_TR", &CharacterShopStat::name_TR);
  f.Add("abilityName", &CharacterShopStat::abilityName);
  f.Add("abilityName_TR", &CharacterShopStat::abilityName_TR);
  f.Add("explanation", &CharacterShopStat::explanation);
  f.Add("explanation_TR", &CharacterShopStat::explanation_TR);
  f.Add("durabilityRate", &CharacterShopStat::durabilityRate);
  f.Add("abilityExplanation", &CharacterShopStat::abilityExplanation);
}

void CharacterShopStat::Validate(std::vector<std::string>& problems) const {
  if (price < 0) problems.push_back("price must be 0 or more");
  if (unlockLevel < 1) problems.push_back("unlockLevel must be 1 or more");
  if (!objectToBuy) problems.push_back("objectToBuy names no character template");
  // Pairs each field name with a pointer to its text, so one loop checks all four without copying.
  // The two explanation texts are not checked here.
  for (const auto& [field, text] : {std::pair{"name", &name}, {"name_TR", &name_TR}, {"abilityName", &abilityName},
                                    {"abilityName_TR", &abilityName_TR}})
    if (text->empty()) problems.push_back(std::string(field) + " is empty");
}

const std::string& CharacterShopStat::GetName() const { return InLanguage(name, name_TR); }
const std::string& CharacterShopStat::GetAbilityName() const { return InLanguage(abilityName, abilityName_TR); }
const std::string& CharacterShopStat::GetExplanation() const { return InLanguage(explanation, explanation_TR); }

const std::string& CharacterShopStat::GetAbilityFunction(int index) const {
  // The shop asks for fixed line numbers; a character with fewer lines shows nothing there.
  static const std::string kNone;
  // With three lines, indexes 0 to 2 are valid, while -1 and 3 give the empty string. That string
  // is static because a reference to it is returned.
  if (index < 0 || size_t(index) >= abilityExplanation.size()) return kNone;
  const AbilityExplanation& line = abilityExplanation[size_t(index)];
  return InLanguage(line.abilityFunctionEng, line.abilityFunctionTr);
}

std::string_view CharacterShopStat::GetUnlockState() const {
  // Anything but Wave is worded as a tower level, the same split IsLockedAt makes.
  bool wave = unlockStat == UnlockStat::Wave;
  if (IsEnglish()) return wave ? "Wave" : "Tower Lvl";
  return wave ? "Dalga" : "Kule Lvl";
}

std::string_view DurabilityWord(DurabilityRate rate, UI::Languages language) {
  bool english = language == UI::Languages::English;
  switch (rate) {
    case DurabilityRate::Low: return english ? "LOW" : "DÜŞÜK";
    case DurabilityRate::Medium: return english ? "MEDIUM" : "ORTA";
    case DurabilityRate::High: return english ? "HIGH" : "YÜKSEK";
    default: return english ? "IMMORTAL" : "ÖLÜMSÜZ";  // VeryHigh and anything above it
  }
}

std::string_view CharacterShopStat::GetDurabilityAsString() const {
  return DurabilityWord(durabilityRate, Core::CurrentLanguage());
}

bool CharacterShopStat::IsLockedAt(int currentWawe, int towerLevel) const {
  // Level 1 means open from the start, whatever the progress. For an unlockLevel of 5, progress 4
  // is locked and 5 is open.
  if (unlockLevel == 1) return false;
  int progress = unlockStat == UnlockStat::Wave ? currentWawe : towerLevel;
  return progress < unlockLevel;
}

bool CharacterShopStat::IsLocked(const engine::Scene& scene) const {
  // Wave and tower level both fall back to 1 when the tagged object or its component is absent, so
  // entries with a higher unlockLevel then stay locked.
  int wawe = 1;
  if (engine::GameObject* controller = scene.FindWithTag("GameController"))
    if (auto* game = controller->GetComponent<Core::ShowHideGameobjects>()) wawe = game->GetCurrentWawe();
  int towerLevel = 1;
  if (engine::GameObject* tower = scene.FindWithTag("Tower"))
    if (auto* levels = tower->GetComponent<CurrentLevelControl>()) towerLevel = levels->GetLevel();
  return IsLockedAt(wawe, towerLevel);
}

// A wave unlock at 10 reads "Wave : 10" in English and "Dalga : 10" otherwise.
std::string CharacterShopStat::GetLockText() const {
  return std::string(GetUnlockState()) + " : " + std::to_string(unlockLevel);
}

}  // namespace Kestrow::Stats
