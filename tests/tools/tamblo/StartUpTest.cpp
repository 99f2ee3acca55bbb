// How the template browser starts: its command line and where it finds the template library.
#include "tools/tamblo/CMyCommandLineInfo.h"
#include "tools/tamblo/TemplateFolders.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the steps before a template can be chosen: reading the command line, finding the template
// library, locating a category's folders and listing its images. The search tries the profile's
// folder, then the program's, then the one below APPDATA, and its result keeps the accepted folder
// apart from the folder to be stored. The tests create just the folders a case needs and often
// reuse output variables, so that a value left over from the call before would show.
class StartUp : public zumo::test::TempFolderFixture {};

TEST_F(StartUp, TheCommandLineTakesTheSwitchesInAnyCaseAndKeepsTheValuesAsWritten)
{
    // The only program file that exists. The path to Missing.exe is still kept, but without a file
    // the started flag stays off.
    Touch("Prog/Velmora.exe");
    // A null velmora means that no path is expected; in the last case the argument without a
    // switch changes nothing.
    const struct {
        std::vector<CString> arguments;
        const char* velmora;
        const char* folder;
        bool started;
        bool trace;
    } cases[] = {
        {{CString(u"/VELMORA=") + P("Prog/Velmora.exe"), CString(u"/RESOURCEFOLDER=") + P("Work/_TambloFiles")},
         "Prog/Velmora.exe",
         "Work/_TambloFiles",
         true,
         false},
        {{CString(u"-velmora=") + P("Prog/Velmora.exe"), CString(u"/trace=1")}, "Prog/Velmora.exe", "", true, true},
        {{CString(u"/VELMORA=") + P("Prog/Missing.exe")}, "Prog/Missing.exe", "", false, false},
        {{CString(u"/TRACE=0"), CString(u"plain.txt")}, nullptr, "", false, false},
    };
    for (const auto& c : cases) {
        // Every case needs at least one argument, as front() on an empty vector is undefined.
        SCOPED_TRACE(c.arguments.front().toQString().toStdString());
        CMyCommandLineInfo info;
        ParseCommandLine(info, c.arguments);
        EXPECT_EQ(info.m_strVelmoraPath, c.velmora ? P(c.velmora) : CString());
        EXPECT_EQ(info.m_strResourceFolder, *c.folder ? P(c.folder) : CString());
        EXPECT_EQ(info.m_bStartedByVelmora == TRUE, c.started);
        EXPECT_EQ(info.m_bTrace == TRUE, c.trace);
    }
}

TEST_F(StartUp, TheLibraryIsTheFirstCandidateWithABackgroundFolder)
{
    // Points the APPDATA candidate into the temporary folder until the test ends, so a library
    // installed on the machine is not found.
    zumo::test::ScopedEnv appData("ZUMO_APPDATA_DIR", Q("appdata"));
    QDir().mkpath(Q("profile/Background"));
    QDir().mkpath(Q("prog/ZUMO-Vandora-Templates/Background"));
    QDir().mkpath(Q("appdata/ZUMO/ZUMO-Vandora-Templates/Background"));
    QDir().mkpath(Q("empty"));

    // The profile's folder wins.
    tamblo::TemplateFolderSearch found = tamblo::FindTemplateFolder(P("profile"), P("prog"));
    EXPECT_EQ(found.templateFolder, P("profile"));
    EXPECT_EQ(found.storeFolder, P("profile"));
    // A missing profile folder gives way to the program folder's library.
    found = tamblo::FindTemplateFolder(P("missing"), P("prog"));
    EXPECT_EQ(found.templateFolder, P("prog") + "\\ZUMO-Vandora-Templates");
    // An existing folder without "Background": on to APPDATA.
    found = tamblo::FindTemplateFolder(P("empty"), P("prog"));
    EXPECT_EQ(found.templateFolder, P("appdata") + "\\ZUMO\\ZUMO-Vandora-Templates");
}

TEST_F(StartUp, WithoutAnyLibraryTheFolderStaysEmptyAndAnExistingCandidateIsKept)
{
    zumo::test::ScopedEnv appData("ZUMO_APPDATA_DIR", Q("appdata"));
    // There is no "Background" folder inside, so this candidate exists but cannot be accepted.
    QDir().mkpath(Q("appdata/ZUMO/ZUMO-Vandora-Templates"));
    tamblo::TemplateFolderSearch found = tamblo::FindTemplateFolder(P("nothing"), P("prog"));
    EXPECT_TRUE(found.templateFolder.IsEmpty());
    // The last candidate exists as a folder: it is written back though it was not accepted.
    EXPECT_EQ(found.storeFolder, P("appdata") + "\\ZUMO\\ZUMO-Vandora-Templates");

    // With the last candidate gone as well, there is no folder left to store.
    QDir(Q("appdata")).removeRecursively();
    found = tamblo::FindTemplateFolder(P("nothing"), P("prog"));
    EXPECT_TRUE(found.templateFolder.IsEmpty());
    EXPECT_TRUE(found.storeFolder.IsEmpty());
}

TEST_F(StartUp, ScanningACategoryNeedsItsThumbnailFolder)
{
    QDir().mkpath(Q("lib/Background/Thumbnail"));
    QDir().mkpath(Q("lib/Background/Data"));
    // The title bar category gets neither a Thumbnail nor a Data folder.
    QDir().mkpath(Q("lib/Titlebar"));
    tamblo::CProject project;
    project.SetFolder(P("lib"));
    CString category, thumbnails, data;
    EXPECT_TRUE(tamblo::ScanTemplateFolders(project, 1, category, thumbnails, data));
    EXPECT_EQ(category, P("lib") + "\\Background");
    EXPECT_EQ(thumbnails, P("lib") + "\\Background\\Thumbnail");
    EXPECT_EQ(data, P("lib") + "\\Background\\Data");

    // Kind 2 is the title bar. The scan fails, yet it fills in the category and clears the data
    // path that still held the background's.
    EXPECT_FALSE(tamblo::ScanTemplateFolders(project, 2, category, thumbnails, data));
    EXPECT_EQ(category, P("lib") + "\\Titlebar");
    EXPECT_TRUE(data.IsEmpty());

    project.SetFolder(P("missing"));
    // If the library folder itself is missing, the category is cleared too.
    EXPECT_FALSE(tamblo::ScanTemplateFolders(project, 1, category, thumbnails, data));
    EXPECT_TRUE(category.IsEmpty());
}

TEST_F(StartUp, ImageFilesAreListedGifThenJpgThenBmp)
{
    for (const char* name : {"a.bmp", "b.jpg", "c.gif", "d.png", "e.GIF"})
        Touch(QString("thumbs/") + name);
    CString list;
    // Four of the five files: the png is left out, while "e.GIF" counts although its extension is
    // in upper case.
    EXPECT_EQ(tamblo::ListImageFiles(P("thumbs"), list), 4);
    // The extension decides before the name, so c.gif stands ahead of a.bmp.
    EXPECT_EQ(list, "c.gif|e.GIF|b.jpg|a.bmp|");
    EXPECT_EQ(tamblo::ListImageFiles(P("missing"), list), 0);
    // The list from the call before is emptied, not left as it was.
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
