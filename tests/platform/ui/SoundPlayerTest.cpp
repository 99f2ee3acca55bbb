#include "platform/ui/SoundPlayer.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The sound plays whether or not the machine has an audio device.
TEST(SoundPlayerTest, PlaysAWaveFileAndWaveBytes)
{
    const QString folder = zumo::test::MakeTempFolder();
    zumo::test::WriteAll(folder + "/jingle.wav", zumo::test::WaveFile(300));
    zumo::SoundPlayer sound;
    ASSERT_TRUE(sound.PlayFile(CString(folder + "/JINGLE.WAV"), false));
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return sound.IsLoaded() || sound.HasFailed(); }, 5000));
    EXPECT_TRUE(sound.IsLoaded());
    EXPECT_FALSE(sound.HasFailed());

    const QByteArray bytes = zumo::test::WaveFile(300);
    zumo::SoundPlayer fresh;
    ASSERT_TRUE(fresh.PlayData(reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<DWORD>(bytes.size()),
                               CString("jingle.wav"), true));
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return fresh.IsLoaded() || fresh.HasFailed(); }, 5000));
    EXPECT_TRUE(fresh.IsLoaded());
    ASSERT_TRUE(sound.PlayData(reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<DWORD>(bytes.size()),
                               CString("jingle.wav"), true));
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return sound.IsLoaded() || sound.HasFailed(); }, 5000));
    EXPECT_TRUE(sound.IsLoaded());
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
}

TEST(SoundPlayerTest, NothingToPlayAndUndecodableSoundsFailQuietly)
{
    zumo::SoundPlayer sound;
    EXPECT_FALSE(sound.PlayFile(CString("/no/such/sound.wav"), false));
    EXPECT_FALSE(sound.PlayData(nullptr, 0, CString("x.wav"), false));
    const QByteArray junk(2000, '\x55');
    ASSERT_TRUE(sound.PlayData(reinterpret_cast<const BYTE*>(junk.constData()), static_cast<DWORD>(junk.size()),
                               CString("noise.wav"), false));
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return sound.HasFailed(); }, 5000));
    EXPECT_FALSE(sound.IsLoaded());
}

} // namespace
