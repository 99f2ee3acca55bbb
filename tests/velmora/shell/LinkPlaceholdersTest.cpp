/*
 * Checks how link texts are made ready for the menu project. Files outside the project root are
 * copied into its FILES folder or a named sub folder, viewer placeholders become copies of the
 * viewer programs, and root paths turn into %CURRENTDIR% forms and back. The tests run on real
 * files in a temporary project, so they check the copied contents as well as the returned texts,
 * and message boxes are intercepted to count the errors shown.
 */
#include "velmora/shell/LinkPlaceholders.h"

#include "velmora/shell/CAppState.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/MessageBox.h"
#include "velmora/model/CLink.h"

#include "support/LinkProjectFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A project "Demo" in a fresh folder, a program folder with the viewers and the PDF error pages,
// and outside documents beside them.
class LinkPlaceholdersTest : public zumo::test::LinkProjectFixture {
protected:
    // The base fixture goes first, because these files are added to the folders it sets up. The
    // two readme.txt files differ in content, so a test can tell which one was copied, and ROOT2
    // lies beside ROOT to catch a root check that compares only the beginning of a path.
    void SetUp() override
    {
        LinkProjectFixture::SetUp();
        Touch("docs/manual.pdf", "pdf");
        Touch("a/readme.txt", "first");
        Touch("b/readme.txt", "second");
        Touch("arc/data.zumoar", "archive");
        Touch("arc/Data.ZUMOAR", "ARCHIVE");
        Touch("projects/Demo/ROOT2/beside.txt", "beside");
    }

    // "{root}", "{files}" and "{t}" (the case's folder) in a text replaced by their paths.
    CString Fill(const char* pattern) const
    {
        // Inputs and expected texts both go through here, so a table row can name folders that are
        // known only at run time. A text without these markers comes back unchanged.
        CString text(pattern);
        text.Replace(CString("{root}"), m_state.GetRootFolder());
        text.Replace(CString("{files}"), m_state.m_strFilesFolder);
        text.Replace(CString("{t}"), CString(m_root));
        return text;
    }
    QByteArray ReadPath(const CString& path) const
    {
        // The code under test returns paths with backslashes; they are turned into slashes so that
        // the file can be opened on any platform.
        return zumo::test::ReadAll(QString(path.toQString()).replace('\\', '/'));
    }
};

TEST_F(LinkPlaceholdersTest, ExpandsStoredTextsAsTheMenuNeedsThem)
{
    // The sub folder picks the target: without one a copy goes to the FILES folder, with
    // "RESOURCE" to that folder under the root. For "<{t}/arc/data.zumoar> /TARGET=%USER%" only
    // the part between the brackets is copied and replaced; the added blank and the one already
    // there give the two blanks expected.
    const struct {
        const char* text;
        const char* subFolder;
        const char* expected;
    } cases[] = {
        // Placeholders the menu player resolves pass through.
        {"%CURRENTDIR%\\FILES\\x.txt", "", "%CURRENTDIR%\\FILES\\x.txt"},
        {"%OS%msiexec.exe /a <{t}/docs/manual.pdf>", "", "%OS%msiexec.exe /a <{t}/docs/manual.pdf>"},
        {"%LISTBOX%", "", "%LISTBOX%"},
        {"", "", ""},
        // An outside document is copied into the base folder.
        {"{t}/docs/manual.pdf", "", "{files}\\manual.pdf"},
        {"{t}/docs/manual.pdf", "RESOURCE", "{root}\\RESOURCE\\manual.pdf"},
        // A folder beside the root whose name only begins like it is outside the project.
        {"{root}2/beside.txt", "", "{files}\\beside.txt"},
        // Only the bracketed part is prepared; a blank follows ">" before the suffix as written.
        {"<{t}/arc/data.zumoar> /TARGET=%USER%", "", "<{files}\\data.zumoar>  /TARGET=%USER%"},
        {"x <FILES\\x.txt> y", "", "x <FILES\\x.txt>  y"},
        // Viewers come from the program folder; what followed the placeholder is dropped.
        {"%GASKEL% /CLOSEALL=1 /MENUBAR=0", "", "{files}\\Gaskel.exe"},
        {"%COBRIN%", "RESOURCE", "{root}\\RESOURCE\\Cobrin.exe"},
        // Neither a switch nor a relative path that names no file is touched.
        {"/CLOSEALL=1", "", "/CLOSEALL=1"},
        {"FILES\\x.txt", "", "FILES\\x.txt"},
        {"{t}/docs/missing.pdf", "", "{t}/docs/missing.pdf"},
    };
    zumo::MessageBoxInterceptor boxes;
    for (const auto& c : cases)
        EXPECT_EQ(ExpandLinkPlaceholders(m_state, Fill(c.text), CString(c.subFolder)), Fill(c.expected)) << c.text;
    // The root folder in another letter case still is the project, even for an existing file.
    CString inRoot = m_state.GetRootFolder() + "/RESOURCE/START.MENU";
    // Taken for an outside file, this path would come back as a copy in the FILES folder; the
    // unchanged text shows that the root is recognised without regard to letter case.
    inRoot.MakeLower();
    EXPECT_EQ(ExpandLinkPlaceholders(m_state, inRoot, CString()), inRoot);
    EXPECT_TRUE(boxes.Calls().empty());
    // The right path alone does not prove a copy, so the contents are read too.
    EXPECT_EQ(ReadPath(Fill("{files}\\manual.pdf")), "pdf");
    EXPECT_EQ(ReadPath(Fill("{root}\\RESOURCE\\Cobrin.exe")), "cobrin");
}

