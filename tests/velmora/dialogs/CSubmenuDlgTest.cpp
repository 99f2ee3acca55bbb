/*
 * Checks how a typed submenu name becomes the name of a page file. Each case runs a new dialog,
 * types a name and presses OK; accepted names are compared in three forms, and refused ones by
 * their message box. A second test repeats the refusal with the German texts.
 */
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CSubmenuDlg.h"
#include "velmora/dialogs/PageDialogTexts.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;

namespace {

class SubmenuDlgTest : public pagedlg_test::DialogTest {};

TEST_F(SubmenuDlgTest, TheTypedNameGivesOneFileNameInThePageFolder)
{
    struct Case {
        const char16_t* typed;
        const char16_t* fileName; // nullptr: refused with string 1419
    };
    // Outer blanks are trimmed; inner blanks, dots, commas, semicolons and bars become "_", while
    // "?" and "*" become "-". Slashes, backslashes, colons, quotes and angle brackets vanish, so
    // "My Page: 2/3" gives "My_Page_23". A name with nothing left is refused.
    const Case cases[] = {
        {u"My Page: 2/3", u"My_Page_23.MENU"},
        {u"  a.b  ", u"a_b.MENU"},
        {u"Q&A?", u"Q&A-.MENU"},
        {u"x*y", u"x-y.MENU"},
        {u"a,b;c|d", u"a_b_c_d.MENU"},
        {u"\"<Title>\"", u"Title.MENU"},
        // No separator and no ".." is left to lead out of the page folder.
        {u"..\\..\\Setup\\evil", u"____Setupevil.MENU"},
        {u"sub\\page", u"subpage.MENU"},
        {u"..", u"__.MENU"},
        {u"Größe", u"Größe.MENU"},
        {u"", nullptr},
        {u"   ", nullptr},
        {u"/\\:<>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.typed).toStdString());
        CSubmenuDlg dialog;
        DialogInterceptor dialogs;
        dialogs.Script(CSubmenuDlg::IDD).Set(CSubmenuDlg::kName, c.typed).Press(IDOK);
        MessageBoxInterceptor boxes;
        const INT_PTR result = dialog.DoModal();
        if (!c.fileName) {
            EXPECT_EQ(result, IDCANCEL); // stayed open until the script ended
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text, CString("Please enter a name first."));
            continue;
        }
        ASSERT_EQ(result, IDOK);
        EXPECT_TRUE(boxes.Calls().empty());
        // The page name keeps the typed text exactly, outer blanks included; only the file name is
        // cleaned.
        EXPECT_EQ(dialog.m_strPageName, CString(c.typed));
        EXPECT_EQ(dialog.m_strFileName, CString(c.fileName));
        EXPECT_EQ(dialog.m_strFileBaseName + ".MENU", dialog.m_strFileName);
    }
}

TEST_F(SubmenuDlgTest, TheRefusalIsGermanInAGermanProgram)
{
    UseLanguage("GERMAN");
    CSubmenuDlg dialog;
    DialogInterceptor dialogs;
    // No name is typed, so OK meets an empty field and the refusal appears.
    dialogs.Script(CSubmenuDlg::IDD).Press(IDOK);
    MessageBoxInterceptor boxes;
    dialog.DoModal();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, CString("Bitte zuerst einen Namen eingeben."));
    EXPECT_EQ(dialogs.Last().caption, CString(u"Submenu einfügen"));
}

} // namespace
