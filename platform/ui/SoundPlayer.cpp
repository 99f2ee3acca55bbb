#include "SoundPlayer.h"

#include "SoundBackend.h"

#include "platform/core/PathRules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

namespace zumo {

namespace {

// The module is looked for beside the running program file, loaded once and never unloaded (the
// media library it brings does not support being unloaded). None when it is missing or unusable.
CreateSoundBackendFunction SoundModule()
{
    static CreateSoundBackendFunction create = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        auto* module = new QLibrary(QCoreApplication::applicationDirPath() + "/" + kSoundModuleFile);
        if (module->load())
            create = reinterpret_cast<CreateSoundBackendFunction>(module->resolve(kCreateSoundBackend));
    });
    return create;
}

} // namespace

struct SoundPlayer::Impl {
    std::unique_ptr<SoundBackend> backend; // none without the sound module
    bool failed = false;                   // the last sound could not be started
};

// The media back end starts with the first sound, so a program without sounds does not pay for it.
SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer()
{
    Stop();
}

SoundPlayer::Impl& SoundPlayer::Media()
{
    if (!d) {
        d = std::make_unique<Impl>();
        if (CreateSoundBackendFunction create = SoundModule())
            d->backend.reset(create());
    }
    d->failed = false;
    if (d->backend)
        d->backend->Unload();
    return *d;
}

bool SoundPlayer::PlayFile(const CString& path, bool repeat)
{
    Impl& media = Media();
    bool exists = false;
    const QString file = QString::fromStdString(path::ResolveOsPath(path, &exists));
    if (!exists || !QFileInfo(file).isFile())
        return false;
    if (!media.backend)
        media.failed = true;
    else
        media.backend->PlayFile(file, repeat);
    return true;
}

bool SoundPlayer::PlayData(const BYTE* data, DWORD size, const CString& name, bool repeat)
{
    Impl& media = Media();
    if (!data || size == 0)
        return false;
    if (!media.backend)
        media.failed = true;
    else
        media.backend->PlayData(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                name.toQString(), repeat);
    return true;
}

void SoundPlayer::Stop()
{
    if (d && d->backend)
        d->backend->Stop();
}

bool SoundPlayer::IsLoaded() const
{
    return d && d->backend && !d->failed && d->backend->IsLoaded();
}

bool SoundPlayer::IsPlaying() const
{
    return d && d->backend && !d->failed && d->backend->IsPlaying();
}

bool SoundPlayer::HasFailed() const
{
    return d && (d->failed || (d->backend && d->backend->HasFailed()));
}

} // namespace zumo
