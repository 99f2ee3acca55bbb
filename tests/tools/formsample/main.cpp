// formsample: a single-document program whose view is a form built from a dialog description (plain
// frame without menu bar, document, form view with data exchange and buttons), for the end-to-end tests.
//
//   formsample [/folder=<text>] [/apply] [/check] [/screenshot=<png>] [/exit]
//
// Once the form has had its initial update: /folder types the text into the destination field, /apply presses
// "Apply" (whose handler reads the form into the document and prints "document folder=<folder>
// newer=<0|1>"), /check presses "Check" (no handler of the form: the document's command handler prints
// "document checked"), /screenshot saves a picture of the main window and /exit closes the program.
// The language follows ZUMO_LANGUAGE.
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace {

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDD_FORM = 101;
constexpr int IDC_SOURCE = 1000;
constexpr int IDC_DESTINATION = 1001;
constexpr int IDC_NEWER = 1002;
constexpr int IDC_APPLY = 1003;
constexpr int IDC_CHECK = 1004;
// Posted by the view to itself and bound to OnStart, so the command line's steps run from the
// message loop and not inside the initial update.
constexpr UINT ID_FORM_START = 310;

// Filled by main before AfxWinMain starts and read by JobView::OnStart; the view gets its orders
// through g_options alone.
struct Options {
    CString folder;
    // Kept apart from the text, because "/folder=" with nothing after it is a valid order: it
    // empties the field, while no /folder leaves the field alone.
    bool setFolder = false;
    bool apply = false;
    bool check = false;
    QString screenshot;
    bool exit = false;
};
Options g_options;

struct FormTexts {
    WORD language;
    const char* title;
    const char* source;
    const char* destination;
    const char* newer;
    const char* apply;
    const char* check;
};

// Registers the form for one language. Both languages share IDD_FORM and the control ids, so the
// view's data exchange and button handlers don't depend on the language; an id changed here must
// change there too.
void RegisterForm(const FormTexts& t)
{
    using zumo::ControlKind;
    zumo::DialogTemplate form;
    form.id = IDD_FORM;
    form.language = t.language;
    // The visible caption goes into the field's label, not its text, so the edit itself starts
    // empty and DoDataExchange can fill it.
    const auto folderField = [](int id, const char* label) {
        zumo::DialogItem field = MakeDialogItem(ControlKind::Edit, id, "");
        field.style = WS_BORDER;
        field.label = CString(label);
        field.width = 220;
        return field;
    };
    form.items = {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.title), folderField(IDC_SOURCE, t.source),
                  folderField(IDC_DESTINATION, t.destination),
                  MakeDialogItem(ControlKind::CheckBox, IDC_NEWER, t.newer)};
    form.buttons = {MakeDialogItem(ControlKind::PushButton, IDC_APPLY, t.apply),
                    MakeDialogItem(ControlKind::PushButton, IDC_CHECK, t.check)};
    zumo::DialogTemplate::Register(form);
}

void RegisterResources()
{
    RegisterForm({LANG_ENGLISH, "Copy files and folders from the source folder to the destination folder",
                  "Source Folder:", "Destination Folder:", "Copy only newer files", "Apply", "Check"});
    RegisterForm({LANG_GERMAN, "Kopiert Ordner und Dateien vom Quell-Ordner in den Ziel-Ordner",
                  "Quell-Ordner:", "Ziel-Ordner:", "Nur neuere Dateien kopieren", "Übernehmen", "Prüfen"});
    // The parts between the line breaks are found by position, as in a document template's string:
    // window title, document name, name for new documents, filter name, filter extension,
    // registered type and its display name. The empty parts must stay, or the later ones move up.
    zumo::StringTable::Add(LANG_ENGLISH, {{IDR_MAINFRAME, "Form Sample\n\nJob\n\n\nFormSample.Job\nJob"}});
    zumo::StringTable::Add(LANG_GERMAN, {{IDR_MAINFRAME, "Formular-Beispiel\n\nAuftrag\n\n\nFormSample.Job\nAuftrag"}});
}

class JobDoc : public CDocument {
    DECLARE_DYNCREATE(JobDoc)
public:
    JobDoc()
    {
        // The view has no handler for IDC_CHECK, so the click shows that an unhandled button
        // command travels on to the document. The flush hands the line over at once even when
        // stdout is a pipe.
        AddCommandHandler(static_cast<UINT>(IDC_CHECK), [] {
            std::printf("document checked\n");
            std::fflush(stdout);
        });
    }
    CString m_source;
    CString m_destination;
    int m_newer = 0;
};
IMPLEMENT_DYNCREATE(JobDoc, CDocument)

