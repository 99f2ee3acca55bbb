// Velmora run as a process: the main window with its menus, toolbar, status panes and docked pane in
// both languages, the about box, the installation start, the update-ready start and the starts of
// the web message tool (the software information at start, the closing message at the end).
#include "platform/core/LaunchRecorder.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/VersionInfo.h"

#include "VelmoraProcess.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using zumo::test::VelmoraRun;

// The program file's version as its version block gives it ("2.1.15.0").
QString ProgramFileVersion()
{
    DWORD handle = 0;
    const CString program(zumo::test::ProgramPath("Velmora.exe"));
    std::vector<char> block(GetFileVersionInfoSizeW(program, &handle));
    LPVOID value = nullptr;
    UINT length = 0;
    if (block.empty() || !GetFileVersionInfoW(program, 0, static_cast<DWORD>(block.size()), block.data()) ||
        !VerQueryValueW(block.data(), CString(u"\\StringFileInfo\\040904b0\\FileVersion"), &value, &length))
        return QString();
    return QString::fromUtf16(static_cast<const char16_t*>(value)).trimmed();
}

// Its first three numbers as the update's six-digit version ("020115").
QString SixDigitVersion()
{
    const QStringList numbers = ProgramFileVersion().split('.');
    QString digits;
    for (int i = 0; i < 3 && i < numbers.size(); ++i)
        digits += QString::number(numbers[i].toInt()).rightJustified(2, '0');
    return digits;
}

class VelmoraStart : public zumo::test::VelmoraProcessFixture {
protected:
    int InstallValue() const
    {
        return static_cast<int>(GetPrivateProfileIntW(CString(u"Settings"), CString(u"INSTALL"), -1,
                                                      P("config/ZU-MO/registry/ZUMO-Vandora-V1.ini")));
    }

    // The web message tool's starts of a run: with " /SAVE=" (the software information) or with
    // " /KEYS=" (the closing message).
    static int YalmerStarts(const VelmoraRun& run, const char* kind)
    {
        int count = 0;
        for (const auto& launch : run.launches)
            if (launch.file.toQString().endsWith("Yalmer.exe") && launch.parameters.toQString().contains(kind))
                ++count;
        return count;
    }
};

TEST_F(VelmoraStart, ShowsTheMainWindowInBothLanguages)
{
    struct Case {
        const char* language;
        QStringList menus;
        const char* pane;
        const char* lang;
        const char* site;
    };
    const Case cases[] = {
        {"ENGLISH",
         {"menu &Project", "menu E&xtras", "menu &Add-on Software", "menu &Window", "menu &Help"},
         "pane Shortcuts|Outlook Bar|Menu Objects.",
         "ENU",
         "https://www.zu-mo.example"},
        {"GERMAN",
         {"menu &Projekt", "menu E&xtras", "menu &Zusatzsoftware", "menu &Fenster", "menu &Hilfe"},
         "pane Verknüpfungen|Outlook-Leiste|Menü-Objekte.",
         "GER",
         "https://www.zu-mo.example/de"},
    };
    for (const Case& c : cases) {
        const VelmoraRun run = Run({}, c.language);
        ASSERT_EQ(run.exitCode, 0) << c.language;
        QStringList expected{"title Velmora", "visible 1"};
        expected << c.menus << "toolbar 32771,32772,32774,0,32778,32841,0,32840,57664"
                 << "status 2 350" << c.pane << "windows 0";
        EXPECT_EQ(run.description, expected);
        // The software information is fetched at the start; the closing message asked at the end.
        ASSERT_EQ(YalmerStarts(run, "/SAVE="), 1);
        ASSERT_EQ(YalmerStarts(run, "/KEYS="), 1);
        EXPECT_EQ(run.launches.back().parameters,
                  CString(" /SERVER=") + c.site + " /LANG=" + c.lang + " /KEYS=UPGRADE|UPDATE|MESSAGE");
        EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join('\n').toStdString();
    }
}

