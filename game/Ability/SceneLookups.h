#pragma once
// The two scene objects every ability use talks to, found by their tags.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Kestrow {
class Mana;
}
namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::Ability {

// The game-mode controller (on the object tagged "GameController"); null when the scene has none.
Core::ShowHideGameobjects* FindGameController(engine::Scene& scene);
// The main player (tag "Player") and its shared mana pool.
engine::GameObject* FindMainPlayer(engine::Scene& scene);
Mana* FindMana(engine::GameObject* mainPlayer);

}  // namespace Kestrow::Ability
