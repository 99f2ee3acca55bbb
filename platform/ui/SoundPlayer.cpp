#include "SoundPlayer.h"

#include "platform/core/PathRules.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace zumo {

struct SoundPlayer::Impl {
    QMediaPlayer player;
    QAudioOutput output;
    QBuffer buffer;
    QByteArray bytes;
    bool failed = false;

    Impl()
    {
        player.setAudioOutput(&output);
        QObject::connect(&player, &QMediaPlayer::errorOccurred,
                         [this](QMediaPlayer::Error, const QString&) { failed = true; });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::InvalidMedia)
                failed = true;
        });
    }

    void Reset(bool repeat)
    {
        player.stop();
        player.setSource(QUrl());
        buffer.close();
        failed = false;
        player.setLoops(repeat ? QMediaPlayer::Infinite : 1);
    }
};

// The media back end starts with the first sound, so a program without sounds does not pay for it.
SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer()
{
    Stop();
}

SoundPlayer::Impl& SoundPlayer::Media()
{
    if (!d)
        d = std::make_unique<Impl>();
    return *d;
}

bool SoundPlayer::PlayFile(const CString& path, bool repeat)
{
    Media().Reset(repeat);
    bool exists = false;
    const QString file = QString::fromStdString(path::ResolveOsPath(path, &exists));
    if (!exists || !QFileInfo(file).isFile())
        return false;
    d->player.setSource(QUrl::fromLocalFile(file));
    d->player.play();
    return true;
}

bool SoundPlayer::PlayData(const BYTE* data, DWORD size, const CString& name, bool repeat)
{
    Media().Reset(repeat);
    if (!data || size == 0)
        return false;
    d->bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    d->buffer.setBuffer(&d->bytes);
    d->buffer.open(QIODevice::ReadOnly);
    d->player.setSourceDevice(&d->buffer, QUrl(QFileInfo(name.toQString()).fileName()));
    d->player.play();
    return true;
}

void SoundPlayer::Stop()
{
    if (d)
        d->player.stop();
}

bool SoundPlayer::IsLoaded() const
{
    if (!d)
        return false;
    switch (d->player.mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
        return !d->failed;
    default:
        return false;
    }
}

bool SoundPlayer::IsPlaying() const
{
    return d && d->player.playbackState() == QMediaPlayer::PlayingState;
}

bool SoundPlayer::HasFailed() const
{
    return d && d->failed;
}

} // namespace zumo
