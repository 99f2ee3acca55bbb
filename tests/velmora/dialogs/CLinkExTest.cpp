// Links made from a file by its extension: one table over every rule with the exact command texts,
// archive links, and the viewer links with parameters of their own.
#include "velmora/dialogs/CLinkEx.h"

#include "velmora/shell/CAppState.h"

#include "support/LinkProjectFixture.h"

#include <gtest/gtest.h>

namespace {

// A project "Demo" with an English user interface, a program folder with the viewers and the PDF
// error pages, and outside documents to drop.
class CLinkExTest : public zumo::test::LinkProjectFixture {
protected:
    // The base set-up runs first, as the documents are created below the test folder that Fill
    // also uses. The rules go by the name alone, so the names carry the cases: mixed-case
    // extensions, "wav" without a dot, and a name with double quotation marks, which Windows file
    // systems do not allow.
    void SetUp() override
    {
        LinkProjectFixture::SetUp();
        for (const char* name : {"Readme.TXT", "notes.rtf", "setup.msi", "run.bat", "tool.exe", "clip.mp3", "tune.MID",
                                 "photo.png", "photo.jpg", "info.htm", "page.HTML", "manual.pdf", "data.xyz", "wav",
                                 "say \"hi\" now.rtf", "pack.zumoar"})
            Touch(QStringLiteral("drop/%1").arg(QString::fromUtf8(name)));
    }