TEST_F(LinkPlaceholdersTest, OutsideFilesOfTheSameNameGetDistinctCopies)
{
    const CString first = ExpandLinkPlaceholders(m_state, P("a/readme.txt"), CString());
    // The name readme.txt is now taken by a file with other contents, so this copy becomes
    // readme_2.txt.
    const CString second = ExpandLinkPlaceholders(m_state, P("b/readme.txt"), CString());
    EXPECT_EQ(first, Fill("{files}\\readme.txt"));
    EXPECT_EQ(second, Fill("{files}\\readme_2.txt"));
    EXPECT_EQ(ReadPath(first), "first");
    EXPECT_EQ(ReadPath(second), "second");
    // Choosing either file again finds its copy instead of making another.
    EXPECT_EQ(ExpandLinkPlaceholders(m_state, P("b/readme.txt"), CString()), second);
    EXPECT_EQ(ExpandLinkPlaceholders(m_state, P("a/readme.txt"), CString()), first);
    // Four calls, two files: the repeated choices added nothing.
    EXPECT_EQ(Entries("projects/Demo/ROOT/FILES").filter("readme").size(), 2);
}

TEST_F(LinkPlaceholdersTest, ResourcesFromOutsideLandInTheResourceFolderUnderDistinctNames)
{
    Touch("a/bg.png", "first");
    Touch("b/bg.png", "second");
    // CopyResourceToProject rewrites its argument in place and returns whether it succeeded, so
    // each path needs a variable. A path already in %CURRENTDIR% form and an empty one count as
    // success and stay as they are.
    CString first = P("a/bg.png");
    CString second = P("b/bg.png");
    CString inProject = Fill("%CURRENTDIR%\\RESOURCE\\x.png");
    CString empty;
    EXPECT_TRUE(CopyResourceToProject(m_state, first));
    EXPECT_TRUE(CopyResourceToProject(m_state, second));
    EXPECT_TRUE(CopyResourceToProject(m_state, inProject));
    EXPECT_TRUE(CopyResourceToProject(m_state, empty));
    EXPECT_EQ(first, Fill("{root}\\RESOURCE\\bg.png"));
    EXPECT_EQ(second, Fill("{root}\\RESOURCE\\bg_2.png"));
    EXPECT_EQ(ReadPath(first), "first");
    EXPECT_EQ(ReadPath(second), "second");
    EXPECT_EQ(inProject, CString("%CURRENTDIR%\\RESOURCE\\x.png"));
    EXPECT_TRUE(empty.IsEmpty());

    zumo::MessageBoxInterceptor boxes;
    CString missing = P("a/missing.png");
    // A missing resource is an error with one message, whereas ExpandLinkPlaceholders hands a
    // missing file's path back without any.
    EXPECT_FALSE(CopyResourceToProject(m_state, missing));
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

TEST_F(LinkPlaceholdersTest, FailedCopyShowsTheFileMessageAndGivesAnEmptyPath)
{
    // The sources exist and can be read; only writing into the FILES folder fails, which isolates
    // the copy step.
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, m_state.m_strFilesFolder);
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(ExpandLinkPlaceholders(m_state, P("docs/manual.pdf"), CString()), CString());
    EXPECT_EQ(ExpandLinkPlaceholders(m_state, CString("%GASKEL%"), CString()), CString());
    // Stops the test here if a box is missing, since the next lines index both.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    // The message names the source file, not the target.
    EXPECT_TRUE(boxes.Calls()[0].text.Find(CString(Q("docs/manual.pdf"))) >= 0) << boxes.Calls()[0].text.toStdString();
    EXPECT_TRUE(boxes.Calls()[1].text.Find(CString(Q("prog/Gaskel.exe"))) >= 0) << boxes.Calls()[1].text.toStdString();
}

