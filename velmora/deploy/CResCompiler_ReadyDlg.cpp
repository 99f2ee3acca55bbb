/*
 * Offers follow-up actions on the root folder of a compiled project. Starting, exploring, burning
 * and copying leave the dialog open, so several can be used in turn; restoring edit mode closes
 * it. Burning and copying go through a shared pair of callbacks that is set once for the whole
 * process rather than per dialog. Callers fill the path and USB members before DoModal and read
 * m_nRestore afterwards.
 */
#include "CResCompiler_ReadyDlg.h"

#include "DialogLanguages.h"

#include "CCDRecDlg.h"

#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"

#include <utility>

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using Dlg = CResCompiler_ReadyDlg;

// Filled by position in both language tables, so the field order and the order of the strings must
// change together.
struct Texts {
    const char* caption;
    const char* success;
    const char* closed;
    const char* reopen;
    const char* startMenu;
    const char* openRoot;
    const char* burn;
    const char* copyToUsb;
    const char* restore;
    const char* close;
};

const Texts kEnglish{"Compiling successful",
                     "The project has been successfully compiled.",
                     "The project cannot be edited anymore and is therefore closed. ",
                     "The project must be re-opened and placed in the edit mode in order to edit it again.",
                     "Start and test menu...",
                     "Open root folder of the project",
                     "Burn project on CD / DVD...",
                     "Copy project to USB device...",
                     "Restore edit mode",
                     "Close"};
const Texts kGerman{"Compilieren erfolgreich",
                    "Das Projekt wurde erfolgreich compiliert.",
                    "Das Projekt kann nicht mehr bearbeitet werden und wird deshalb geschlossen. ",
                    "Um das Projekt wieder zu bearbeiten, muss es erneut geöffnet und in den Bearbeitungsmodus "
                    "versetzt werden.",
                    "Menü starten und testen...",
                    "Root-Ordner des Projektes öffnen",
                    "Projekt auf CD / DVD brennen...",
                    "Projekt auf USB-Gerät kopieren...",
                    "Bearbeitungsmodus wiederherstellen",
                    "Schliessen"};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = Dlg::IDD;
    d.language = language;
    d.caption = t.caption;
    for (const char* text : {t.success, t.closed, t.reopen}) {
        DialogItem item = MakeDialogItem(ControlKind::Static, IDC_STATIC, text);
        item.width = 260;
        d.items.push_back(item);
    }
    // Each id is paired with its text here, but a button only reacts once the constructor also
    // maps its id to a handler.
    for (const auto& [id, text] :
         {std::pair{Dlg::IDC_START_MENU, t.startMenu}, std::pair{Dlg::IDC_OPEN_ROOT, t.openRoot},
          std::pair{Dlg::IDC_BURN, t.burn}, std::pair{Dlg::IDC_COPY_TO_USB, t.copyToUsb},
          std::pair{Dlg::IDC_RESTORE, t.restore}}) {
        DialogItem button = MakeDialogItem(ControlKind::PushButton, id, text);
        button.width = 160;
        d.items.push_back(button);
    }
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.close, BS_DEFPUSHBUTTON));
    return d;
}

// The function-local static is created on first use, so actions can be set at any point of program
// start. Both callbacks are empty until then.
ReadyDialogActions& Actions()
{
    static ReadyDialogActions actions;
    return actions;
}

} // namespace

void SetReadyDialogActions(ReadyDialogActions actions)
{
    // Replaces both callbacks together: passing a struct with only burn filled also clears an
    // earlier copyToUsb.
    Actions() = std::move(actions);
}

void RegisterResCompilerReadyDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

CResCompiler_ReadyDlg::CResCompiler_ReadyDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterResCompilerReadyDialog();
    MapCommand(IDC_START_MENU, BN_CLICKED, [this] { OnStartMenu(); });
    MapCommand(IDC_OPEN_ROOT, BN_CLICKED, [this] { OnOpenRoot(); });
    MapCommand(IDC_BURN, BN_CLICKED, [this] { OnBurn(); });
    MapCommand(IDC_COPY_TO_USB, BN_CLICKED, [this] { OnCopyToUsb(); });
    MapCommand(IDC_RESTORE, BN_CLICKED, [this] { OnRestore(); });
}

void CResCompiler_ReadyDlg::OnStartMenu()
{
    // The root path is also the working directory, so relative paths in the started menu resolve
    // there and not in this program's current directory. With "D:\Demo" this runs
    // "D:\Demo\MENU.EXE".
    ShellExecuteW(nullptr, CString("open"), m_strRootPath + "\\MENU.EXE", CString(), m_strRootPath, SW_SHOWNORMAL);
}

void CResCompiler_ReadyDlg::OnOpenRoot()
{
    ShellExecuteW(nullptr, CString("explore"), m_strRootPath, CString(), CString(), SW_SHOWNORMAL);
}

void CResCompiler_ReadyDlg::OnBurn()
{
    // A callback that is set replaces the built-in burn dialog; the early return keeps both from
    // running.
    if (Actions().burn) {
        Actions().burn(m_strRootPath);
        return;
    }
    CCDRecDlg dialog(this);
    dialog.m_strFolder = m_strRootPath;
    dialog.DoModal();
}

void CResCompiler_ReadyDlg::OnCopyToUsb()
{
    // Calling an empty std::function throws, so without a callback the click does nothing.
    if (Actions().copyToUsb)
        Actions().copyToUsb(m_strRootPath, m_strUsbDrive, m_strUsbRecord);
}

void CResCompiler_ReadyDlg::OnRestore()
{
    // The dialog ends with IDCANCEL, which is also the Close button's id, so only this flag tells
    // the caller that a restore was requested.
    m_nRestore = 1;
    EndDialog(IDCANCEL);
}
