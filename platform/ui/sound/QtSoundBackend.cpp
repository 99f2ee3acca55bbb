// The sound module: SoundBackend over the toolkit's media playback.
#include "platform/ui/SoundBackend.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace {

class QtSoundBackend final : public zumo::SoundBackend {
public:
    QtSoundBackend()
    {
        // Without an audio output the player would decode but stay silent.
        m_player.setAudioOutput(&m_output);
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred,
                         [this](QMediaPlayer::Error, const QString&) { m_failed = true; });
        // Failures arrive by signal, possibly after play has returned, so a caller learns of them
        // by polling HasFailed.
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::InvalidMedia)
                m_failed = true;
        });
    }

    ~QtSoundBackend() override { m_player.stop(); }

    void PlayFile(const QString& file, bool repeat) override
    {
        Reset(repeat);
        m_player.setSource(QUrl::fromLocalFile(file));
        m_player.play();
    }

    void PlayData(const QByteArray& bytes, const QString& name, bool repeat) override
    {
        Reset(repeat);
        // QBuffer keeps a pointer to the array, not a copy, so the bytes must live in a member
        // while they play. Reset has to come first because setBuffer has no effect on an open
        // buffer.
        m_bytes = bytes;
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        // The data comes from the buffer; the URL is only a hint for the format. "music/a.mid" is
        // passed as "a.mid".
        m_player.setSourceDevice(&m_buffer, QUrl(QFileInfo(name).fileName()));
        m_player.play();
    }

    void Stop() override { m_player.stop(); }
    void Unload() override { Reset(false); }

    bool IsLoaded() const override
    {
        switch (m_player.mediaStatus()) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
        // A sound played to its end still counts as loaded.
        case QMediaPlayer::EndOfMedia:
            return !m_failed;
        default:
            return false;
        }
    }

    bool IsPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }
    bool HasFailed() const override { return m_failed; }

private:
    // The order matters: the player lets go of its source before the buffer under it is closed,
    // and the failure flag is cleared last so that an error raised by these steps is not charged
    // to the next sound.
    void Reset(bool repeat)
    {
        m_player.stop();
        m_player.setSource(QUrl());
        m_buffer.close();
        m_failed = false;
        m_player.setLoops(repeat ? QMediaPlayer::Infinite : 1);
    }

    QMediaPlayer m_player;
    QAudioOutput m_output;
    QBuffer m_buffer;
    QByteArray m_bytes;
    bool m_failed = false;
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be resolved by the text of
// kCreateSoundBackend; the two must stay equal.
extern "C" Q_DECL_EXPORT zumo::SoundBackend* ZumoCreateSoundBackend()
{
    return new QtSoundBackend;
}
