#include "game/Utils/Critical.h"

namespace Kestrow::Utils {

double CalculateCriticalEffect(const engine::GameObject* instigator, double value) {
  // No unit carries special stats yet, so no hit is critical.
  (void)instigator;
  return value;
}

}  // namespace Kestrow::Utils
