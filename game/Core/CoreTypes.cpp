#include "game/Core/CoreTypes.h"

#include "engine/assets/TypeRegistry.h"

namespace Kestrow::Core {

void RegisterCoreTypes() {}

}  // namespace Kestrow::Core
