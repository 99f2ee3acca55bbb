/*
 * Drives the sound player against real decoding and tells success from failure by its state. A
 * play call answers at once whether there is anything to play, while decoding ends later, so the
 * tests run the event loop until the player reports loaded or failed. One test reads the process's
 * memory map to see when the sound module and the media library come in.
 */
#include "platform/ui/SoundPlayer.h"

#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Looks for the name anywhere in the text of the process's memory map, so part of a file name is
// enough. An unreadable map also gives false.
bool IsMapped(const char* library)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// The sound plays whether or not the machine has an audio device.
TEST(SoundPlayerTest, PlaysAWaveFileAndWaveBytes)
{
    const QString folder = zumo::test::MakeTempFolder();
    zumo::test::WriteAll(folder + "/jingle.wav", zumo::test::WaveFile(300));
    zumo::SoundPlayer sound;
    // The file on disk is jingle.wav, so this call succeeds only if the lookup ignores case.
    ASSERT_TRUE(sound.PlayFile(CString(folder + "/JINGLE.WAV"), false));
    // Waiting for either outcome lets a decoding failure end the wait early instead of using up
    // the limit.
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return sound.IsLoaded() || sound.HasFailed(); }, 5000));
    EXPECT_TRUE(sound.IsLoaded());
    EXPECT_FALSE(sound.HasFailed());

    const QByteArray bytes = zumo::test::WaveFile(300);
    zumo::SoundPlayer fresh;
    ASSERT_TRUE(fresh.PlayData(reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<DWORD>(bytes.size()),
                               CString("jingle.wav"), true));
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return fresh.IsLoaded() || fresh.HasFailed(); }, 5000));
    EXPECT_TRUE(fresh.IsLoaded());
    // The player that has already loaded a file must take bytes as its next sound.
    ASSERT_TRUE(sound.PlayData(reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<DWORD>(bytes.size()),
                               CString("jingle.wav"), true));
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return sound.IsLoaded() || sound.HasFailed(); }, 5000));
    EXPECT_TRUE(sound.IsLoaded());
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
}

// No program links the media library: the sound module brings it with the first sound.
TEST(SoundPlayerTest, TheMediaLibraryLoadsWithTheFirstSound)
{
    // Mapped libraries outlast a test, so the check beforehand means something only while the
    // module is still out.
    if (!IsMapped("libzumo_sound.so")) { // else a sound has played in this process already
        EXPECT_FALSE(IsMapped("libQt6Multimedia"));
    }
    const QString folder = zumo::test::MakeTempFolder();
    zumo::test::WriteAll(folder + "/jingle.wav", zumo::test::WaveFile(100));
    zumo::SoundPlayer sound;
    ASSERT_TRUE(sound.PlayFile(CString(folder + "/jingle.wav"), false));
    EXPECT_TRUE(IsMapped("libzumo_sound.so"));
    EXPECT_TRUE(IsMapped("libQt6Multimedia"));
}

TEST(SoundPlayerTest, NothingToPlayAndUndecodableSoundsFailQuietly)
{
    zumo::SoundPlayer sound;
    EXPECT_FALSE(sound.PlayFile(CString("/no/such/sound.wav"), false));
    EXPECT_FALSE(sound.PlayData(nullptr, 0, CString("x.wav"), false));
    // Bytes that are no sound are accepted at first, and the failure shows only once decoding has
    // been tried.
    const QByteArray junk(2000, '\x55');
    ASSERT_TRUE(sound.PlayData(reinterpret_cast<const BYTE*>(junk.constData()), static_cast<DWORD>(junk.size()),
                               CString("noise.wav"), false));
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return sound.HasFailed(); }, 5000));
    EXPECT_FALSE(sound.IsLoaded());
}

} // namespace
