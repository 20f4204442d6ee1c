/*
 * Passes a group name set in data to SoundPlayer; with the default "-" firing plays nothing.
 */
#include "audio/PlaySoundAction.h"

#include "audio/SoundPlayer.h"
#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"

namespace audio {

void PlaySoundAction::Fields(platform::FieldVisitor& v) { v.Field("_clipName", _clipName); }

void PlaySoundAction::Fire() { SoundPlayer::PlaySoundFx(_clipName); }

}  // namespace audio
