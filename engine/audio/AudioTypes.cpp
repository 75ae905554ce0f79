/*
 * Lets content create AudioSource components by the type name "AudioSource".
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() { TypeRegistry::Get().RegisterComponent<AudioSource>("AudioSource"); }

}  // namespace engine
