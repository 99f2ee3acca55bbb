// The viewer, e-mail, web link, slideshow, copy and media player dialogs in both languages: every
// control shows, nothing is clipped and nothing overlaps; the offscreen screenshots go to
// ZUMO_SCREENSHOT_DIR when it is set.
#include "LinkDialogFixture.h"

#include "velmora/dialogs/CCobrinSettingsDlg.h"
#include "velmora/dialogs/CCopyAppDlg.h"
#include "velmora/dialogs/CDownloadDlg.h"
#include "velmora/dialogs/CEmailDlg.h"
#include "velmora/dialogs/CFNWizard.h"
#include "velmora/dialogs/CFennickMsgDlg.h"
#include "velmora/dialogs/CImageViewerDlg.h"
#include "velmora/dialogs/CMediaPlayerAssistantDlg.h"
#include "velmora/dialogs/CMediaPlayerDlg.h"
#include "velmora/dialogs/CSoundUsingDlg.h"
#include "velmora/dialogs/CTextViewerDlg.h"
#include "velmora/dialogs/CURLLinkDlg.h"

#include "support/DialogGeometry.h"

#include <functional>

namespace {

using Shot = zumo::test::DialogShot;

// Gives every dialog class a factory of the same type, which lets the table below hold them side
// by side and build each one only when its turn comes.
template <class T> std::unique_ptr<CDialog> Make()
{
    return std::make_unique<T>();
}

// Each row holds the screenshot name, the resource id, the factory and the English and German
// captions. A dialog added here is checked in both languages without further code. Where a dialog
// has the same caption in both, as with "Copy app", the text is simply given twice.
const Shot kShots[] = {
    {"textviewer", IDD_TEXTVIEWER_LINK, Make<CTextViewerDlg>, "Link document with Cobrin / Gaskel",
     "Dokument mit Cobrin / Gaskel verknüpfen"},
    {"cobrin", IDD_COBRIN_SETTINGS, Make<CCobrinSettingsDlg>, "Cobrin settings", "Cobrin Einstellungen"},
    {"imageviewer", IDD_IMAGEVIEWER_LINK, Make<CImageViewerDlg>, "Image Viewer", "Bildbetrachter"},
    {"email", IDD_EMAIL_LINK, Make<CEmailDlg>, "Email preparation", "E-Mail vorbereiten"},
    {"urllink", IDD_URL_LINK, Make<CURLLinkDlg>, "Insert Internet Link", "Internet-Link einfügen"},
    {"fennickmsg", IDD_FENNICK_MISSING, Make<CFennickMsgDlg>, "Slideshow programs", "Diashow-Programme"},
    {"copyapp", IDD_COPYAPP, Make<CCopyAppDlg>, "Copy app", "Copy app"},
    {"mediaplayer", IDD_MEDIAPLAYER, Make<CMediaPlayerDlg>, "Play film or sound", "Film oder Sound abspielen"},
    {"download", IDD_DOWNLOAD, Make<CDownloadDlg>, "Software Download", "Software Download"},
    {"assistant", IDD_MEDIAPLAYER_ASSISTANT, Make<CMediaPlayerAssistantDlg>, "Media Players \u2013 Pros and Cons",
     "Media-Player \u2013 Vor- und Nachteile"},
    {"soundusing", IDD_SOUND_USING, Make<CSoundUsingDlg>, "Sound Usage", "Sound-Verwendung"},
};

class LinkDialogScreenshotTest : public zumo::test::LinkDialogFixture {
protected:
    // Runs one language over the whole table and then over the slideshow wizard.
    void CheckAll(WORD language)
    {
        const QString suffix = language == LANG_GERMAN ? QStringLiteral("de") : QStringLiteral("en");
        // Has to come before the first dialog is made, as the factories and the wizard take their
        // texts in the language set at that moment.
        zumo::SetResourceLanguage(language);
        for (const Shot& shot : kShots)
            zumo::test::ExpectShot(shot, language, suffix);
        // The wizard is not in the table because a single shot would show only one of its pages;
        // it is created once and turned page by page.
        CFNWizard wizard;
        ASSERT_TRUE(wizard.Create(CFNSL_Folder::IDD));
        for (int page = 0; page < wizard.GetPageCount(); ++page) {
            // A failed ASSERT leaves only this function, which is possible because it returns
            // void; the remaining pages are then skipped.
            ASSERT_TRUE(wizard.SetActivePage(page));
            // Pages count from 0 but the names from 1, so the first English page is
            // "slideshow1-en".
            zumo::test::ExpectSoundLayout(wizard, QStringLiteral("slideshow%1-%2").arg(page + 1).arg(suffix));
        }
        wizard.DestroyWindow();
    }
};

// Each language is a test of its own, so a text too long in one of them is reported without hiding
// the result of the other.
TEST_F(LinkDialogScreenshotTest, EnglishDialogsShowUnclipped)
{
    CheckAll(LANG_ENGLISH);
}

TEST_F(LinkDialogScreenshotTest, GermanDialogsShowUnclipped)
{
    CheckAll(LANG_GERMAN);
}

} // namespace
