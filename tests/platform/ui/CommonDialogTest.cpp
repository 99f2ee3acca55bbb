// The common dialogs through their seam: what they ask, what they give back, and the environment's
// script for child processes.
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CFontDialog.h"
#include "platform/ui/CShellManager.h"
#include "platform/ui/CommonDialogInterceptor.h"

#include "platform/core/MessageBox.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

namespace {

using zumo::CommonDialogKind;

// Fields not named in the initializer are zero, so italic and underline are off until a test sets
// them.
LOGFONTW MakeFont(const char16_t* face, LONG height, LONG weight)
{
    LOGFONTW font{.lfHeight = height, .lfWeight = weight, .lfCharSet = DEFAULT_CHARSET};
    SetFaceName(font, face);
    return font;
}

TEST(CommonDialogTest, FileDialogRecordsItsRequestAndGivesThePathInTheProgramsForm)
{
    // Takes the dialogs for as long as it exists, so it has to stand before `DoModal` is called.
    zumo::CommonDialogInterceptor dialogs;
    dialogs.AnswerPath("/p/Repository\\Demo\\Demo.MENUP");
    const CString repository = "/p/Repository";
    CFileDialog dialog(TRUE, u"MENUP", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                       u"Vandora Project Files (*.MENUP)|*.MENUP||");
    // The dialog holds a bare pointer into `repository`, which therefore must stay alive and
    // unchanged until `DoModal` is over.
    dialog.m_ofn.lpstrInitialDir = repository.GetString();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The answer mixed both separators; the program gets forward slashes throughout.
    EXPECT_EQ(dialog.GetPathName(), "/p/Repository/Demo/Demo.MENUP");

    ASSERT_EQ(dialogs.Count(), 1);
    const zumo::CommonDialogRequest& request = dialogs.Last().request;
    EXPECT_EQ(request.kind, CommonDialogKind::FileOpen);
    EXPECT_EQ(request.filter, "Vandora Project Files (*.MENUP)|*.MENUP||");
    EXPECT_EQ(request.initialFolder, "/p/Repository");
    EXPECT_EQ(request.defaultExtension, "MENUP");
    EXPECT_EQ(request.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT);
    // Follows from OFN_ALLOWMULTISELECT among the flags.
    EXPECT_TRUE(request.multipleFiles);
}

TEST(CommonDialogTest, DefaultExtensionIsAppendedOnlyToANameWithoutOne)
{
    struct Case {
        const char16_t* extension;
        const char* chosen;
        const char* result;
    } cases[] = {
        {u"txt", "/t/files", "/t/files.txt"},
        {u"txt", "/t/files.log", "/t/files.log"},
        {u"txt", "/t.d/files", "/t.d/files.txt"}, // a dot in the folder does not count
        {u".exe", "/t/setup", "/t/setup.exe"},
        {u"*.*", "/t/media", "/t/media"}, // a wildcard extension appends nothing
        {nullptr, "/t/archive", "/t/archive"},
    };
    for (const Case& c : cases) {
        // A fresh interceptor for each case starts with an empty script and an empty record, so no
        // answer carries over to the next one.
        zumo::CommonDialogInterceptor dialogs;
        dialogs.AnswerPath(c.chosen);
        CFileDialog dialog(FALSE, c.extension, u"files.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           u"Text Dateien (*.txt)|*.txt||");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPathName(), c.result) << c.chosen;
        EXPECT_EQ(dialogs.Last().request.kind, CommonDialogKind::FileSave);
        EXPECT_EQ(dialogs.Last().request.initialFile, "files.txt");
    }
}

TEST(CommonDialogTest, MultipleSelectionGivesEveryPathInOrder)
{
    zumo::CommonDialogInterceptor dialogs;
    dialogs.AnswerPaths({"/d/a.txt", "/d/b c.bmp", "/d/c"});
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, u"All Files (*)|*.*||");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<CString> paths;
    // `GetNextPathName` moves `pos` on and leaves it null after the last path, which ends the
    // loop.
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        paths.push_back(dialog.GetNextPathName(pos));
    EXPECT_EQ(paths, (std::vector<CString>{"/d/a.txt", "/d/b c.bmp", "/d/c"}));
    // With several paths chosen, the single path is the first of them.
    EXPECT_EQ(dialog.GetPathName(), "/d/a.txt");
}

TEST(CommonDialogTest, CancelLeavesEveryResultEmptyOrAsItWas)
{
    zumo::CommonDialogInterceptor dialogs; // no script: every dialog is cancelled
    CFileDialog file(TRUE);
    EXPECT_EQ(file.DoModal(), IDCANCEL);
    EXPECT_EQ(file.GetPathName(), "");
    // A null start means that a loop over the paths runs zero times.
    EXPECT_EQ(file.GetStartPosition(), nullptr);

    CString folder = "/kept";
    EXPECT_FALSE(CShellManager().BrowseForFolder(folder, nullptr, "/p", u"Select folder."));
    EXPECT_EQ(folder, "/kept");

    CColorDialog colour(RGB(1, 2, 3), CC_FULLOPEN | CC_ANYCOLOR);
    EXPECT_EQ(colour.DoModal(), IDCANCEL);
    // The colour given at construction stays, so a caller who ignores the cancel keeps the old
    // value.
    EXPECT_EQ(colour.GetColor(), RGB(1, 2, 3));

    const LOGFONTW initial = MakeFont(u"ARIAL", -13, FW_NORMAL);
    CFontDialog font(&initial);
    font.m_cf.rgbColors = RGB(0, 0, 128);
    EXPECT_EQ(font.DoModal(), IDCANCEL);
    LOGFONTW chosen;
    font.GetCurrentFont(&chosen);
    EXPECT_EQ(chosen.lfHeight, -13);
    EXPECT_EQ(GetFaceName(chosen), "ARIAL");
    EXPECT_EQ(font.GetColor(), RGB(0, 0, 128));
    // File, folder, colour and font: cancelled dialogs are recorded as well.
    EXPECT_EQ(dialogs.Count(), 4);
}

TEST(CommonDialogTest, FolderBrowserPassesItsFlagsAndGivesTheFolderWithoutTrailingSeparator)
{
    zumo::CommonDialogInterceptor dialogs;
    // Answers are used up in the order given, one per dialog.
    dialogs.AnswerPath("/media/u/STICK\\Test\\");
    dialogs.AnswerPath("/");
    CString folder;
    ASSERT_TRUE(CShellManager().BrowseForFolder(folder, nullptr, "C:\\", u"Select the stick",
                                                BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE));
    EXPECT_EQ(folder, "/media/u/STICK/Test");
    const zumo::CommonDialogRequest& request = dialogs.Last().request;
    EXPECT_EQ(request.kind, CommonDialogKind::Folder);
    EXPECT_EQ(request.caption, "Select the stick");
    // The request keeps the start folder exactly as passed; only the answer has its separators
    // changed.
    EXPECT_EQ(request.initialFolder, "C:\\");
    // 0x01 for file system folders, 0x10 for the edit box and 0x40 for the new style.
    EXPECT_EQ(request.flags, 0x51u);
    ASSERT_TRUE(CShellManager().BrowseForFolder(folder));
    // The root keeps its separator, because without it nothing would be left of the path.
    EXPECT_EQ(folder, "/");
}

TEST(CommonDialogTest, ColourAndFontDialogsGiveTheChosenValues)
{
    zumo::CommonDialogInterceptor dialogs;
    dialogs.AnswerColour(RGB(255, 128, 0));
    LOGFONTW bold = MakeFont(u"Courier New", -20, FW_BOLD);
    bold.lfItalic = 1;
    dialogs.AnswerFont(bold, RGB(0, 0, 255));

    CColorDialog colour(RGB(192, 192, 192), CC_FULLOPEN | CC_ANYCOLOR);
    ASSERT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(255, 128, 0));
    EXPECT_EQ(dialogs.Last().request.colour, RGB(192, 192, 192));
    // The dialog adds CC_RGBINIT to the caller's flags, which makes the start colour count.
    EXPECT_EQ(dialogs.Last().request.flags, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR);

