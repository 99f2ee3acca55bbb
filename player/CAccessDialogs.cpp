/*
 * Builds the player's licence, note and password dialogs in German and English and runs them. The
 * licence and the note share one class and one template builder and differ in id, captions and
 * buttons. On opening, the document dialog loads its file, detects the format and feeds the text
 * to the rich edit control through StreamBytes. The password dialog hands its input over in
 * m_strPassword.
 */
#include "CAccessDialogs.h"

#include "velmora/model/CMenuDoc.h"

#include "foundation/CByteBuffer2.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CRichEditCtrl.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <cstring>

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// A read position in bytes owned elsewhere; the buffer must outlive the streaming.
struct Stream {
    const BYTE* data;
    LONG remaining;
};

// Called repeatedly by the control, each time moving the position on. With 10 bytes left and a
// size of 4 it delivers 4, 4, 2 and then 0, which ends the stream; the return value 0 means no
// error.
DWORD StreamBytes(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* copied)
{
    auto* stream = reinterpret_cast<Stream*>(cookie);
    const LONG n = std::min(size, stream->remaining);
    std::memcpy(buffer, stream->data, static_cast<std::size_t>(n));
    stream->data += n;
    stream->remaining -= n;
    *copied = n;
    return 0;
}

DialogTemplate Document(UINT id, WORD language, const char* caption, const char* ok, const char* cancel)
{
    DialogTemplate d;
    d.id = id;
    d.language = language;
    d.caption = caption;
    DialogItem text = MakeDialogItem(ControlKind::RichEdit, IDC_PLAYER_DOCUMENT_TEXT, "", WS_VSCROLL | WS_BORDER);
    text.width = 300;
    text.height = 180;
    d.items.push_back(text);
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, ok, BS_DEFPUSHBUTTON));
    // A null cancel text leaves the button out: a note can only be confirmed, a licence can be
    // declined.
    if (cancel)
        d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, cancel));
    return d;
}

DialogTemplate Password(WORD language, const char* caption, const char* label, const char* cancel)
{
    DialogTemplate d;
    d.id = IDD_PLAYER_PASSWORD;
    d.language = language;
    d.caption = caption;
    DialogItem edit = MakeDialogItem(ControlKind::Edit, IDC_PLAYER_PASSWORD, "", ES_PASSWORD | WS_BORDER);
    edit.label = label;
    edit.width = 120;
    d.items.push_back(edit);
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, cancel));
    return d;
}

} // namespace

// Called by both dialog constructors, so it runs many times and leaves it to RegisterOnce to keep
// one registration per description.
void RegisterAccessDialogs()
{
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return Document(IDD_PLAYER_LICENCE, LANG_GERMAN, "Lizenzvereinbarung", "Ich stimme zu", "Ablehnen");
        return Document(IDD_PLAYER_LICENCE, LANG_ENGLISH, "Licence agreement", "I accept", "Decline");
    });
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return Document(IDD_PLAYER_NOTE, LANG_GERMAN, "Hinweis", "OK", nullptr);
        return Document(IDD_PLAYER_NOTE, LANG_ENGLISH, "Please note", "OK", nullptr);
    });
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return Password(LANG_GERMAN, "Passwort", "Passwort:", "Abbrechen");
        return Password(LANG_ENGLISH, "Password", "Password:", "Cancel");
    });
}

CDocumentDlg::CDocumentDlg(bool licence, const CString& path)
    : CDialog(licence ? IDD_PLAYER_LICENCE : IDD_PLAYER_NOTE), m_strPath(path)
{
    RegisterAccessDialogs();
}

BOOL CDocumentDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* text = dynamic_cast<CRichEditCtrl*>(GetDlgItem(IDC_PLAYER_DOCUMENT_TEXT));
    CByteBuffer2 buffer;
    // When the control is missing or the file cannot be loaded, the dialog still opens, with no
    // text.
    if (text && LoadPageFile(buffer, m_strPath)) {
        // The buffer ends in two zero bytes.
        Stream stream{buffer.GetData(), static_cast<LONG>(buffer.GetSize()) - 2};
        UINT format = SF_TEXT;
        LONG unit = 1; // the bytes of one character
        // The length is tested before the bytes, so a short or empty file falls through to plain
        // text.
        if (stream.remaining >= 5 && std::memcmp(stream.data, "{\\rtf", 5) == 0) {
            format = SF_RTF;
        } else if (stream.remaining >= 2 && stream.data[0] == 0xFF && stream.data[1] == 0xFE) {
            format = SF_TEXT | SF_UNICODE;
            // The byte order mark FF FE only announces UTF-16 and must not reach the control as a
            // character.
            stream.data += 2;
            stream.remaining -= 2;
            // Trimming by whole characters keeps a final "A" (41 00) intact; byte by byte, its
            // zero half would be cut off.
            unit = 2;
            // Drops an odd last byte, so 7 bytes become 6 and the trimming below stays aligned to
            // characters.
            stream.remaining -= stream.remaining % 2;
        }
        // Zero characters at the end are no part of the text; the zero high byte of a UTF-16 character
        // is.
        while (stream.remaining >= unit && std::all_of(stream.data + stream.remaining - unit,
                                                       stream.data + stream.remaining, [](BYTE b) { return b == 0; }))
            stream.remaining -= unit;
        EDITSTREAM es;
        // The cookie is the address of the local stream, which is valid because StreamIn reads
        // everything before it returns.
        es.dwCookie = reinterpret_cast<DWORD_PTR>(&stream);
        es.pfnCallback = StreamBytes;
        text->StreamIn(format, es);
        text->SetReadOnly(TRUE);
    }
    return TRUE;
}

CPasswordDlg::CPasswordDlg() : CDialog(IDD_PLAYER_PASSWORD)
{
    RegisterAccessDialogs();
}

void CPasswordDlg::OnOK()
{
    // Read before the base class ends the dialog, while the edit control still exists. Cancel does
    // not pass here and leaves m_strPassword unchanged.
    m_strPassword = GetDlgItemText(IDC_PLAYER_PASSWORD);
    CDialog::OnOK();
}
