/*
 * Checks the about box shared by the small programs: a program registers a description with its
 * captions, text lines and size, and the dialog builds itself from that and the current resource
 * language. One test opens the box without a modal loop to read its caption, labels and layout;
 * the other runs it modally with scripted buttons. Description and language are both global, so
 * each has to be set before the dialog is created, and the fixture sets the language back
 * afterwards.
 */
#include "companions/shared/CAboutDlg.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/DialogGeometry.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const AboutBoxDescription kViewer{CString("About Gaskel"), CString(u"Über Gaskel"), {CString("Gaskel, Version 1.0")},
                                  CSize(252, 95)};
// The German caption is left empty on purpose, to reach the fallback to the English one.
const AboutBoxDescription kLauncher{CString("About Start"), CString(), {CString("ZUMO-Vandora, Start, Version 1.0")},
                                    CSize(224, 79)};

class AboutBoxTest : public ::testing::Test {
protected:
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }

    // The texts the open box shows, top to bottom.
    static QStringList Texts(CDialog& dialog)
    {
        QStringList texts;
        for (const QLabel* label : dialog.GetWidget()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
};

TEST_F(AboutBoxTest, ShowsTheProgramsLinesAndTheCopyrightInItsLanguage)
{
    const struct {
        const AboutBoxDescription& about;
        WORD language;
        const char16_t* caption;
    } cases[] = {
        {kViewer, LANG_ENGLISH, u"About Gaskel"},
        {kViewer, LANG_GERMAN, u"Über Gaskel"},
        {kLauncher, LANG_GERMAN, u"About Start"}, // no German description: the English one
    };
    for (const auto& c : cases) {
        // Replaces the description of the previous case; the box shows the one registered last.
        RegisterAboutBox(c.about);
        zumo::SetResourceLanguage(c.language);
        CAboutDlg dialog;
        ASSERT_TRUE(dialog.Create(CAboutDlg::IDD));
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, CString(c.caption));
        zumo::test::ProcessEvents(20);
        const QStringList texts = Texts(dialog);
        // Looked up among all labels, so the test does not depend on the position of the line.
        EXPECT_TRUE(texts.contains(c.about.lines.front().toQString())) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(AboutCopyrightLine().toQString()));
        for (const std::string& problem : zumo::test::GeometryProblems(dialog))
            ADD_FAILURE() << caption.toStdString() << ": " << problem;
        dialog.DestroyWindow();
    }
}

TEST_F(AboutBoxTest, OkAndEscapeCloseIt)
{
    RegisterAboutBox(kLauncher);
    zumo::DialogInterceptor dialogs;
    for (const int button : {IDOK, IDCANCEL}) {
        // DoModal returns only when the box is closed, so the button press has to be scripted
        // before the call.
        dialogs.Script(CAboutDlg::IDD).Press(button);
        CAboutDlg dialog;
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_EQ(dialogs.Last().caption, CString("About Start"));
    }
}

} // namespace
