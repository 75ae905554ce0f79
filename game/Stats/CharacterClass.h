/*
 * Ties each character class to a fixed number and to the text it is written as. The enum holds the
 * numbers, the EnumTraits specialisation holds the name pairs that engine helpers such as
 * EnumToString work from, and the static_assert holds the table's length to kCharacterClassCount.
 * A new class therefore needs three edits: the enumerator, the count and the pair.
 */
#pragma once
// Every kind of character the game knows: ents, fixtures, the tower, the main player,
// enemies and summons. A character's class picks its row of the stat table; content and
// save files write it by name ("FlameEnt", keys such as "Tower1").
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::Stats {

// The numbers are written out, so moving or inserting a line does not shift the others. They run
// from 0 to 53 without gaps.
enum class CharacterClass : int32_t {
  SnowEnt = 0,
  ElectricEnt = 1,
  WaterEnt = 2,
  DragonmancerEnt = 3,
  DarkEnt = 4,
  DruidEnt = 5,
  NecromencerEnt = 6,
  WindEnt = 7,
  IceEnt = 8,
  HarpyEnt = 9,
  FlameEnt = 10,
  PoisonEnt = 11,
  ArcherEnt = 12,
  BomberEnt = 13,
  DefenderEnt = 14,
  KnightEnt = 15,
  LightEnt = 16,
  MoneySupporterEnt = 17,
  ShamanEnt = 18,
  SoilEnt = 19,
  SoulEnt = 20,
  WiseEnt = 21,
  AttackEnt = 22,
  StoneEnt = 23,
  BuilderEnt = 24,
  Tower = 25,
  DarkMushroomFixture = 26,
  ToxicMushroomFixture = 27,
  MainEnemy = 28,
  OtherEnemy = 29,
  Bigamachi = 30,
  Demon = 31,
  Goblin = 32,
  Orc = 33,
  Soldier = 34,
  FlameFixture = 35,
  EarthQuakeFixture = 36,
  Player = 37,
  WizardEnt = 38,
  IceFixture = 39,
  WaterFixture = 40,
  ChronoMushroom = 41,
  NecroMushroom = 42,
  GoldMushroom = 43,
  DarkEnemy = 44,
  SugarEnemy = 45,
  SnowEnemy = 46,
  DarkKnight = 47,
  SummonerMushroom = 48,
  ShieldMan = 49,
  DefaultEnt = 50,
  DefaultSummon = 51,
  Car = 52,
  ForestEnemy = 53,
};

// Kept by hand as the last value plus one: ForestEnemy is 53, so the count is 54.
inline constexpr int kCharacterClassCount = 54;

}  // namespace Kestrow::Stats

// Stands outside Kestrow::Stats because it specialises a template of the engine namespace. It must
// be seen before the traits are first used for this enum, which is why it shares the enum's
// header.
template <>
struct engine::EnumTraits<Kestrow::Stats::CharacterClass> {
  using C = Kestrow::Stats::CharacterClass;
  // These strings reach the save files: BaseStats::SaveKey joins the name and the starting level,
  // as in "Tower1". After a rename, RestoreFromJToken would not find the old key and would return
  // without applying the saved rates.
  static constexpr std::pair<std::string_view, C> values[] = {
      {"SnowEnt", C::SnowEnt},
      {"ElectricEnt", C::ElectricEnt},
      {"WaterEnt", C::WaterEnt},
      {"DragonmancerEnt", C::DragonmancerEnt},
      {"DarkEnt", C::DarkEnt},
      {"DruidEnt", C::DruidEnt},
      {"NecromencerEnt", C::NecromencerEnt},
      {"WindEnt", C::WindEnt},
      {"IceEnt", C::IceEnt},
      {"HarpyEnt", C::HarpyEnt},
      {"FlameEnt", C::FlameEnt},
      {"PoisonEnt", C::PoisonEnt},
      {"ArcherEnt", C::ArcherEnt},
      {"BomberEnt", C::BomberEnt},
      {"DefenderEnt", C::DefenderEnt},
      {"KnightEnt", C::KnightEnt},
      {"LightEnt", C::LightEnt},
      {"MoneySupporterEnt", C::MoneySupporterEnt},
      {"ShamanEnt", C::ShamanEnt},
      {"SoilEnt", C::SoilEnt},
      {"SoulEnt", C::SoulEnt},
      {"WiseEnt", C::WiseEnt},
      {"AttackEnt", C::AttackEnt},
      {"StoneEnt", C::StoneEnt},
      {"BuilderEnt", C::BuilderEnt},
      {"Tower", C::Tower},
      {"DarkMushroomFixture", C::DarkMushroomFixture},
      {"ToxicMushroomFixture", C::ToxicMushroomFixture},
      {"MainEnemy", C::MainEnemy},
      {"OtherEnemy", C::OtherEnemy},
      {"Bigamachi", C::Bigamachi},
      {"Demon", C::Demon},
      {"Goblin", C::Goblin},
      {"Orc", C::Orc},
      {"Soldier", C::Soldier},
      {"FlameFixture", C::FlameFixture},
      {"EarthQuakeFixture", C::EarthQuakeFixture},
      {"Player", C::Player},
      {"WizardEnt", C::WizardEnt},
      {"IceFixture", C::IceFixture},
      {"WaterFixture", C::WaterFixture},
      {"ChronoMushroom", C::ChronoMushroom},
      {"NecroMushroom", C::NecroMushroom},
      {"GoldMushroom", C::GoldMushroom},
      {"DarkEnemy", C::DarkEnemy},
      {"SugarEnemy", C::SugarEnemy},
      {"SnowEnemy", C::SnowEnemy},
      {"DarkKnight", C::DarkKnight},
      {"SummonerMushroom", C::SummonerMushroom},
      {"ShieldMan", C::ShieldMan},
      {"DefaultEnt", C::DefaultEnt},
      {"DefaultSummon", C::DefaultSummon},
      {"Car", C::Car},
      {"ForestEnemy", C::ForestEnemy},
  };
};

// Compares lengths only. Whether each row pairs the right name with the right value, with no row
// repeated, is up to whoever edits the table.
static_assert(std::size(engine::EnumTraits<Kestrow::Stats::CharacterClass>::values) == Kestrow::Stats::kCharacterClassCount,
              "every character class needs its name");
