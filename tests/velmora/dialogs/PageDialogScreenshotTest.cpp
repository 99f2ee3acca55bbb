// Every page and editor dialog in both languages: every text fits its control and no two controls
// overlap; the offscreen screenshots go to ZUMO_SCREENSHOT_DIR when it is set.
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CAccessControlDlg.h"
#include "velmora/dialogs/CButtonAlignDlg.h"
#include "velmora/dialogs/CDesktopDlg.h"
#include "velmora/dialogs/CGridDlg.h"
#include "velmora/dialogs/CLockAllDlg.h"
#include "velmora/dialogs/CLockDlg.h"
#include "velmora/dialogs/CMenuWindowDlg.h"
#include "velmora/dialogs/CObjListDlg.h"
#include "velmora/dialogs/CSplashDlg.h"
#include "velmora/dialogs/CSubmenuDlg.h"
#include "velmora/dialogs/CSubmenuSelectDlg.h"
#include "velmora/dialogs/CTabOrderInfoDlg.h"

#include "support/DialogGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One dialog to check. The factory is a std::function so that a row can use either the plain Make
// or a lambda that fills the dialog before its window is created.
struct Shot {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
    UINT id;
    const char* english;
    const char* german;
};

// Returns the base type, so that dialogs of different classes fit into the same table column.
template <class Dialog> std::unique_ptr<CDialog> Make()
{
    return std::make_unique<Dialog>();
}

const Shot kShots[] = {
    {"access", Make<CAccessControlDlg>, CAccessControlDlg::IDD, "Access control", "Zugangskontrolle"},
    {"align", Make<CButtonAlignDlg>, CButtonAlignDlg::IDD, "Align buttons horizontally / vertically",
     "Schaltflächen horizontal / vertikal ausrichten"},
    {"desktop", Make<CDesktopDlg>, CDesktopDlg::IDD, "Desktop properties", "Eigenschaften des Desktops"},
    {"grid", Make<CGridDlg>, CGridDlg::IDD, "Grid", "Raster"},
    {"lock", Make<CLockDlg>, CLockDlg::IDD, "Lock the object position", "Objektposition sperren"},
    {"lockall", Make<CLockAllDlg>, CLockAllDlg::IDD, "Lock the position of all objects",
     "Position aller Objekte sperren"},
    {"menuwindow", Make<CMenuWindowDlg>, CMenuWindowDlg::IDD, "Menu window properties",
     "Eigenschaften des Menüfensters"},
    {"splash", Make<CSplashDlg>, CSplashDlg::IDD, "Splash Screen", "Splash Screen"},
    {"objlist",
     [] {
         // The list gets one sample object before the window exists, so the layout is checked with
         // content in it. In this text each property ends with a paragraph mark and the object
         // with a tab.
         auto dialog = std::make_unique<CObjListDlg>();
         dialog->m_strObjectList = CString(u"OBJECT=BUTTON\u00B6TEXT=Start\u00B6POSITION=(10,10,130,40)\u00B6"
                                           u"CTRLID=5000\u00B6\t");
         // A unique_ptr to the derived class has to be moved into one to CDialog, because the
         // factory's return type is fixed.
         return std::unique_ptr<CDialog>(std::move(dialog));
     },
     CObjListDlg::IDD, "Object List", "Objektliste"},
    {"submenu", Make<CSubmenuDlg>, CSubmenuDlg::IDD, "Insert Submenu", "Submenu einfügen"},
    {"submenuselect",
     [] {
         // Two sample pages, each name ended by "|", so the layout is checked with a filled list.
         auto dialog = std::make_unique<CSubmenuSelectDlg>();
         dialog->m_strPageList = CString("Products|About us|");
         return std::unique_ptr<CDialog>(std::move(dialog));
     },
     CSubmenuSelectDlg::IDD, "Manage submenu pages", "Submenu-Seiten verwalten"},
    {"taborder", Make<CTabOrderInfoDlg>, CTabOrderInfoDlg::IDD, "Activation sequence / Tab order",
     "Aktivierungsreihenfolge / Tabulatorreihenfolge"},
};

// The state name is what UseLanguage takes; the short name ends up in the screenshot name and in
// the name of the test.
struct Language {
    const char* state;
    const char* name;
};

// Takes the language as a parameter, so the one test body below runs once for each of them.
class PageDialogScreenshotTest : public pagedlg_test::DialogTest, public ::testing::WithParamInterface<Language> {};

TEST_P(PageDialogScreenshotTest, EveryControlIsShownWholeAndApart)
{
    UseLanguage(GetParam().state);
    // The first letter is enough to tell ENGLISH from GERMAN. A further language would need its
    // own caption column in Shot and a different choice here.
    const bool german = GetParam().state[0] == 'G';
    for (const Shot& shot : kShots) {
        // Adds the dialog's name to any failure within this pass; without it a wrong layout could
        // not be assigned to its row.
        SCOPED_TRACE(shot.name);
        std::unique_ptr<CDialog> dialog = shot.make();
        // A dialog that cannot be created ends the test for this language, so the rows after it
        // are not checked.
        ASSERT_TRUE(dialog->Create(shot.id));
        CString caption;
        dialog->GetWindowText(caption);
        EXPECT_EQ(caption, CString(german ? shot.german : shot.english));
        // The two-argument form fills both places at once, giving "access-en" for the first row in
        // English.
        zumo::test::ExpectSoundLayout(*dialog, QStringLiteral("%1-%2").arg(shot.name, GetParam().name));
        // Closed before the next one is created, so there is one open dialog at a time.
        dialog->DestroyWindow();
    }
}

// The last argument names the instances "en" and "de" instead of 0 and 1. Such names may contain
// only letters, digits and underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(BothLanguages, PageDialogScreenshotTest,
                         ::testing::Values(Language{"ENGLISH", "en"}, Language{"GERMAN", "de"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
