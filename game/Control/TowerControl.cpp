/*
 * Turns upgrade events into visible growth: one event re-reads the tower's level, may activate one
 * more slot object and may start a timed routine that ends by swapping the sprite. The level is
 * not stored here but read from the CurrentLevelControl on the same object, so it must already be
 * raised when the event arrives. Which slots are open is held only in the slot objects' own active
 * flags, which saving counts and restoring sets. buildingConfig decides both slots and pictures;
 * without it an upgrade changes neither.
 */
#include "game/Control/TowerControl.h"

#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Item/ItemSO.h"
#include "game/Stats/BuildingConfigSO.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/UI/UpgradePanel.h"

namespace Kestrow::Control {

void TowerControl::DeclareFields(engine::Fields<TowerControl>& f) {
  f.Add("upgradePanel", &TowerControl::upgradePanel);
  f.Add("buildingConfig", &TowerControl::buildingConfig);
  f.Add("characterButtons", &TowerControl::characterButtons);
  f.Add("hammerVFX", &TowerControl::hammerVFX);
  f.Add("hammerTransforms", &TowerControl::hammerTransforms);
  f.Add("upgradeVFX", &TowerControl::upgradeVFX);
  f.Add("vfxTransform", &TowerControl::vfxTransform);
  f.Add("upgradeSound", &TowerControl::upgradeSound);
  f.Add("towerSkins", &TowerControl::towerSkins);
}

// Collects every problem rather than stopping at the first, and changes nothing. The methods below
// still skip a missing config or an empty slot entry.
void TowerControl::Validate(std::vector<std::string>& problems) const {
  if (!buildingConfig) problems.push_back("a tower needs its buildingConfig");
  if (hammerTransforms.size() != 4) problems.push_back("the hammer strikes at exactly four hammerTransforms");
  for (size_t i = 0; i < characterButtons.size(); ++i)
    if (!characterButtons[i]) problems.push_back("characterButtons/" + std::to_string(i) + " is empty");
  if (towerSkins.empty()) problems.push_back("the skin panel needs at least one of towerSkins");
  for (size_t i = 0; i < towerSkins.size(); ++i)
    if (!towerSkins[i]) problems.push_back("towerSkins/" + std::to_string(i) + " is empty");
}

void TowerControl::Awake() { currentLevelControl = GetComponent<Stats::CurrentLevelControl>(); }

void TowerControl::Start() {
  if (upgradePanel) upgradePanel->towerUpgraded.Subscribe(*this, [this] { UpdateTower(); });
  else engine::LogWarning(gameObject().name(), ": TowerControl has no upgrade panel to follow");
}

int TowerControl::GetTowerLevel() const {
  // The handle is filled in Awake; a call that comes earlier falls through to a direct lookup, and
  // a tower without the component counts as level 1.
  if (auto* level = currentLevelControl.get()) return level->GetLevel();
  if (auto* level = GetComponent<Stats::CurrentLevelControl>()) return level->GetLevel();
  return 1;
}

// ---- growth ----------------------------------------------------------------------------------

void TowerControl::UpdateTower() {
  ConfigButtonAmount();
  ConfigTowerSprite();
}

// Opens at most one slot per call, the first inactive one in list order. With slots 0 to 2 open at
// a listed level, slot 3 opens and slot 4 waits for the next call. A second call at the same level
// would open another, so call it once per level gained.
void TowerControl::ConfigButtonAmount() {
  if (!buildingConfig || !buildingConfig->OpensSlotAt(GetTowerLevel())) return;
  for (auto& slot : characterButtons) {
    if (!slot || slot->activeSelf()) continue;
    slot->SetActive(true);
    return;
  }
}

void TowerControl::ConfigTowerSprite() {
  if (!buildingConfig) return;
  const int level = GetTowerLevel();
  const auto& images = buildingConfig->imageData;
  for (size_t i = 0; i < images.size(); ++i) {
    // The level must match exactly: between two unlock levels the picture stays as it is. The
    // first matching entry wins.
    if (images[i].towerSkin && images[i].towerSkin->GetUnlockLevel() == level) {
      // An older effect still waiting would otherwise set its own, outdated picture after this one
      // had begun.
      if (IsUpgradeEffectRunning()) StopRoutine(upgradeEffect_);
      upgradeEffect_ = StartRoutine(UpgradeEffect(int(i)));
      return;
    }
  }
}

// Asks the routine system instead of keeping a flag, so nothing has to be cleared when the effect
// ends.
bool TowerControl::IsUpgradeEffectRunning() const { return scene().routines().IsRunning(upgradeEffect_); }

void TowerControl::Strike(engine::Vec2 at) {
  if (!hammerVFX) return;
  engine::GameObject& hammer = scene().Instantiate(*hammerVFX, at);
  scene().Destroy(hammer, kHammerLifetime);
}

engine::Routine TowerControl::UpgradeEffect(int classIndex) {
  for (size_t i = 0; i < hammerTransforms.size(); ++i) {
    Strike(hammerTransforms[i]);
    // With four positions the waits are 0.1, 0.1, 0.1 and 0.4 seconds, so the new picture appears
    // about 0.7 seconds after the first strike.
    co_await engine::WaitSeconds(i + 1 < hammerTransforms.size() ? kHammerGap : kLastStrikeWait);
  }
  if (upgradeSound) scene().Destroy(scene().Instantiate(*upgradeSound, transform().position()), kSoundLifetime);
  if (upgradeVFX) scene().Destroy(scene().Instantiate(*upgradeVFX, vfxTransform), kVfxLifetime);
  // The config and the index are checked after the waits, at the moment they are used, not when
  // the routine starts.
  if (buildingConfig && size_t(classIndex) < buildingConfig->imageData.size())
    if (const Item::ItemSO* skin = buildingConfig->imageData[size_t(classIndex)].towerSkin)
      SetTowerSprite(skin->GetItemSprite());
}

void TowerControl::SetTowerSprite(const std::string& sprite) {
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

const std::string& TowerControl::GetTowerSprite() const {
  // The method returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->sprite : none;
}

// ---- new game --------------------------------------------------------------------------------

void TowerControl::ResetTower() {
  // Uses the level as it is now, so the level has to be reset before this runs. The picture comes
  // through the hammer effect, not at once.
  ConfigTowerSprite();
  ResetButtonAmount();
}

void TowerControl::ResetButtonAmount() {
  // Starts at index 3, so slots 0 to 2 keep their state and their characters.
  for (size_t i = kAlwaysOpenSlots; i < characterButtons.size(); ++i) {
    engine::GameObject* slot = characterButtons[i].get();
    if (!slot || !slot->activeInHierarchy()) continue;
    // The slot's button is its first child; its character goes with the slot.
    const auto& children = slot->transform().children();
    // Deactivating the slot does not destroy its character; ResetCurrentUser does that.
    if (!children.empty())
      if (auto* button = children.front()->GetComponent<Core::CharacterButtonControl>())
        button->ResetCurrentUser(/*beDestroyed=*/true);
    slot->SetActive(false);
  }
}

// Yields a count, not which slots are open. Restoring opens that many from the front, so the
// record fits slots opened in list order.
int TowerControl::CalculateActiveButtonAmount() const {
  int open = 0;
  for (const auto& slot : characterButtons)
    if (slot && slot->activeInHierarchy()) ++open;
  return open;
}

// ---- save record -----------------------------------------------------------------------------

// The picture as an imageData entry: the chosen skin's level, or else the latest level the
// tower has reached; 0 when nothing matches.
int TowerControl::CurrentImageIndex() const {
  if (!buildingConfig) return 0;
  const auto& images = buildingConfig->imageData;
  int found = 0;
  const int level = GetTowerLevel();
  // The loop runs to the end, so the last match wins. With unlock levels 1, 5 and 10 at level 7
  // and no chosen skin, entries 0 and 1 match and the result is 1; this relies on entries sorted
  // by rising level.
  for (size_t i = 0; i < images.size(); ++i) {
    const Item::ItemSO* skin = images[i].towerSkin;
    if (!skin) continue;
    bool match = selectedSkin ? skin->GetUnlockLevel() == selectedSkin->GetUnlockLevel() : skin->GetUnlockLevel() <= level;
    if (match) found = int(i);
  }
  return found;
}

engine::Json TowerControl::CaptureAsJToken() {
  engine::Json state = engine::Json::object();
  state["buttonAmount"] = CalculateActiveButtonAmount();
  state["currentImageIndex"] = CurrentImageIndex();
  return state;
}

namespace {
bool ReadCount(const engine::Json& value, int64_t& out) {
  if (!value.is_number_integer()) return false;
  // Large unsigned values are refused before the signed read, where they could turn negative:
  // 2147483648 fails here, while -1 fails at the return.
  if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT_MAX)) return false;
  out = value.get<int64_t>();
  return out >= 0;
}
}  // namespace

