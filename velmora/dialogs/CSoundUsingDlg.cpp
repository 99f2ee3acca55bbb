/*
 * Asks how a sound file is to be used and turns the selected radio button into two flags. The
 * constructor registers the template in both languages, DoDataExchange moves the choice and the
 * check box into the members, and OnOK derives the flags from the choice before it closes the
 * dialog.
 */
#include "CSoundUsingDlg.h"

#include "DialogLanguages.h"

#include "PropertyDialogHelpers.h"

#include "platform/ui/CDataExchange.h"

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* question;
    const char* button;
    const char* background;
    const char* repeat;
};

const Texts kEnglish{"Sound Usage", "How do you want to use the sound file?", "Link the sound with a button",
                     "Use it as the background sound of the page", "Play the background sound endlessly"};

const Texts kGerman{"Sound-Verwendung", "Wie möchten Sie die Sound-Datei verwenden?",
                    "Den Sound mit einer Schaltfläche verknüpfen", "Als Hintergrundsound der Seite verwenden",
                    "Den Hintergrundsound endlos abspielen"};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_SOUND_USING;
    d.language = language;
    d.caption = t.caption;
    // The order matters: WS_GROUP on the first radio button opens the group and WS_GROUP on the
    // check box ends it, so exactly the two buttons between exclude each other and are numbered 0
    // and 1.
    d.items = {
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.question),
        MakeDialogItem(ControlKind::RadioButton, IDC_SOUND_BUTTON, t.button, WS_GROUP),
        MakeDialogItem(ControlKind::RadioButton, IDC_SOUND_BACKGROUND, t.background),
        MakeDialogItem(ControlKind::CheckBox, IDC_SOUND_REPEAT, t.repeat, WS_GROUP),
    };
    d.buttons = OkCancel(language);
    return d;
}

} // namespace

void RegisterSoundUsingDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

CSoundUsingDlg::CSoundUsingDlg(CWnd* parent) : CDialogEx(IDD_SOUND_USING, parent)
{
    RegisterSoundUsingDialog();
}

void CSoundUsingDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // With the second button selected m_nUse is 1, which gives m_bButton false and m_bBackground
    // true. m_bRepeat is taken over in either case, so it means something only together with
    // m_bBackground.
    m_bButton = m_nUse == 0;
    m_bBackground = m_nUse == 1;
    EndDialog(IDOK);
}

void CSoundUsingDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Radio(dx, IDC_SOUND_BUTTON, m_nUse);
    ExchangeCheck(dx, IDC_SOUND_REPEAT, m_bRepeat);
}
