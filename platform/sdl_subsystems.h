#ifndef PAVODIN_PLATFORM_SDL_SUBSYSTEMS_H_
#define PAVODIN_PLATFORM_SDL_SUBSYSTEMS_H_

#include <cstdint>

// SDL's subsystems (video, events, audio), started and stopped under one
// lock: SDL counts each subsystem's users in plain variables, and the audio
// system may be starting on a thread of its own (BeginSdlAudioStart) while
// the program's thread starts the rest.
//
// Every start and stop of a subsystem in the program goes through here.

namespace pavodin {

// SDL_InitSubSystem and SDL_QuitSubSystem, under the lock. InitSdlSubSystem
// is true when the subsystem runs.
bool InitSdlSubSystem(uint32_t flags);
void QuitSdlSubSystem(uint32_t flags);

// Starts SDL's audio system on a thread of its own. Starting it lists the
// sound system's devices and reads its configuration, milliseconds that the
// first sound, often the echo of the first key, need not wait for. Calls
// after the first do nothing. The program's end-request signal handlers
// must be in place first (SDL leaves handlers it finds alone).
void BeginSdlAudioStart();

// Whether SDL's audio system runs: the start BeginSdlAudioStart began,
// waited for, for the first caller; a start of its own for any other (or
// when none was begun). Either way the caller holds one start of the audio
// system, which one QuitSdlSubSystem(SDL_INIT_AUDIO) ends.
bool StartSdlAudio();

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_SDL_SUBSYSTEMS_H_