    const LOGFONTW initial = MakeFont(u"ARIAL", -13, FW_NORMAL);
    CFontDialog font(&initial, CF_SCREENFONTS | CF_EFFECTS);
    // Set between construction and `DoModal`: the request takes its start colour from here, and
    // the chosen colour is what `GetColor` gives afterwards.
    font.m_cf.rgbColors = RGB(0, 0, 128);
    ASSERT_EQ(font.DoModal(), IDOK);
    LOGFONTW chosen;
    font.GetCurrentFont(&chosen);
    EXPECT_EQ(GetFaceName(chosen), "Courier New");
    EXPECT_EQ(chosen.lfHeight, -20);
    EXPECT_EQ(chosen.lfWeight, FW_BOLD);
    EXPECT_EQ(chosen.lfItalic, 1);
    EXPECT_EQ(font.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(dialogs.Last().request.colour, RGB(0, 0, 128));
    EXPECT_EQ(GetFaceName(dialogs.Last().request.font), "ARIAL");
}

TEST(CommonDialogTest, WithoutScriptOrDisplayADialogIsCancelledAtOnce)
{
    // The test programs run offscreen: no person could answer a window.
    CFileDialog file(FALSE, u"txt");
    EXPECT_EQ(file.DoModal(), IDCANCEL);
    CString folder = "/kept";
    EXPECT_FALSE(CShellManager().BrowseForFolder(folder));
    EXPECT_EQ(folder, "/kept");
}

TEST(CommonDialogTest, EnvironmentScriptAnswersInOrderAndLogsEveryDialog)
{
    const QString log = zumo::test::MakeTempFolder() + "/dialogs.log";
    // Semicolons and line breaks separate the answers, `|` separates the paths within one, and the
    // blank before CANCEL is ignored. That makes six answers for the seven dialogs below, so their
    // order must match the script.
    zumo::test::ScopedEnv answers("ZUMO_COMMONDIALOG_ANSWERS",
                                  "/p/a\\b.txt|/p/c.txt; CANCEL\n#FF8000;FONT:Liberation Sans,-16,700,italic,"
                                  "underline,#0000FF;#123456;/p/Set");
    zumo::test::ScopedEnv logFile("ZUMO_COMMONDIALOG_LOG", log);

    CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, u"All Files (*)|*.*||");
    const CString start = "/p";
    open.m_ofn.lpstrInitialDir = start.GetString();
    ASSERT_EQ(open.DoModal(), IDOK);
    POSITION pos = open.GetStartPosition();
    EXPECT_EQ(open.GetNextPathName(pos), "/p/a/b.txt");
    EXPECT_EQ(open.GetNextPathName(pos), "/p/c.txt");
    // Both paths have been read, so the position has run out.
    EXPECT_EQ(pos, nullptr);