// The two members are handled separately: a bad or absent one does not stop the other from being
// restored.
void TowerControl::RestoreFromJToken(const engine::Json& state) {
  const std::string& who = gameObject().name();
  if (!state.is_object()) {
    engine::LogWarning("TowerControl restore of ", who, ": saved state ", state.dump(), " is not an object; ignored");
    return;
  }
  if (auto it = state.find("buttonAmount"); it != state.end()) {
    int64_t count = 0;
    if (!ReadCount(*it, count)) {
      engine::LogWarning("TowerControl restore of ", who, ": \"buttonAmount\" ", it->dump(),
                         " is not a whole number of slots; slots left as they are");
    } else {
      if (uint64_t(count) > characterButtons.size())
        engine::LogWarning("TowerControl restore of ", who, ": \"buttonAmount\" ", count, " is more than the ",
                           characterButtons.size(), " slots; all are opened");
      // A count of 5 with 8 slots opens indices 0 to 4; a count of 20 opens all 8.
      for (size_t i = 0; i < characterButtons.size() && int64_t(i) < count; ++i)
        if (characterButtons[i]) characterButtons[i]->SetActive(true);
    }
  }
  if (auto it = state.find("currentImageIndex"); it != state.end()) {
    int64_t index = 0;
    // Without a config there are 0 pictures, so every index is refused.
    const size_t images = buildingConfig ? buildingConfig->imageData.size() : 0;
    if (!ReadCount(*it, index) || uint64_t(index) >= images) {
      engine::LogWarning("TowerControl restore of ", who, ": \"currentImageIndex\" ", it->dump(),
                         " is not an entry of the tower's ", images, " pictures; picture kept");
    } else if (const Item::ItemSO* skin = buildingConfig->imageData[size_t(index)].towerSkin) {
      SetTowerSprite(skin->GetItemSprite());
    }
  }
}

}  // namespace Kestrow::Control
