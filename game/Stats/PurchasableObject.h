#pragma once
// PurchasableObject: on each character the shop sells. Whether the player owns it lives in the
// character's InfoStats asset (shared by its template and every clone); this component mirrors
// that flag, changes it when the character is bought or a new game starts, and saves it.
#include "engine/core/GameObject.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Stats/CharacterClass.h"

namespace Kestrow::Stats {

class BaseStats;

class PurchasableObject : public engine::Component, public Saving::IJsonSaveable {
 public:
  // ---- run time ----
  engine::Handle<engine::GameObject> characterButton;  // the slot button holding this character, if any
  CharacterClass characterClass = CharacterClass::SnowEnt;  // from BaseStats on creation
  engine::Handle<BaseStats> baseStats;
  bool isPurchased = false;  // a copy of the purchase flag as of the first start

  void Awake() override;
  void Start() override;

  void PurchaseObject();
  void ResetPurchaseState();
  void SetCharacterButton(engine::GameObject* button) { characterButton = button; }
  // The purchase flag itself (false without purchase info).
  bool IsPurchased() const;

  // The bare JSON boolean of the purchase flag.
  engine::Json CaptureAsJToken() override;
  // Only a JSON boolean is taken; anything else keeps the flag, with a console line.
  void RestoreFromJToken(const engine::Json& state) override;

 private:
  BaseStats* Stats() const;
};

}  // namespace Kestrow::Stats
