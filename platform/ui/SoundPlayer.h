// SoundPlayer: plays one sound at a time (background sounds and sound links) through the toolkit's
// media playback, from a file or from bytes held in memory (an entry of a menu's archive). Playing
// needs no audio device: without one the sound runs silently. A format the platform cannot decode
// (MIDI on most systems) ends the sound quietly: no message is shown, HasFailed tells. The playback
// lives in the sound module beside the program file (SoundBackend.h), loaded with the first sound;
// without it every sound fails in the same quiet way.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <memory>

namespace zumo {

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Stops what plays and starts the sound; repeat plays it again and again. False when there is
    // nothing to play (no such file, no bytes).
    bool PlayFile(const CString& path, bool repeat);
    // The bytes are copied; the name's extension tells the format.
    bool PlayData(const BYTE* data, DWORD size, const CString& name, bool repeat);
    void Stop();

    // The sound was read and is playing (or has played to its end).
    bool IsLoaded() const;
    bool IsPlaying() const;
    // The sound could not be read or decoded.
    bool HasFailed() const;

private:
    struct Impl;
    Impl& Media();
    std::unique_ptr<Impl> d;
};

} // namespace zumo
