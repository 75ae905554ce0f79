#pragma once
// Registers the audio module's components: AudioSource.
namespace engine {
void RegisterAudioTypes();
}