TEST_F(VelmoraStart, AboutBoxShowsTheProgramVersion)
{
    const QString version = ProgramFileVersion();
    ASSERT_FALSE(version.isEmpty());

    for (const char* language : {"ENGLISH", "GERMAN"}) {
        const VelmoraRun run = Run({}, language, "57664", "dialog 100\npress 1\n");
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.dialogs.size(), 1);
        const QStringList fields = run.dialogs.front().split('\t');
        ASSERT_GE(fields.size(), 5);
        EXPECT_EQ(fields[0], "100");
        EXPECT_EQ(fields[1], "1");
        EXPECT_EQ(fields[2], language[0] == 'G' ? "Info über Velmora" : "About Velmora");
        EXPECT_TRUE(fields.contains("1203=" + version)) << run.dialogs.front().toStdString();
    }
}

TEST_F(VelmoraStart, InstallationStartEndsWithoutAWindow)
{
    const VelmoraRun run = Run({"/INSTALL=1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.description.isEmpty());
    EXPECT_EQ(InstallValue(), 1);
    EXPECT_EQ(YalmerStarts(run, "/"), 0);
    EXPECT_TRUE(run.boxes.isEmpty());
    // The update chain: the copy of the update launcher in the private temporary folder, told where
    // the program lies and whom to restart.
    ASSERT_EQ(run.launches.size(), 1u);
    const QString launcher = QString(run.launches.front().file.toQString()).replace('\\', '/');
    EXPECT_TRUE(launcher.endsWith("/ZUMO/UDM3/Pellwick.exe")) << launcher.toStdString();
    const QString parameters = run.launches.front().parameters.toQString();
    EXPECT_TRUE(parameters.startsWith("/NOBRAK=\"")) << parameters.toStdString();
    EXPECT_TRUE(parameters.contains("/ZUMO/UDM3/Nobrak.exe\" /TRACE=0") ||
                parameters.contains("\\ZUMO\\UDM3\\Nobrak.exe\" /TRACE=0"))
        << parameters.toStdString();
    EXPECT_TRUE(parameters.contains(" /APP=Vandora /PROGFOLDER=\""));
    EXPECT_TRUE(parameters.endsWith(" /LAUNCH=\"Velmora.exe\" /SWVERSION=" + SixDigitVersion() + " /LANG=ENU"))
        << parameters.toStdString();
}

TEST_F(VelmoraStart, FirstCommandAfterAnUpdateOrAnInstallation)
{
    const QString updated = "ZUMO-Vandora-V1\tThe software was successfully updated.";
    struct Case {
        QStringList arguments;
        bool afterInstallation; // a run with /INSTALL=1 came first
        bool window;
        bool updatedBox;
        int fetches; // command 365
        int install; // Settings/INSTALL afterwards
    };
    const Case cases[] = {
        {{"/UPDATEREADY=100302|12|"}, false, true, true, 0, 0},
        {{"/updateready=100302|12|"}, false, true, true, 0, 0},
        {{"/UPDATEREADY="}, false, true, false, 1, 0},
        // After an installation the update's restart posts nothing and ends the carry-over.
        {{"/UPDATEREADY=100302|12|"}, true, true, false, 0, 0},
        {{}, true, true, false, 1, 0},
        {{"/INSTALL=0"}, false, true, false, 1, 0},
        {{"/INSTALL="}, false, true, false, 1, 0},
        {{"/INSTALL=1x"}, false, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        QDir(Q("config")).removeRecursively();
        QDir().mkpath(Q("config"));
        if (c.afterInstallation) {
            ASSERT_EQ(Run({"/INSTALL=1"}).exitCode, 0);
        }
        const VelmoraRun run = Run(c.arguments);
        const std::string label =
            c.arguments.join(' ').toStdString() + (c.afterInstallation ? " after /INSTALL=1" : "");
        EXPECT_EQ(run.exitCode, 0) << label;
        EXPECT_EQ(!run.description.isEmpty(), c.window) << label;
        EXPECT_EQ(run.boxes.size() == 1 && run.boxes.front().startsWith(updated), c.updatedBox) << label;
        if (!c.updatedBox) {
            EXPECT_TRUE(run.boxes.isEmpty()) << label;
        }
        EXPECT_EQ(YalmerStarts(run, "/SAVE="), c.fetches) << label;
        EXPECT_EQ(InstallValue(), c.install) << label;
    }
}

} // namespace
