// SoundBackend: the media playback behind SoundPlayer. It lives in a module of its own, the file
// "libzumo_sound.so" in the program folder, which SoundPlayer loads with the first sound: a program
// links no media library at start, and one without sounds never loads it (docs/ARCHITECTURE.md,
// "Sound"). The module exports one function, kCreateSoundBackend, of type CreateSoundBackendFunction;
// the caller owns the back end it returns. Playing needs no audio device.
#pragma once

#include <QByteArray>
#include <QString>

namespace zumo {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Stop what plays and start the sound; repeat plays it again and again. The file exists.
    virtual void PlayFile(const QString& file, bool repeat) = 0;
    // The name's extension tells the format; the bytes are kept while they play.
    virtual void PlayData(const QByteArray& bytes, const QString& name, bool repeat) = 0;
    virtual void Stop() = 0;
    // Stops and forgets the sound, its failure too.
    virtual void Unload() = 0;

    virtual bool IsLoaded() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool HasFailed() const = 0;
};

using CreateSoundBackendFunction = SoundBackend* (*)();

inline constexpr const char* kSoundModuleFile = "libzumo_sound.so";
inline constexpr const char* kCreateSoundBackend = "ZumoCreateSoundBackend";

} // namespace zumo
