// sampleapp: a tabbed multiple-document program on the layer's frames (application object, MDI frame
// with menu bar, toolbar, status bar and outlook bar, documents, views, command routing), for the
// end-to-end tests.
//
//   sampleapp [files...] [/customize] [/contextmenu] [/printmru] [/printtoolbar] [/screenshot=<png>] [/exit]
//
// Files open in tabs (and join the recent-file list). Once the main window is shown: /customize shows the
// toolbar customisation (answered by ZUMO_DIALOG_SCRIPT), /contextmenu right-clicks the active view
// (its context menu answered by ZUMO_POPUPMENU_ANSWERS), /printmru and /printtoolbar print the recent
// files and the toolbar's command ids, one a line, /screenshot saves a picture of the main window, and
// /exit closes the program. The language follows ZUMO_LANGUAGE.
#include "platform/core/CArchive.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWndEx.h"
#include "platform/ui/CMDIFrameWndEx.h"
#include "platform/ui/CMFCOutlookBar.h"
#include "platform/ui/CMFCStatusBar.h"
#include "platform/ui/CMFCToolBar.h"
#include "platform/ui/CMFCToolBarsCustomizeDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CScrollView.h"
#include "platform/ui/CWinAppEx.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/ToolBarResource.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

// This one number ties the frame's resources together: its menu, toolbar and title are registered
// under it, and LoadFrame, LoadToolBar and LoadString look them up by it. IDR_SAMPLETYPE does the
// same for the document type.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_SAMPLETYPE = 130;
constexpr UINT ID_VIEW_CUSTOMIZE = 126;
constexpr UINT ID_WINDOW_MANAGER = 131;
constexpr UINT ID_SAMPLE_MARK = 32800;
constexpr UINT WM_SAMPLE_SCRIPT = WM_APP + 1;

// Puts menus, toolbar and strings into the tables in memory that stand in for a resource file. It
// has to run before the first load by id, so InitInstance calls it ahead of the template and the
// frame.
void RegisterResources()
{
    using zumo::MenuItemDescription;
    auto item = [](UINT id, const char* de, const char* en) { return MenuItemDescription{id, de, en, {}, 0}; };
    const MenuItemDescription file = MenuItemDescription::Popup(
        "&Datei", "&File",
        {item(ID_FILE_NEW, "&Neu", "&New"), item(ID_FILE_OPEN, "Ö&ffnen...", "&Open..."),
         MenuItemDescription::Separator(), item(ID_FILE_MRU_FILE1, "Zuletzt geöffnete Datei", "Recent File"),
         MenuItemDescription::Separator(), item(ID_APP_EXIT, "&Beenden", "E&xit")});
    const MenuItemDescription edit = MenuItemDescription::Popup(
        "&Bearbeiten", "&Edit",
        {item(ID_EDIT_CUT, "&Ausschneiden", "Cu&t"), item(ID_EDIT_COPY, "&Kopieren", "&Copy"),
         item(ID_EDIT_PASTE, "&Einfügen", "&Paste"), MenuItemDescription::Separator(),
         item(ID_SAMPLE_MARK, "&Markieren", "&Mark")});
    const MenuItemDescription window =
        MenuItemDescription::Popup("&Fenster", "&Window",
                                   {item(ID_WINDOW_MANAGER, "&Fenster...", "&Windows..."),
                                    item(ID_VIEW_CUSTOMIZE, "&Anpassen...", "&Customize...")});
    zumo::MenuResource::Register(IDR_MAINFRAME, {file, window});
    // The order of the popups matters: SampleView takes its context menu from position 1, which is
    // Edit here. The frame's own menu above has no Edit, because without a document no view
    // handles those commands.
    zumo::MenuResource::Register(IDR_SAMPLETYPE, {file, edit, window});
    zumo::MenuResource::RegisterAccelerators(IDR_SAMPLETYPE, zumo::StandardEditAccelerators());

    zumo::ToolBarResource bar;
    bar.id = IDR_MAINFRAME;
    bar.buttonSize = CSize(16, 15);
    // A zero stands for a separator. The six other entries match the six cells of the picture
    // strip in order, so a new command also needs a wider image, one more colour and a higher loop
    // limit.
    bar.commands = {ID_FILE_NEW, ID_FILE_OPEN, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_SAMPLE_MARK};
    bar.pictures = QImage(16 * 6, 15, QImage::Format_ARGB32);
    bar.pictures.fill(Qt::transparent);
    QPainter painter(&bar.pictures);
    const QColor colours[] = {Qt::darkGreen, Qt::darkBlue, Qt::darkRed, Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow};
    // Cell i starts at x = 16 * i and its block is inset by two pixels: for i = 1 it covers x 18
    // to 29 of the cell 16 to 31.
    for (int i = 0; i < 6; ++i)
        painter.fillRect(i * 16 + 2, 2, 12, 11, colours[i]);
    // The painter would otherwise stay active on the image until the function returns, that is,
    // during the registration below.
    painter.end();
    zumo::ToolBarResource::Register(bar);

    // The document string holds seven fields split by line breaks, read by position, so the empty
    // first one must stay. String 1 belongs to the second status bar pane, 2 is the outlook bar's
    // caption and 3 the label of its page.
    zumo::StringTable::Add(LANG_ENGLISH,
                           {{IDR_MAINFRAME, "Sample"},
                            {IDR_SAMPLETYPE, "\nSample\nSample\nSample Files (*.txt)\n.txt\nSample.Document\nSample"},
                            {1, "Ready"},
                            {2, "Shortcuts"},
                            {3, "Objects"}});
    // The ids and the order of the fields have to match the English table. The extension and the
    // type name Sample.Document are the same in both languages, since they identify the file type.
    zumo::StringTable::Add(
        LANG_GERMAN,
        {{IDR_MAINFRAME, "Beispiel"},
         {IDR_SAMPLETYPE, "\nBeispiel\nBeispiel\nBeispieldateien (*.txt)\n.txt\nSample.Document\nBeispiel"},
         {1, "Bereit"},
         {2, "Verknüpfungen"},
         {3, "Objekte"}});
}

