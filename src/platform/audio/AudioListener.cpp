#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

float AudioListener::volume() { return Engine::Current().Service<AudioSystem>().listenerVolume(); }
void AudioListener::SetVolume(float volume) { Engine::Current().Service<AudioSystem>().SetListenerVolume(volume); }
bool AudioListener::pause() { return Engine::Current().Service<AudioSystem>().paused(); }
void AudioListener::SetPause(bool paused) { Engine::Current().Service<AudioSystem>().SetPaused(paused); }

}  // namespace platform