    // "{t}" in a text becomes the case's folder.
    CString Fill(const char* pattern) const
    {
        // Text without the placeholder passes through unchanged, so the test can send its expected
        // columns through here as well as the file names.
        CString text(pattern);
        text.Replace(CString("{t}"), CString(m_root));
        return text;
    }
};

TEST_F(CLinkExTest, EveryExtensionRuleGivesItsCommand)
{
    // Each row holds a file and every field expected in its link. A dropped file is expected under
    // %CURRENTDIR%\FILES, since it is copied into the project and the link must work from there.
    // For example, notes.rtf from the drop folder starts Gaskel.exe, with the path of the copy as
    // the first parameter.
    const struct {
        const char* file;
        // False means that no rule takes the file, and the function is then LINK_UNDEF. A plain
        // data.xyz gives false, but the same name as an entry of pack.zumoar gives true and
        // LINK_OPENDOC.
        bool result;
        int function;
        const char* document;
        // Filled for LINK_STARTEXE rows only; the file itself then stands in the parameter, except
        // for an exe, which is the program. Rows that open, play or view a file name it in the
        // document column instead.
        const char* program;
        // Paths stand in angle brackets, which keeps a name with spaces apart from the switches
        // that follow. In archive links the brackets enclose the archive and its entry together.
        const char* parameter;
        // Set for PDF files only, whether they are dropped directly or named inside an archive.
        const char* error;
        // The file name without folder and extension, expected as both link text and tooltip. For
        // an archive link it comes from the entry: pack.zumoar?docs\read.txt gives "read".
        const char* title;
    } cases[] = {
        {"{t}/drop/Readme.TXT", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\Gaskel.exe",
         "<%CURRENTDIR%\\FILES\\Readme.TXT> /CLOSEALL=0 /MENUBAR=0 /TITLETEXT=1 /TITLE=\"Readme\" "
         "/WINDOW=10,10,600,400",
         "", "Readme"},
        {"{t}/drop/notes.rtf", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\Gaskel.exe",
         "<%CURRENTDIR%\\FILES\\notes.rtf> /CLOSEALL=0 /MENUBAR=0 /TITLETEXT=1 /TITLE=\"notes\" /WINDOW=10,10,600,400",
         "", "notes"},
        // A double quotation mark of the title would end the quoted value and start switches.
        {"{t}/drop/say \"hi\" now.rtf", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\Gaskel.exe",
         "<%CURRENTDIR%\\FILES\\say \"hi\" now.rtf> /CLOSEALL=0 /MENUBAR=0 /TITLETEXT=1 /TITLE=\"say hi now\" "
         "/WINDOW=10,10,600,400",
         "", "say \"hi\" now"},
        {"{t}/drop/setup.msi", true, LINK_STARTEXE, "", "%OS%msiexec.exe", "/a <%CURRENTDIR%\\FILES\\setup.msi>", "",
         "setup"},
        {"{t}/drop/run.bat", true, LINK_STARTEXE, "", "%COMSPEC%", "/C <%CURRENTDIR%\\FILES\\run.bat>", "", "run"},
        {"{t}/drop/tool.exe", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\tool.exe", "", "", "tool"},
        {"{t}/drop/clip.mp3", true, LINK_PLAYSOUND, "%CURRENTDIR%\\FILES\\clip.mp3", "", "", "", "clip"},
        {"{t}/drop/tune.MID", true, LINK_PLAYSOUND, "%CURRENTDIR%\\FILES\\tune.MID", "", "", "", "tune"},
        // A file without "." is compared as a whole, path and all, so no list takes it.
        {"{t}/drop/wav", false, LINK_UNDEF, "", "", "", "", ""},
        {"{t}/drop/photo.jpg", true, LINK_IMAGE_VIEWER, "%CURRENTDIR%\\FILES\\photo.jpg", "",
         "SIZETYPE=2;WIDTH=750;HEIGHT=500;BGCOLOR=(0,0,0)", "", "photo"},
        {"{t}/drop/photo.png", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\Cobrin.exe",
         "<%CURRENTDIR%\\FILES\\photo.png> /TITLETEXT=1 /Title=\"photo\" /MENUBAR=0 /WINDOW=MAX", "", "photo"},
        {"{t}/drop/info.htm", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\Cobrin.exe",
         "<%CURRENTDIR%\\FILES\\info.htm> /TITLETEXT=1 /Title=\"info\" /MENUBAR=0 /WINDOW=MAX", "", "info"},
        {"{t}/drop/page.HTML", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\Cobrin.exe",
         "<%CURRENTDIR%\\FILES\\page.HTML> /TITLETEXT=1 /Title=\"page\" /MENUBAR=0 /WINDOW=MAX", "", "page"},
        {"{t}/drop/manual.pdf", true, LINK_OPENDOC, "%CURRENTDIR%\\FILES\\manual.pdf", "", "",
         "%CURRENTDIR%\\RESOURCE\\pdf-error.htm", "manual"},
        {"{t}/drop/data.xyz", false, LINK_UNDEF, "", "", "", "", ""},
        // A path of the project stays as it is stored.
        {"%CURRENTDIR%\\FILES\\later.rtf", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\Gaskel.exe",
         "<%CURRENTDIR%\\FILES\\later.rtf> /CLOSEALL=0 /MENUBAR=0 /TITLETEXT=1 /TITLE=\"later\" /WINDOW=10,10,600,400",
         "", "later"},
        // Archive links: the commands name the whole archive link where they named the entry.
        {"{t}/drop/pack.zumoar?data.xyz", true, LINK_OPENDOC, "%CURRENTDIR%\\FILES\\pack.zumoar?data.xyz", "", "", "",
         "data"},
        {"{t}/drop/pack.zumoar?manual.pdf", true, LINK_OPENDOC, "%CURRENTDIR%\\FILES\\pack.zumoar?manual.pdf", "", "",
         "%CURRENTDIR%\\RESOURCE\\pdf-error.htm", "manual"},
        {"{t}/drop/pack.zumoar?docs\\read.txt", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\Gaskel.exe",
         "<%CURRENTDIR%\\FILES\\pack.zumoar?docs\\read.txt> /CLOSEALL=0 /MENUBAR=0 /TITLETEXT=1 /TITLE=\"read\" "
         "/WINDOW=10,10,600,400",
         "", "read"},
        {"{t}/drop/pack.ZUMOAR?setup.exe", true, LINK_STARTEXE, "", "%CURRENTDIR%\\FILES\\pack.ZUMOAR?setup.exe", "",
         "", "setup"},
        {"{t}/drop/pack.zumoar?install.bat", true, LINK_STARTEXE, "", "%COMSPEC%",
         "/C <%CURRENTDIR%\\FILES\\pack.zumoar?install.bat>", "", "install"},
    };
    for (const auto& c : cases) {
        CLinkEx link;
        link.m_strOption = "stale"; // the link is reset first
        // Rows with a false result go through the same comparisons, so a file that no rule takes
        // must still leave an emptied link behind, without the stale option.
        EXPECT_EQ(MakeLinkForFile(link, Fill(c.file)), c.result) << c.file;
        EXPECT_EQ(link.GetFunction(), c.function) << c.file;
        EXPECT_EQ(link.m_strDocFile, Fill(c.document)) << c.file;
        EXPECT_EQ(link.m_strExeFile, Fill(c.program)) << c.file;
        EXPECT_EQ(link.m_strParamFile, Fill(c.parameter)) << c.file;
        EXPECT_EQ(link.m_strErrorFile, Fill(c.error)) << c.file;
        EXPECT_EQ(link.m_strLinkText, CString(c.title)) << c.file;
        EXPECT_EQ(link.m_strTooltip, CString(c.title)) << c.file;
        EXPECT_TRUE(link.m_strOption.IsEmpty()) << c.file;
    }
    // Dropped files and the viewers were copied into the project once.
    for (const char* copied :
         {"FILES/Readme.TXT", "FILES/Gaskel.exe", "FILES/Cobrin.exe", "FILES/pack.zumoar", "RESOURCE/pdf-error.htm"})
        EXPECT_TRUE(QFileInfo::exists(QString(m_state.GetRootFolder().toQString()).replace('\\', '/') + "/" + copied))
            << copied;
}

// With parameters given by the caller, the path is written without angle brackets and followed by
// one space and the caller's text. The standard switches, such as the title, are then left out.
TEST_F(CLinkExTest, ViewerLinksTakeParametersOfTheirOwn)
{
    // One link serves all the calls, so each maker has to replace what the one before it left in
    // the fields.
    CLinkEx link;
    CLinkEx::MakeCobrinLink(link, "%CURRENTDIR%\\FILES\\a.htm", "/WINDOW=0,0,800,600");
    EXPECT_EQ(link.m_strParamFile, CString("%CURRENTDIR%\\FILES\\a.htm /WINDOW=0,0,800,600"));
    EXPECT_EQ(link.m_strExeFile, CString("%CURRENTDIR%\\FILES\\Cobrin.exe"));
    EXPECT_EQ(link.GetFunction(), LINK_STARTEXE);

    CLinkEx::MakeGaskelLink(link, "%CURRENTDIR%\\FILES\\b.rtf", "/NOMENU");
    EXPECT_EQ(link.m_strParamFile, CString("%CURRENTDIR%\\FILES\\b.rtf /NOMENU"));
    EXPECT_EQ(link.m_strExeFile, CString("%CURRENTDIR%\\FILES\\Gaskel.exe"));
    EXPECT_EQ(link.m_strLinkText, CString("b"));

    // Empty parameters select this function's own defaults, 640 x 450 on grey (204,204,204). They
    // differ from the 750 x 500 on black that MakeLinkForFile gives a dropped jpg. Only the last
    // extension is cut from the title, so pic.v1.bmp becomes "pic.v1".
    CLinkEx::MakeImageViewerLink("%CURRENTDIR%\\FILES\\pic.v1.bmp", CString(), link);
    EXPECT_EQ(link.GetFunction(), LINK_IMAGE_VIEWER);
    EXPECT_EQ(link.m_strDocFile, CString("%CURRENTDIR%\\FILES\\pic.v1.bmp"));
    EXPECT_EQ(link.m_strParamFile, CString("SIZETYPE=0;WIDTH=640;HEIGHT=450;BGCOLOR=(204,204,204)"));
    EXPECT_EQ(link.m_strTooltip, CString("pic.v1"));
    EXPECT_TRUE(link.m_strExeFile.IsEmpty()); // reset before
    // A given text replaces the defaults as a whole; the missing WIDTH, HEIGHT and BGCOLOR are not
    // added.
    CLinkEx::MakeImageViewerLink("x.gif", "SIZETYPE=1", link);
    EXPECT_EQ(link.m_strParamFile, CString("SIZETYPE=1"));
}

TEST_F(CLinkExTest, ExtensionListsMatchWholeItemsInLowerCase)
{
    // The file's extension is lowered before the comparison, so a.WAV matches "wav". "mp" must not
    // match as the beginning of "mp2", nor "htmlx" because it begins with "html". "a." has an
    // empty extension, which must not match the empty piece after the list's closing ";". In the
    // last row the only dot belongs to a folder, so the file name "gif" must not be taken for an
    // extension.
    const struct {
        const char* file;
        const char* list;
        bool expected;
    } cases[] = {
        {"a.WAV", "wav;mid;mp2;mp3;", true},     {"a.mp", "wav;mid;mp2;mp3;", false}, {"mid", "wav;mid;mp2;mp3;", true},
        {"a.html", "htm;html;", true},           {"a.htmlx", "htm;html;", false},     {"a.", "htm;html;", false},
        {"c:\\x.y\\gif", "bmp;jpg;gif;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLinkEx::IsExtensionInList(c.file, c.list), c.expected) << c.file;
}

} // namespace