// Holds a whole file as one text; the bytes on disk are UTF-8 in both directions.
class SampleDoc : public CDocument {
    DECLARE_DYNCREATE(SampleDoc)
public:
    void Serialize(CArchive& ar) override
    {
        // One method serves loading and saving, and the archive's direction decides. Loading makes
        // a buffer as long as the file and then cuts it to the bytes that Read really delivered,
        // so a short read leaves no zero bytes at the end. An empty file gives an empty text.
        if (ar.IsLoading()) {
            QByteArray bytes(static_cast<qsizetype>(ar.GetFile()->GetLength()), '\0');
            bytes.resize(ar.Read(bytes.data(), static_cast<UINT>(bytes.size())));
            m_text = CString::FromUtf8(bytes.toStdString());
        } else {
            // Kept in a variable so that the pointer and the length come from the same conversion;
            // the length counts UTF-8 bytes, not characters.
            const QByteArray bytes = m_text.toQString().toUtf8();
            ar.Write(bytes.constData(), static_cast<UINT>(bytes.size()));
        }
    }
    CString m_text;
};
IMPLEMENT_DYNCREATE(SampleDoc, CDocument)

class SampleView : public CScrollView {
    // The document template makes views through the runtime class, which is why the constructor
    // takes no arguments.
    DECLARE_DYNCREATE(SampleView)
public:
    SampleView()
    {
        // The edit commands are handled in the view, so menu, toolbar and context menu all reach
        // the active tab by command routing. The lambdas hold this and are valid as long as the
        // view is.
        AddCommandHandler(ID_EDIT_COPY, [this] { Report(u"copy"); });
        AddCommandHandler(ID_EDIT_CUT, [this] { Report(u"cut"); });
        AddCommandHandler(ID_EDIT_PASTE, [this] { Report(u"paste"); });
        AddCommandHandler(ID_SAMPLE_MARK, [this] { m_marked = !m_marked; });
        // The check mark follows m_marked whenever the command's state is refreshed; the handler
        // above changes the flag and leaves the display to this one.
        AddUpdateHandler(ID_SAMPLE_MARK, [this](CCmdUI* ui) { ui->SetCheck(m_marked ? 1 : 0); });
    }

    void OnInitialUpdate() override
    {
        // The scroll range is set before the base class does its initial update, so that it
        // already finds a size. In MM_TEXT the units are pixels.
        SetScrollSizes(MM_TEXT, CSize(1200, 1600));
        CScrollView::OnInitialUpdate();
    }

    // The Edit menu as context menu; its command goes the usual route.
    void OnRButtonDown(UINT, CPoint point) override
    {
        CMenu menu;
        // If the menu is not registered the click has no effect.
        if (!menu.LoadMenu(IDR_SAMPLETYPE))
            return;
        // The click arrives in client coordinates, while TrackPopupMenu expects screen
        // coordinates.
        ClientToScreen(&point);
        // The main window is the owner, so the chosen command starts at the frame and is routed
        // back to the active view. The submenu belongs to the local menu object, which has to live
        // until the tracking is over.
        menu.GetSubMenu(1)->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
    }

protected:
    void OnDraw(CDC* dc) override
    {
        // The cast gives null for a view without a SampleDoc; the background is still painted
        // then, just without text.
        auto* doc = dynamic_cast<SampleDoc*>(GetDocument());
        RECT client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, 0xFFFFFF);
        if (doc)
            dc->TextOut(10, 10, doc->m_text);
    }

