/*
 * Builds the about box in code and registers it as a dialog template for English and German.
 * Describe lays out one language's dialog from the program's description; RegisterAboutBox calls
 * it twice, with the same lines and size and only the caption differing.
 */
#include "companions/shared/CAboutDlg.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Dialog units: the text lines stand right of the program icon's place, OK centred at the bottom.
constexpr int kMargin = 7;
constexpr int kIconRoom = 35;
constexpr int kLineHeight = 10;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

DialogTemplate Describe(const AboutBoxDescription& about, WORD language, const CString& caption)
{
    DialogTemplate d;
    d.id = CAboutDlg::IDD;
    d.language = language;
    d.caption = caption;
    d.clientSize = about.size;
    const int textWidth = about.size.cx - kIconRoom - kMargin;
    int top = kMargin + 3;
    std::vector<CString> lines = about.lines;
    lines.push_back(AboutCopyrightLine());
    for (const CString& line : lines) {
        // SS_NOPREFIX shows an "&" in a program name as it is instead of underlining the next
        // letter.
        DialogItem item = MakeDialogItem(ControlKind::Static, IDC_STATIC, line, SS_NOPREFIX);
        item.place = CRect(CPoint(kIconRoom, top), CSize(textWidth, kLineHeight));
        d.items.push_back(item);
        top += kLineHeight + 4;
    }
    DialogItem ok = MakeDialogItem(ControlKind::PushButton, IDOK, CString("OK"), BS_DEFPUSHBUTTON | WS_GROUP);
    // For a size of 200 by 100, OK is placed at x = (200 - 50) / 2 = 75 and y = 100 - 7 - 14 = 79.
    ok.place = CRect(CPoint((about.size.cx - kButtonWidth) / 2, about.size.cy - kMargin - kButtonHeight),
                     CSize(kButtonWidth, kButtonHeight));
    d.items.push_back(ok);
    return d;
}

} // namespace

CString AboutCopyrightLine()
{
    return CString("Copyright (C) ZU-MO");
}

void RegisterAboutBox(const AboutBoxDescription& description)
{
    // Both languages are registered, so a new description replaces every older one.
    DialogTemplate::Register(Describe(description, LANG_ENGLISH, description.englishCaption));
    DialogTemplate::Register(Describe(description, LANG_GERMAN,
                                      description.germanCaption.IsEmpty() ? description.englishCaption
                                                                          : description.germanCaption));
}
