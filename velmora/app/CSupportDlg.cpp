/*
 * Describes the support dialog in two languages and passes the caller's message on when its send
 * button is clicked. The subject and body are read at the click, so they may be set at any time
 * after construction and before that.
 */
#include "velmora/app/CSupportDlg.h"

#include "velmora/shell/SupportMail.h"

#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using zumo::ControlKind;
using zumo::DialogTemplate;

// Each text becomes a static item of the same width, in list order. Both languages share the
// button ids, so one command mapping serves both.
DialogTemplate SupportDialog(WORD language, const char* caption, std::initializer_list<const char*> texts,
                             const char* support, const char* close)
{
    DialogTemplate d;
    d.id = IDD_SUPPORT;
    d.language = language;
    d.caption = caption;
    for (const char* text : texts) {
        zumo::DialogItem item = zumo::MakeDialogItem(ControlKind::Static, IDC_STATIC, text);
        item.width = 220;
        d.items.push_back(item);
    }
    d.buttons.push_back(zumo::MakeDialogItem(ControlKind::PushButton, IDC_SUPPORT_SEND, support, BS_DEFPUSHBUTTON));
    d.buttons.push_back(zumo::MakeDialogItem(ControlKind::PushButton, IDOK, close));
    return d;
}

void RegisterSupportDialog()
{
    DialogTemplate::RegisterOnce([](WORD language) {
        // German is the only language tested for; every other value gets the English description.
        if (language == LANG_GERMAN)
            return SupportDialog(
                LANG_GERMAN, "Support",
                {"Bitte nutzen Sie für alle Ihre Fragen die Support-Funktion.",
                 "Fragen werden normalerweise innerhalb von 24 Stunden beantwortet.",
                 "Bitte achten Sie darauf, dass unsere beiden E-Mail-Adressen nicht als Spam ausgefiltert werden.",
                 "Ihre Adresse wird vertraulich behandelt."},
                "Support", "Schließen");
        return SupportDialog(LANG_ENGLISH, "Support",
                             {"Please use the support function for all your questions.",
                              "Questions are normally answered within 24 hours.",
                              "Please make sure that both of our e-mail addresses are not filtered out as spam.",
                              "Your address is treated confidentially."},
                             "Support", "Close");
    });
}

} // namespace

CSupportDlg::CSupportDlg(CWnd* parent) : CDialogEx(IDD_SUPPORT, parent)
{
    // Runs after the base constructor has received the id; the description has to be in place
    // before the dialog is shown, not before the base is built.
    RegisterSupportDialog();
}

BOOL CSupportDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    MapCommand(IDC_SUPPORT_SEND, BN_CLICKED, [this] { OnSupportButton(); });
    return TRUE;
}

void CSupportDlg::OnSupportButton()
{
    // Does not end the dialog, so it stays open after sending and the button can be used again.
    SendSupportMail(m_strSubject, m_strBody);
}