private:
    // Defined after SampleFrame, because the body needs the complete class to reach its status
    // bar.
    void Report(const CString& what);
    // Kept in the view and not in the document, so each tab has a mark of its own, and it is not
    // saved.
    bool m_marked = false;
};
IMPLEMENT_DYNCREATE(SampleView, CScrollView)

class SampleChild : public CMDIChildWndEx {
    // The class adds nothing but its runtime class, which the template needs to create the frame
    // around a view.
    DECLARE_DYNCREATE(SampleChild)
};
IMPLEMENT_DYNCREATE(SampleChild, CMDIChildWndEx)

class SampleFrame : public CMDIFrameWndEx {
public:
    SampleFrame()
    {
        // The handler serves the menu entry, the toolbar's customise button and the /customize
        // switch, since all three use this command id. DoModal returns after the dialog has
        // closed, so the dialog can live on the stack.
        AddCommandHandler(ID_VIEW_CUSTOMIZE, [this] {
            CMFCToolBarsCustomizeDialog dialog(this, &m_toolBar);
            dialog.DoModal();
        });
        // Posted and not called directly, so the command handler has returned before the window
        // starts to close.
        AddCommandHandler(ID_APP_EXIT, [this] { PostMessage(WM_CLOSE); });
    }
    CMFCToolBar m_toolBar;
    CMFCStatusBar m_statusBar;
    CMFCOutlookBar m_outlookBar;
    CWnd m_page;

protected:
    // Builds the frame's parts in order of dependence: the base window first, then the bars as its
    // children, then the page inside the outlook bar. A result of -1 makes the creation fail, upon
    // which LoadFrame fails and InitInstance ends the program.
    int OnCreate(LPCREATESTRUCT cs) override
    {
        if (CMDIFrameWndEx::OnCreate(cs) == -1)
            return -1;
        CMDITabInfo tabs;
        tabs.m_bActiveTabCloseButton = TRUE;
        EnableMDITabbedGroups(TRUE, tabs);
        if (!m_toolBar.CreateEx(this) || !m_toolBar.LoadToolBar(IDR_MAINFRAME))
            return -1;
        m_toolBar.SetWindowText(LoadString(IDR_MAINFRAME));
        // The caption is chosen once, while the frame is being created; a later change of language
        // would not reach it.
        m_toolBar.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE,
                                        zumo::ResourceLanguage() == LANG_GERMAN ? u"Anpassen..." : u"Customize...");
        // Pane 0 is the separator pane for messages, into which SampleView::Report writes. Pane 1
        // takes its text from string 1, "Ready" or "Bereit".
        static const UINT indicators[] = {ID_SEPARATOR, 1};
        if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 2))
            return -1;
        m_statusBar.SetPaneWidth(1, 350);
        EnableDocking(CBRS_ALIGN_ANY);
        if (!m_outlookBar.Create(LoadString(2), this, CRect(0, 0, 250, 32000), TRUE, 185,
                                 WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return -1;
        // The page is a child of the outlook bar, so the bar must exist by now. AddControl below
        // then makes it a page with a label.
        if (!m_page.Create(CString(), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &m_outlookBar, 1201))
            return -1;
        m_outlookBar.GetUnderlyingWindow()->AddControl(&m_page, LoadString(3), 3, TRUE, 7);
        // This call connects the &Windows... menu entry: the frame has no handler of its own for
        // ID_WINDOW_MANAGER.
        EnableWindowsDialog(ID_WINDOW_MANAGER, u"&Windows...", TRUE);
        return 0;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Shows the command in the status bar and prints it, for example as "command copy". Should the
// main window be no SampleFrame, the printed line still appears.
void SampleView::Report(const CString& what)
{
    if (auto* frame = dynamic_cast<SampleFrame*>(AfxGetMainWnd()))
        frame->m_statusBar.SetPaneText(0, what);
    std::printf("command %s\n", what.toQString().toUtf8().constData());
    // Output to a pipe is buffered in blocks; the flush lets a waiting test see the line while the
    // program is still running.
    std::fflush(stdout);
}

// The parsed command line: main fills it before AfxWinMain, then InitInstance reads the files and
// SampleFrame::WindowProc the rest.
struct Options {
    std::vector<CString> files;
    bool customize = false;
    bool printRecent = false;
    bool printToolbar = false;
    bool exit = false;
    bool contextMenu = false;
    // Empty means that no picture is wanted.
    QString screenshot;
};
Options g_options;

class SampleApp : public CWinAppEx {
public:
    SampleApp() : CWinAppEx(u"ZUMO-Sample-V1")
    {
        // New and Open are handled by the application, so they work while no document is open and
        // no view exists.
        AddCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
        AddCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    }

    // The order counts: the resources before everything that loads them, the registry key before
    // the profile settings and the window placement are read, and the frame before the files,
    // whose tabs are its children.
    BOOL InitInstance() override
    {
        RegisterResources();
        SetRegistryKey(u"ZU-MO");
        LoadStdProfileSettings(4);
        // The template has to outlive the documents made from it, so it is created on the heap and
        // handed to the application.
        AddDocTemplate(new CMultiDocTemplate(IDR_SAMPLETYPE, RUNTIME_CLASS(SampleDoc), RUNTIME_CLASS(SampleChild),
                                             RUNTIME_CLASS(SampleView)));
        auto* frame = new SampleFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME)) {
            delete frame;
            return FALSE;
        }
        // Set before any file is opened, because views find the status bar and the owner of their
        // context menu through the main window.
        m_pMainWnd = frame;
        WINDOWPLACEMENT placement;
        // A placement saved by an earlier run wins; without one the window starts at 900 by 600.
        if (LoadWindowPlacement(placement))
            frame->SetWindowPlacement(&placement);
        else
            frame->MoveWindow(0, 0, 900, 600);
        frame->ShowWindow(SW_SHOW);
        for (const CString& file : g_options.files)
            OpenDocumentFile(file);
        // Posted, so the script runs from the message loop, when InitInstance has returned and the
        // files are open.
        frame->PostMessage(WM_SAMPLE_SCRIPT);
        return TRUE;
    }
};

