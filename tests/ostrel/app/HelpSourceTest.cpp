// The choice of the help shown: the container named on the command line (copied into its working
// folder), else the one beside the program; the command line's topic, and the working folder.
#include "support/HelpContainerWriter.h"

#include "ostrel/CZUMO_Resource.h"
#include "ostrel/HelpArgument.h"
#include "ostrel/HelpSource.h"
#include "ostrel/WorkingFolder.h"

#include "foundation/PathHelpers.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

using zumo::test::ContainerWriter;

// Path texts made by the viewer join with "\\": compared with "/" throughout.
QString Slashed(const CString& path)
{
    QString text = path.toQString();
    return text.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The configuration goes into fixed entry 1 and one page follows as content, so the container can
// be read for its name and title and also has a start page of its own.
QByteArray Container(const char* configuration)
{
    ContainerWriter writer;
    writer.SetFixed(1, "config.ini", configuration);
    writer.Add("index.htm", "<html>start</html>");
    return writer.Build();
}

class HelpSource : public zumo::test::TempFolderFixture {
protected:
    // The base fixture comes first, before the folders for named containers, the program and the
    // data root are made. ZUMO_APPDATA_DIR then points the data root at the test's own "appdata"
    // folder, so copies and working folders stay inside the temporary tree.
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        QDir().mkpath(Q("help"));
        QDir().mkpath(Q("elsewhere"));
        QDir().mkpath(Q("a"));
        QDir().mkpath(Q("b"));
        m_appData = std::make_unique<zumo::test::ScopedEnv>("ZUMO_APPDATA_DIR", Q("appdata"));
        QDir().mkpath(Q("appdata"));
        QDir().mkpath(Q("program"));
        help.programFolder = P("program");
    }

    // The working folder of a help name, with the pages an opening would have extracted.
    QString WorkingFolder(const QString& helpName) const { return Q("appdata/ZU-MO/Ostrel/" + helpName); }

    // An opening that takes the folder of the copy as the working folder and its index.htm as the
    // start page; it records the paths it was given.
    bool Choose(const CString& argument)
    {
        // The argument is split before the choice, because ChooseHelpSource takes its input from
        // the fields of help. "Guide.qbvf?Public/guide-archive.htm#top" gives the container path,
        // the topic "Public/guide-archive.htm" and the fragment "#top" with its sign.
        help.helpArgument = argument;
        SplitHelpArgument(argument, help.settings.containerPath, help.topic, help.settings.fragment);
        return ChooseHelpSource(help, CZUMO_Resource(),
                                [this](HelpSettings& settings, const CString& path, CString& start) {
                                    // The path is recorded before the result is known, so openings
                                    // that fail are counted too.
                                    opened.push_back(Slashed(path));
                                    CString folder;
                                    GetFolderPart(path, folder);
                                    settings.workingFolder = folder;
                                    // The start page is named whether or not such a file exists,
                                    // which leaves the check for its existence to
                                    // ChooseHelpSource.
                                    start = folder + "\\index.htm";
                                    // The lambda captures this, so the flag is read when the
                                    // opening happens and a test can change it between two calls.
                                    return openSucceeds;
                                });
    }

    // The state is kept from one Choose to the next within a test, so a later call starts with the
    // settings the earlier one left behind.
    HelpStartup help;
    // Paths add up over the calls of a test. A test that wants the count of a single call has to
    // clear the list first.
    std::vector<QString> opened;
    bool openSucceeds = true;

private:
    // Held as a member so that the redirected data root lasts as long as the fixture and is not
    // given up at the end of SetUp.
    std::unique_ptr<zumo::test::ScopedEnv> m_appData;
};

TEST_F(HelpSource, ShowsTheNamedContainerFromItsCopyWithTheTopicOfTheCommandLine)
{
    Write("help/Guide.qbvf", Container("[APP]\nNAME=Guide\n[OPTIONS]\ntitle=The Guide\n"));
    // The opening used here extracts nothing, so the pages a real one would leave in the working
    // folder are created by hand. The folder name "Guide" comes from NAME in the configuration.
    Touch("appdata/ZU-MO/Ostrel/Guide/index.htm");
    Touch("appdata/ZU-MO/Ostrel/Guide/Public/guide-archive.htm");

    ASSERT_TRUE(Choose(P("help/Guide.qbvf") + "?Public/guide-archive.htm#top"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], WorkingFolder("Guide") + "/Guide.qbvf"); // the copy, never the original
    EXPECT_TRUE(QFileInfo(WorkingFolder("Guide") + "/Guide.qbvf").isFile());
    EXPECT_EQ(Slashed(help.settings.startPage), WorkingFolder("Guide") + "/Public/guide-archive.htm");
    EXPECT_EQ(help.settings.fragment, CString("#top"));
    EXPECT_EQ(help.settings.titleOption, CString("The Guide"));
    EXPECT_EQ(help.settings.helpTitle, CString("The Guide"));
}