TEST_F(LinkPlaceholdersTest, WithoutAProjectNothingIsCopied)
{
    m_state.m_project.Reset();
    // The state holds folder paths of its own, so they must be refreshed after the project is
    // reset.
    m_state.UpdateProjectFolders();
    zumo::MessageBoxInterceptor boxes;
    // An outside path is still usable without a project and comes back unchanged; a viewer
    // placeholder has nowhere to be copied to and gives an empty text.
    EXPECT_EQ(ExpandLinkPlaceholders(m_state, P("docs/manual.pdf"), CString()), P("docs/manual.pdf"));
    EXPECT_EQ(ExpandLinkPlaceholders(m_state, CString("%GASKEL%"), CString()), CString());
    EXPECT_EQ(CopyPdfErrorPage(m_state), CString());
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(LinkPlaceholdersTest, ArchiveLinkPreparesOnlyTheArchivePart)
{
    // What follows "?" names an entry inside the archive. It is set aside while the archive is
    // copied and then put back unchanged.
    EXPECT_EQ(ExpandArchiveLink(m_state, P("arc/Data.ZUMOAR") + "?docs\\read.txt", CString()),
              Fill("{files}\\Data.ZUMOAR?docs\\read.txt"));
    EXPECT_EQ(ReadPath(Fill("{files}\\Data.ZUMOAR")), "ARCHIVE");
    EXPECT_EQ(ExpandArchiveLink(m_state, P("docs/manual.pdf"), CString()), Fill("{files}\\manual.pdf"));
}

TEST_F(LinkPlaceholdersTest, RootFolderAndCurrentDirFormsTurnIntoEachOther)
{
    // The root is replaced wherever it stands as a whole path: at the start or after "<" or "=",
    // and followed by a separator or the end. So "{root}2\\x" and "x{root}\\y" stay, while both
    // places in the bracketed row change. A slash right after the root becomes a backslash.
    const struct {
        const char* text;
        const char* relative;
    } toCurrentDir[] = {
        {"{root}\\FILES\\a.pdf", "%CURRENTDIR%\\FILES\\a.pdf"},
        {"{root}/FILES/a.pdf", "%CURRENTDIR%\\FILES\\a.pdf"},
        {"<{root}/a.zumoar> /X={root}/b", "<%CURRENTDIR%\\a.zumoar> /X=%CURRENTDIR%\\b"},
        {"{root}", "%CURRENTDIR%"},
        {"{root}2\\x", "{root}2\\x"},
        {"x{root}\\y", "x{root}\\y"},
    };
    for (const auto& c : toCurrentDir) {
        CString text = Fill(c.text);
        ReplaceRootWithCurrentDir(m_state, text);
        EXPECT_EQ(text, Fill(c.relative)) << c.text;
    }
    // Unlike ExpandLinkPlaceholders, which accepts the root in another letter case, this function
    // leaves an upper-case root alone.
    CString otherCase = m_state.GetRootFolder();
    otherCase.MakeUpper();
    CString text = otherCase + "\\x";
    ReplaceRootWithCurrentDir(m_state, text);
    EXPECT_EQ(text, otherCase + "\\x"); // the replacement keeps to the exact case

    // A drive letter, a server share and a leading slash mark a path as absolute, and it is kept.
    // Other texts are taken as relative to the root, with or without %CURRENTDIR% in front.
    const struct {
        const char* stored;
        const char* resolved;
    } resolved[] = {
        {"E:\\x", "E:\\x"},
        {"\\\\server\\share\\x", "\\\\server\\share\\x"},
        {"/srv/x", "/srv/x"},
        {"img\\a.png", "{root}\\img\\a.png"},
        {"%CURRENTDIR%\\img\\a.png", "{root}\\img\\a.png"},
        {"", "{root}\\"},
    };
    for (const auto& c : resolved) {
        CString path = Fill(c.stored);
        ResolveCurrentDirPath(m_state, path);
        EXPECT_EQ(path, Fill(c.resolved)) << c.stored;
    }
}

TEST_F(LinkPlaceholdersTest, LinkPathsBecomeProjectPaths)
{
    // Each field is first expanded, with copying where needed, and then made relative:
    // docs/manual.pdf becomes {files}\\manual.pdf and then %CURRENTDIR%\\FILES\\manual.pdf. The
    // folder already lies under the root, so only its form changes, and %INTERN% passes through.
    CLink link;
    link.m_strDocFile = P("docs/manual.pdf");
    link.m_strExeFile = "%GASKEL%";
    link.m_strParamFile = Fill("<{t}/arc/data.zumoar> /TARGET=%USER%");
    link.m_strFolderFile = Fill("{root}/FILES/sub");
    link.m_strErrorFile = "%INTERN%";
    MakeLinkPathsRelative(m_state, link, CString());
    EXPECT_EQ(link.m_strDocFile, CString("%CURRENTDIR%\\FILES\\manual.pdf"));
    EXPECT_EQ(link.m_strExeFile, CString("%CURRENTDIR%\\FILES\\Gaskel.exe"));
    EXPECT_EQ(link.m_strParamFile, CString("<%CURRENTDIR%\\FILES\\data.zumoar>  /TARGET=%USER%"));
    EXPECT_EQ(link.m_strFolderFile, CString("%CURRENTDIR%\\FILES\\sub"));
    EXPECT_EQ(link.m_strErrorFile, CString("%INTERN%"));
}

TEST_F(LinkPlaceholdersTest, ViewerFollowsTheDocumentsExtension)
{
    // The extension decides, in any letter case. An extension without a viewer gives an empty
    // text, and so does "rtf", which has no dot and thus no extension.
    const struct {
        const char* document;
        const char* viewer;
    } cases[] = {
        {"a.RTF", "{files}\\Gaskel.exe"},
        {"a.txt", "{files}\\Cobrin.exe"},
        {"a.Html", "{files}\\Cobrin.exe"},
        {"a.pdf", "{files}\\Cobrin.exe"},
        {"a.swf", "{files}\\Cobrin.exe"},
        {"a.doc", ""},
        {"rtf", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetViewerForFile(m_state, CString(c.document)), Fill(c.viewer)) << c.document;
    // These give the viewers in the %CURRENTDIR% form that links store, where GetViewerForFile
    // gives full paths.
    EXPECT_EQ(MakeCobrinCommand(m_state), CString("%CURRENTDIR%\\FILES\\Cobrin.exe"));
    EXPECT_EQ(MakeGaskelCommand(m_state), CString("%CURRENTDIR%\\FILES\\Gaskel.exe"));
}

TEST_F(LinkPlaceholdersTest, PdfErrorPageIsCopiedOnceInTheUiLanguage)
{
    m_state.SetUiLanguage("GERMAN");
    EXPECT_EQ(CopyPdfErrorPage(m_state), CString("%CURRENTDIR%\\RESOURCE\\pdf-error.htm"));
    EXPECT_EQ(Read("projects/Demo/ROOT/RESOURCE/pdf-error.htm"), "<p>de</p>");
    // The second call finds the copy and gives the same form.
    m_state.SetUiLanguage("ENGLISH");
    // The language matters only when the copy is made: the German page stays in place after the
    // switch to English.
    EXPECT_EQ(CopyPdfErrorPage(m_state), CString("%CURRENTDIR%\\RESOURCE\\pdf-error.htm"));
    EXPECT_EQ(Read("projects/Demo/ROOT/RESOURCE/pdf-error.htm"), "<p>de</p>");

    // A copy that fails is silent.
    QFile::remove(Q("projects/Demo/ROOT/RESOURCE/pdf-error.htm"));
    // Both files have to go: a copy still in the project would be found first, and the English
    // source is the one the current language asks for.
    QFile::remove(Q("prog/pdf-error-en.htm"));
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(CopyPdfErrorPage(m_state), CString());
    EXPECT_TRUE(boxes.Calls().empty());
}

} // namespace