// Runs the switches in a fixed order, whatever their order on the command line: dialog, context
// menu, printed lists, picture, close. Later steps therefore show the results of earlier ones.
LRESULT SampleFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SAMPLE_SCRIPT)
        return CMDIFrameWndEx::WindowProc(message, wParam, lParam);
    // SendMessage waits until the dialog is closed, so the button list printed further down
    // already contains its changes.
    if (g_options.customize)
        SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
    // Without an open document there is no active child and the step is skipped. The click lands
    // at 20, 20 in the view's client area.
    if (CMDIChildWnd* child = MDIGetActive(); g_options.contextMenu && child && child->GetActiveView())
        child->GetActiveView()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
    if (CWinApp* app = AfxGetApp(); g_options.printRecent && app->GetRecentFileList())
        for (int i = 0; i < app->GetRecentFileList()->GetCount(); ++i)
            std::printf("recent %s\n", (*app->GetRecentFileList())[i].toQString().toUtf8().constData());
    if (g_options.printToolbar)
        for (UINT id : m_toolBar.GetButtons())
            std::printf("button %u\n", id);
    std::fflush(stdout);
    if (!g_options.screenshot.isEmpty()) {
        // Idle work and the command states are brought up to date by hand, because this message is
        // handled before the loop gets idle again; otherwise the picture could show old button
        // states.
        AfxGetApp()->RunIdle();
        UpdateCommandUIs();
        // The widget is rendered into an image, so windows lying over it do not appear.
        GetWidget()->grab().save(g_options.screenshot, "PNG");
    }
    if (g_options.exit)
        PostMessage(WM_CLOSE);
    return 0;
}

// Constructed before main starts, as the framework expects of the application object. The command
// line is not parsed at that time, so the constructor must not use g_options.
SampleApp theApp;

} // namespace

int main(int argc, char** argv)
{
    // What matches no switch is taken as a file. A leading slash alone proves nothing, since
    // /tmp/a.txt is a path. The 12 cut from the screenshot argument is the length of
    // "/screenshot=", so /screenshot=a.png leaves a.png.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "/customize")
            g_options.customize = true;
        else if (arg == "/printmru")
            g_options.printRecent = true;
        else if (arg == "/printtoolbar")
            g_options.printToolbar = true;
        else if (arg == "/contextmenu")
            g_options.contextMenu = true;
        else if (arg == "/exit")
            g_options.exit = true;
        else if (arg.startsWith("/screenshot="))
            g_options.screenshot = arg.mid(12);
        else
            g_options.files.push_back(CString(arg));
    }
    return AfxWinMain(argc, argv);
}