TEST_F(HelpSource, AMissingTopicLeavesTheStartPageAndARelativeContainerIsTakenFromTheProgramFolder)
{
    Write("program/Help.qbvf", Container("[APP]\nNAME=Manual\n"));
    Touch("appdata/ZU-MO/Ostrel/Manual/index.htm");

    ASSERT_TRUE(Choose("Help.qbvf?Public/missing.htm"));
    // The relative name is completed with programFolder, and the full path is written back into
    // the settings.
    EXPECT_EQ(Slashed(help.settings.containerPath), Q("program/Help.qbvf"));
    EXPECT_EQ(Slashed(help.settings.startPage), WorkingFolder("Manual") + "/index.htm");
}

// Without a NAME in the configuration the working folder is called TMP-APP. The page stays in
// topic, but it is not applied to the container found beside the program, although the page exists
// there.
TEST_F(HelpSource, APageAloneUsesTheContainerBesideTheProgramWithoutThePage)
{
    Write("program/Help.qbvf", Container("[OPTIONS]\ntitle=x\n"));
    Touch("appdata/ZU-MO/Ostrel/TMP-APP/index.htm");
    Touch("appdata/ZU-MO/Ostrel/TMP-APP/Public/archive.htm");

    ASSERT_TRUE(Choose("Public\\archive.htm"));
    EXPECT_EQ(help.topic, CString("Public\\archive.htm"));
    // The expected path ends in the lower-case name, not in the spelling used when the file was
    // written above.
    EXPECT_EQ(Slashed(help.settings.containerPath), Q("program/help.qbvf"));
    EXPECT_EQ(Slashed(help.settings.startPage), WorkingFolder("TMP-APP") + "/index.htm");
}

// The opening succeeds and proposes an index.htm that nobody created. The choice is then refused
// and the proposed page does not reach the settings.
TEST_F(HelpSource, BesideTheProgramAHelpCountsOnlyWithAnExistingStartPage)
{
    Write("program/help.qbvf", Container("[APP]\nNAME=Empty\n"));
    EXPECT_FALSE(Choose(CString())); // opened, but its start page does not exist
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(help.settings.startPage.IsEmpty());
}

TEST_F(HelpSource, ANamedContainerThatFailsToOpenFallsBackToTheOneBesideTheProgram)
{
    Write("elsewhere/Broken.qbvf", "not a container");
    // There is no container beside the program yet, so after the unreadable one nothing is left to
    // fall back on.
    EXPECT_FALSE(Choose(P("elsewhere/Broken.qbvf")));
    EXPECT_TRUE(opened.empty()); // its configuration could not be read

    Write("elsewhere/Locked.qbvf", Container("[APP]\nNAME=Locked\n"));
    Write("program/help.qbvf", Container("[APP]\nNAME=Beside\n"));
    Touch("appdata/ZU-MO/Ostrel/Beside/index.htm");
    openSucceeds = false;
    EXPECT_FALSE(Choose(P("elsewhere/Locked.qbvf")));
    // Both candidates were tried, first the copy of Locked and then the one beside the program,
    // and both openings were refused.
    EXPECT_EQ(opened.size(), 2u);
    openSucceeds = true;
    // Forgets the two refused openings, so that the next count covers the last call alone.
    opened.clear();
    ASSERT_TRUE(Choose(P("elsewhere/Missing.qbvf")));
    // The missing file never reaches the opening, so the single path recorded is the copy of the
    // container beside the program.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], WorkingFolder("Beside") + "/help.qbvf");
    EXPECT_EQ(help.settings.helpName, CString("Beside")); // the last configuration read wins
}

TEST_F(HelpSource, TwoContainersWithOneNameShareTheirWorkingFolder)
{
    // The folder is chosen by NAME alone, while each copy keeps its own file name. One.qbvf and
    // Two.qbvf therefore lie side by side in "Shared" and neither replaces the other.
    Write("a/One.qbvf", Container("[APP]\nNAME=Shared\n"));
    Write("b/Two.qbvf", Container("[APP]\nNAME=Shared\n"));
    Touch("appdata/ZU-MO/Ostrel/Shared/index.htm");
    ASSERT_TRUE(Choose(P("a/One.qbvf")));
    ASSERT_TRUE(Choose(P("b/Two.qbvf")));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(QFileInfo(opened[0]).path(), QFileInfo(opened[1]).path());
    EXPECT_TRUE(QFileInfo(WorkingFolder("Shared") + "/One.qbvf").isFile());
    EXPECT_TRUE(QFileInfo(WorkingFolder("Shared") + "/Two.qbvf").isFile());
}

TEST_F(HelpSource, TheDataRootIsTheAppDataFolderAndTheWorkingFolderIsMadeBelowIt)
{
    CString root;
    ASSERT_TRUE(GetDataRootFolder(root));
    EXPECT_EQ(root, P("appdata"));
    CString folder;
    // The caller passes only the help's name and the root. The levels "ZU-MO/Ostrel" between them
    // are added by the call, and the whole chain of folders is created.
    ASSERT_TRUE(MakeWorkingFolder("Name", root, folder));
    EXPECT_TRUE(QFileInfo(WorkingFolder("Name")).isDir());
}

} // namespace