    CString folder = "/kept";
    EXPECT_FALSE(CShellManager().BrowseForFolder(folder, nullptr, "/p", u"Title"));
    EXPECT_EQ(folder, "/kept");

    CColorDialog colour(RGB(1, 2, 3), CC_FULLOPEN);
    ASSERT_EQ(colour.DoModal(), IDOK);
    // The digits are red, green and blue: FF, 80 and 00 are 255, 128 and 0.
    EXPECT_EQ(colour.GetColor(), RGB(255, 128, 0));

    CFontDialog font;
    ASSERT_EQ(font.DoModal(), IDOK);
    LOGFONTW chosen;
    font.GetCurrentFont(&chosen);
    // The fields are face, height and weight, then style words, then the colour. Strike-out is not
    // named and stays 0.
    EXPECT_EQ(GetFaceName(chosen), "Liberation Sans");
    EXPECT_EQ(chosen.lfHeight, -16);
    EXPECT_EQ(chosen.lfWeight, 700);
    EXPECT_EQ(chosen.lfItalic, 1);
    EXPECT_EQ(chosen.lfUnderline, 1);
    EXPECT_EQ(chosen.lfStrikeOut, 0);
    EXPECT_EQ(font.GetColor(), RGB(0, 0, 255));

    CFileDialog save(FALSE, u"txt"); // a colour does not answer a file dialog: Cancel
    // The refused `#123456` is used up all the same, which leaves `/p/Set` for the next dialog.
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    CFileDialog single(TRUE); // several paths need multiple selection; one path is fine
    ASSERT_EQ(single.DoModal(), IDOK);
    EXPECT_EQ(single.GetPathName(), "/p/Set");
    EXPECT_EQ(CFileDialog(TRUE).DoModal(), IDCANCEL); // script used up

    // One line per dialog with tabs between the fields, the answer last and the flags before it in
    // hexadecimal. 204 is OFN_ALLOWMULTISELECT (200) with OFN_HIDEREADONLY (4), and 6 is the
    // latter with OFN_OVERWRITEPROMPT (2). Refused and missing answers both appear as CANCEL.
    EXPECT_EQ(zumo::test::ReadAll(log).toStdString(),
              std::string("FILEOPEN\t\tAll Files (*)|*.*||\t/p\t\t204\t/p/a/b.txt|/p/c.txt\n"
                          "FOLDER\tTitle\t\t/p\t\t1\tCANCEL\n"
                          "COLOUR\t\t\t\t\t3\t#FF8000\n"
                          "FONT\t\t\t\t\t101\tFONT:Liberation Sans,-16,700,italic,underline,#0000FF\n"
                          "FILESAVE\t\t\t\t\t6\tCANCEL\n"
                          "FILEOPEN\t\t\t\t\t6\t/p/Set\n"
                          "FILEOPEN\t\t\t\t\t6\tCANCEL\n"));
}

TEST(CommonDialogTest, UnreadableScriptedAnswersAreCancels)
{
    zumo::CommonDialogRequest colourDialog;
    colourDialog.kind = CommonDialogKind::Colour;
    // In turn: no face, no height or weight, an unknown style word, a weight that is not a number,
    // and a colour with five digits where six are needed.
    for (const char* text : {"FONT:", "FONT:Arial", "FONT:Arial,-13,400,7", "FONT:Arial,-13,bold", "#12345"}) {
        const zumo::CommonDialogAnswer answer = zumo::ParseCommonDialogAnswer(text);
        if (QString(text).startsWith("FONT"))
            EXPECT_FALSE(answer.ok) << text;
        else // not a colour: read as a path, which a colour dialog refuses
            EXPECT_FALSE(zumo::AnswerFitsRequest(answer, colourDialog)) << text;
    }
}

TEST(CommonDialogTest, InnermostInterceptorTakesTheDialogs)
{
    zumo::CommonDialogInterceptor outer;
    outer.AnswerPath("/outer");
    {
        // Takes over from the outer one until the block ends. The outer script is not touched
        // meanwhile, so its answer is still there for the dialog after the block.
        zumo::CommonDialogInterceptor inner;
        inner.AnswerPath("/inner");
        CFileDialog dialog(TRUE);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPathName(), "/inner");
    }
    CFileDialog dialog(TRUE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), "/outer");
}

} // namespace
