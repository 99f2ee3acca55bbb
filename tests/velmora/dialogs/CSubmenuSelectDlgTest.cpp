/*
 * Exercises the dialog that picks a submenu page and then opens it, deletes it or uses it as a
 * template. A shared helper sets the page list, lets the test fill in the script, queues box
 * answers and runs the dialog. The outcome is read from the selected name and three flags, which
 * tell the caller what was asked for.
 */
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CSubmenuSelectDlg.h"
#include "velmora/dialogs/PageDialogTexts.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

using D = CSubmenuSelectDlg;
using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;

namespace {

class SubmenuSelectDlgTest : public pagedlg_test::DialogTest {
protected:
    // Runs the dialog on the page list with the script's steps; the boxes shown are answered in turn.
    INT_PTR Run(D& dialog, const CString& pages, const std::function<void(zumo::DialogScript&)>& steps,
                std::initializer_list<int> answers = {})
    {
        // The list must be set before DoModal, which fills the list box from it.
        dialog.m_strPageList = pages;
        steps(m_dialogs.Script(D::IDD));
        m_boxes.Answer(answers);
        return dialog.DoModal();
    }
};

TEST_F(SubmenuSelectDlgTest, PagesAreListedSortedUpToTheFirstEmptyNameWithTheFirstSelected)
{
    // The split keeps the stored order and stops at the empty name between the two bars, so
    // "Hidden" is never reached.
    EXPECT_EQ(D::PageNames("Zoo|apple|Mid||Hidden|"), (std::vector<CString>{"Zoo", "apple", "Mid"}));
    D dialog;
    dialog.m_strTemplateFile = "C:\\Project\\RESOURCE\\Shop.MENU";
    ASSERT_EQ(Run(dialog, "Zoo|apple|Mid||Hidden|", [](auto& s) { s.Press(IDOK); }), IDOK);
    // Sorting ignores case: by character code "Zoo" would come before "apple" and be the first
    // selected.
    EXPECT_EQ(dialog.m_strSelection, CString("apple"));
    // The template is shown without its folder and extension.
    EXPECT_EQ(m_dialogs.Last().values[D::kTemplate], CString("Shop"));
    EXPECT_EQ(dialog.m_nOpen + dialog.m_nDelete + dialog.m_nTemplate, 0);
}

TEST_F(SubmenuSelectDlgTest, EachActionSetsItsFlagForTheSelectedPage)
{
    struct Case {
        const char* what;
        std::function<void(zumo::DialogScript&)> steps;
        int open, remove, asTemplate;
    };
    // The double click uses a zero-based index, so 1 is "b", the page the other rows select by
    // name.
    const Case cases[] = {
        {"open", [](auto& s) { s.Set(D::kList, "b").Press(D::kOpen); }, 1, 0, 0},
        {"double click", [](auto& s) { s.DoubleClick(D::kList, 1); }, 1, 0, 0},
        {"delete, Yes", [](auto& s) { s.Set(D::kList, "b").Press(D::kDelete); }, 0, 1, 0},
        {"template", [](auto& s) { s.Set(D::kList, "b").Press(D::kUseAsTemplate); }, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        D dialog;
        // Only deleting asks a question. The answer is queued ahead of Run, whose own answer list
        // is empty here and has to leave it in place.
        if (c.remove)
            m_boxes.Answer(IDYES);
        ASSERT_EQ(Run(dialog, "a|b|c|", c.steps), IDOK);
        EXPECT_EQ(dialog.m_strSelection, CString("b"));
        EXPECT_EQ(dialog.m_nOpen, c.open);
        EXPECT_EQ(dialog.m_nDelete, c.remove);
        EXPECT_EQ(dialog.m_nTemplate, c.asTemplate);
    }
    // Index 3 is the fourth run, the template case: the field must show the newly chosen page.
    EXPECT_EQ(m_dialogs.Calls()[3].values.at(D::kTemplate), CString("b"));
}

TEST_F(SubmenuSelectDlgTest, DeletingAsksFirstAndNoKeepsTheDialogOpen)
{
    D dialog;
    EXPECT_EQ(Run(dialog, "a|", [](auto& s) { s.Press(D::kDelete); }, {IDNO}), IDCANCEL);
    ASSERT_EQ(m_boxes.Calls().size(), 1u);
    EXPECT_EQ(m_boxes.Calls()[0].text, m_state->m_messages.GetNotePrefix() + Message("NOTE", 7));
    EXPECT_EQ(m_boxes.Calls()[0].Buttons(), (std::vector<int>{IDYES, IDNO}));
    // Answering No must leave the flag clear, or the caller would delete the page anyway.
    EXPECT_EQ(dialog.m_nDelete, 0);
    EXPECT_FALSE(m_dialogs.Last().error.IsEmpty()); // the script ended with the dialog open
}

TEST_F(SubmenuSelectDlgTest, WithoutPagesEveryActionAsksForASelection)
{
    D dialog;
    EXPECT_EQ(
        Run(dialog, "", [](auto& s) { s.Press(D::kOpen).Press(D::kDelete).Press(D::kUseAsTemplate).Press(IDOK); }),
        IDCANCEL);
    // One identical box for each of the four presses, OK included; none of them closes the dialog.
    EXPECT_EQ(BoxTexts(), std::vector<CString>(4, LoadString(IDS_SUBMENU_NO_SELECTION)));
    // A dash stands in the field when no template file is set.
    EXPECT_EQ(m_dialogs.Last().values[D::kTemplate], CString("-"));
    EXPECT_EQ(dialog.m_nOpen + dialog.m_nDelete + dialog.m_nTemplate, 0);
}

} // namespace
