#include "PageDialogItems.h"

#include "platform/ui/CButton.h"

namespace pagedlg {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

DialogItem Labelled(DialogItem item, const char* label)
{
    item.label = CString(label);
    return item;
}

DialogItem Beside(DialogItem item)
{
    item.beside = true;
    return item;
}

DialogItem Sized(DialogItem item, int width, int height)
{
    item.width = width;
    item.height = height;
    return item;
}

DialogItem Group(const char* title, std::initializer_list<DialogItem> items)
{
    DialogItem group = zumo::MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, CString(title));
    group.items = items;
    return group;
}

void AddOkCancel(DialogTemplate& description, const char* cancel)
{
    description.buttons.push_back(zumo::MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON));
    description.buttons.push_back(zumo::MakeDialogItem(ControlKind::PushButton, IDCANCEL, CString(cancel)));
}

DialogTemplate Describe(UINT id, WORD language, const char* caption)
{
    DialogTemplate d;
    d.id = id;
    d.language = language;
    d.caption = CString(caption);
    return d;
}

void ApplyEnabling(CWnd& dialog, const Enabling& enabling)
{
    for (const auto& [id, enabled] : enabling)
        if (CWnd* control = dialog.GetDlgItem(id))
            control->EnableWindow(enabled ? TRUE : FALSE);
}

} // namespace pagedlg
