// The program folder as a fresh build leaves it: every program under its file name, each carrying
// its own version block, and Velmora starting into its main window.
#include "platform/core/VersionInfo.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

namespace {

CString VersionString(const QString& file, const char* key, const char* table)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(CString(file), &handle);
    if (size == 0)
        return CString();
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(CString(file), handle, size, block.data()))
        return CString();
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), CString::Formatted("\\StringFileInfo\\%s\\%s", table, key), &value, &length) ||
        length == 0)
        return CString();
    return CString(static_cast<const char16_t*>(value)).Trim();
}

TEST(ProgramFolder, HoldsEveryProgramWithItsOwnVersionBlock)
{
    const struct {
        const char* file;
        const char* table;
    } programs[] = {
        {"Velmora.exe", "040904b0"}, {"Start.exe", "040904b0"},    {"Gaskel.exe", "040904b0"},
        {"Cobrin.exe", "040904b0"},  {"Jostal.exe", "040904b0"},   {"Dorrik.exe", "040904b0"},
        {"Tamblo.exe", "040904b0"},  {"Pellwick.exe", "040904b0"}, {"Nobrak.exe", "040904b0"},
        {"Yalmer.exe", "040904b0"},  {"Ostrel.exe", "040704b0"},   {"MENU.EXE", "040904b0"},
    };
    for (const auto& p : programs) {
        const QFileInfo info(zumo::test::ProgramPath(QLatin1String(p.file)));
        ASSERT_TRUE(info.isFile()) << p.file;
        EXPECT_TRUE(info.isExecutable()) << p.file;
        EXPECT_EQ(VersionString(info.filePath(), "OriginalFilename", p.table), CString(p.file)) << p.file;
        EXPECT_EQ(VersionString(info.filePath(), "FileVersion", p.table), CString("2.1.15.0")) << p.file;
    }
    // The menu player also lands packed, as the file new projects receive.
    EXPECT_TRUE(QFileInfo(zumo::test::ProgramPath("MENU")).isFile());
}

TEST(ProgramFolder, VelmoraStartsAndKeepsRunning)
{
    QProcess velmora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    velmora.setProcessEnvironment(env);
    velmora.start(zumo::test::ProgramPath("Velmora.exe"), {});
    ASSERT_TRUE(velmora.waitForStarted(10000));
    // A program without a main window would have ended by now.
    EXPECT_FALSE(velmora.waitForFinished(1500));
    EXPECT_EQ(velmora.state(), QProcess::Running);
    velmora.kill();
    velmora.waitForFinished(5000);
}

} // namespace