// The plain frame of the small programs: no menu bar.
class JobFrame : public CFrameWnd {
    DECLARE_DYNCREATE(JobFrame)
protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (!CFrameWnd::PreCreateWindow(cs))
            return FALSE;
        // Assigned, not added, so whatever the base class chose is dropped, including minimize and
        // maximize boxes; it therefore has to follow the base call.
        cs.style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | FWS_ADDTOTITLE;
        cs.hMenu = 0;
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(JobFrame, CFrameWnd)

class JobView : public CFormView {
    DECLARE_DYNCREATE(JobView)
public:
    JobView() : CFormView(IDD_FORM)
    {
        MapCommand(IDC_APPLY, BN_CLICKED, [this] { OnApply(); });
        AddCommandHandler(ID_FORM_START, [this] { OnStart(); });
    }

    void OnInitialUpdate() override
    {
        CFormView::OnInitialUpdate();
        GetParentFrame()->RecalcLayout();
        ResizeParentToFit();
        // Posted, not called: OnStart runs after this function has returned, with the layout and
        // the frame's size already settled.
        PostMessage(WM_COMMAND, ID_FORM_START, 0);
    }

protected:
    // One list serves both directions: the same three lines fill the controls from the members or
    // the members from the controls, depending on the exchange object.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_SOURCE, m_source);
        DDX_Text(dx, IDC_DESTINATION, m_destination);
        DDX_Check(dx, IDC_NEWER, m_newer);
    }

private:
    void OnApply()
    {
        // A failed exchange ends here, leaving the document as it was and printing nothing.
        if (!UpdateData(TRUE))
            return;
        auto* doc = static_cast<JobDoc*>(GetDocument());
        doc->m_source = m_source;
        doc->m_destination = m_destination;
        doc->m_newer = m_newer;
        // Prints the document's copy, not the view's members, so the line proves that the values
        // arrived. With /apply alone it reads "document folder= newer=1", from the members'
        // initial values.
        std::printf("document folder=%s newer=%d\n", doc->m_destination.toStdString().c_str(), doc->m_newer);
        std::fflush(stdout);
    }

    void Press(int id)
    {
        // An id that is absent or belongs to another kind of control gives null, and the press is
        // skipped silently.
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id)))
            button->Click();
    }

    // The command line's steps, run once the form is shown.
    void OnStart()
    {
        // The order counts: the folder must be in the field before Apply reads it, the picture
        // shows the result of both presses, and closing comes last.
        if (g_options.setFolder)
            SetDlgItemText(IDC_DESTINATION, g_options.folder);
        if (g_options.apply)
            Press(IDC_APPLY);
        if (g_options.check)
            Press(IDC_CHECK);
        if (!g_options.screenshot.isEmpty())
            GetParentFrame()->GetWidget()->grab().save(g_options.screenshot, "PNG");
        // Posted so that this handler returns before the close destroys the frame and the view it
        // runs in.
        if (g_options.exit)
            GetParentFrame()->PostMessage(WM_CLOSE);
    }

    CString m_source{u"/media/stick"};
    CString m_destination;
    int m_newer = BST_CHECKED;
};
IMPLEMENT_DYNCREATE(JobView, CFormView)

class FormSampleApp : public CWinApp {
public:
    FormSampleApp() : CWinApp(u"ZUMO-FormSample-V1") {}

    BOOL InitInstance() override
    {
        RegisterResources();
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(JobDoc), RUNTIME_CLASS(JobFrame),
                                              RUNTIME_CLASS(JobView)));
        // Left at its defaults and not filled from the command line, so the tool's own switches
        // are not taken for a file to open; the default is a new document.
        CCommandLineInfo info;
        return ProcessShellCommand(info);
    }
};

// The application object has to exist before main calls AfxWinMain, hence a global.
FormSampleApp theApp;

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith("/folder=")) {
            // "/folder=" is 8 characters long, so mid(8) is the text after the equals sign;
            // "/screenshot=" below has 12. Unknown arguments are ignored, and a repeated one
            // overwrites the earlier value.
            g_options.folder = CString(arg.mid(8));
            g_options.setFolder = true;
        } else if (arg == "/apply") {
            g_options.apply = true;
        } else if (arg == "/check") {
            g_options.check = true;
        } else if (arg == "/exit") {
            g_options.exit = true;
        } else if (arg.startsWith("/screenshot=")) {
            g_options.screenshot = arg.mid(12);
        }
    }
    return AfxWinMain(argc, argv);
}
