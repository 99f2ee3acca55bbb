#include "companions/start/StartTexts.h"

namespace start {

StartLines MakeStartLines(bool german, const CString& label, const CString& info1, const CString& info2)
{
    StartLines lines;
    lines.line2 = german ? CString(u"Das Vandora wird gestartet") : CString(u"Starting the vandora");
    lines.line3 = german ? CString(u"Bitte warten Sie einen Moment") : CString(u"Please wait a moment");
    if (!label.IsEmpty())
        lines.line1 = label;
    if (!info1.IsEmpty())
        lines.line2 = info1;
    if (!info2.IsEmpty())
        lines.line3 = info2;
    return lines;
}

CString MenuProgramMissingText(bool german)
{
    if (german)
        return CString(u"FEHLER:\r\n\r\nDie Menu-Applikation \"Menu.exe\" kann nicht gestartet werden.");
    return CString(u"ERROR:\r\n\r\nThe menu app \"Menu.exe\" cannot be started.");
}

} // namespace start
