// modeltool: drives the menu document model without the authoring program's window, for end-to-end
// tests. Every command opens the project, changes it and saves it again.
//
//   modeltool create <parent folder> <name> [GERMAN|ENGLISH]   a new project with its start page
//   modeltool add-page <project file> <page name>              a new submenu page
//   modeltool add <project file> <page> <kind> [count] [KEY=value ...]
//       kinds: button, static, image, groupbox, textarea, tooltip, popup-button, listbox-button;
//       the entries make the object's record (a popup button takes ITEMS=First;Second, a list box
//       button FOLDER=..., FILETYPE=... and LIST=(l,t,r,b) for its list); count objects are added,
//       the page's limits apply
//   modeltool window <project file> <page> [KEY=value ...]      the page's window settings (WIDTH,
//       HEIGHT, TITLE, BGCOLOR, BFRAMELESS, ...) set to the values given
//   modeltool dump <project file> <page>                       the page's settings and objects, one
//       line each: type, id and full record (a button's list box or popup menu follows it, its line
//       ends written as \n)
//
// Message boxes follow ZUMO_MESSAGEBOX_ANSWERS and ZUMO_MESSAGEBOX_LOG. The tool stands in for the
// editor view: a refused object shows the object manager's limit text. Exit code 0 on success, 1 when
// the project or page cannot be used, 2 for wrong arguments, 3 when an object was refused.
#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CObjManager.h"
#include "velmora/model/CProject.h"
#include "velmora/model/CUIBasisObj.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"
#include "velmora/model/IPageWindow.h"

#include "foundation/CMessageManager.h"
#include "foundation/MessageTexts.h"
#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/ui/WinMessages.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kHeaderName = "ZUMO-Vandora-V1";
const char* const kHeaderVersion = "021500";

// The page window of the tool: no window, limit texts shown as the editor view shows them.
class ToolPageWindow : public IPageWindow {
public:
    void InvalidatePageRect(const RECT&, bool) override {}
    void InvalidatePage(bool) override {}
    void UpdatePage() override {}
    void CapturePageMouse() override {}
    void ReleasePageMouse() override {}
    void SetPageCursor(LPCWSTR) override {}
    LRESULT SendPageMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_COMMAND && wParam == ID_OBJECT_LIMIT && m_pManager && !m_pManager->GetLimitText().IsEmpty()) {
            AfxMessageBox(m_pManager->GetLimitText());
            m_pManager->ClearLimitText();
        }
        return 0;
    }
    bool IsPageEditMode() const override { return true; }
    CWnd* GetPageWnd() const override { return nullptr; }

    CObjManager* m_pManager = nullptr;
};

struct Session {
    // Declared first, so that the pages' objects go before their window.
    ToolPageWindow window;
    CMessageManager messages;
    CProject project;
    CMenuDoc doc;

    explicit Session(const CString& language)
    {
        messages.SetLanguage(language);
        RegisterMessageCategories(messages);
        project.m_pMessageManager = &messages;
        doc.m_pProject = &project;
        doc.SetProject(kHeaderName, kHeaderVersion, language, "RESOURCE");
        doc.m_MainPage.m_pMessageManager = &messages;
    }

    bool Open(const CString& projectFile)
    {
        if (!project.Open(projectFile, true))
            return false;
        doc.SetProject(kHeaderName, kHeaderVersion, project.m_strLanguage, "RESOURCE");
        doc.m_MainPage.m_pMessageManager = &messages;
        return doc.Load(project.m_strStartPagePath, project.GetRootPath(), nullptr);
    }

    // The page with its objects, set up as the editor sets it up.
    CMenuPage* OpenPage(const CString& name)
    {
        CMenuPage* page = doc.GetPage(name);
        if (!page && doc.m_SubmenuManager.FindIndex(name) >= 0)
            page = doc.OpenSubmenuPage(name);
        if (!page)
            return nullptr;
        CObjManager& objects = page->m_ObjManager;
        window.m_pManager = &objects;
        objects.m_strProjectFolder = page->m_strProjectFolder;
        objects.m_rectBounds = CRect(0, 0, page->m_nWidth, page->m_nHeight - 15);
        objects.m_Grid.m_rectBounds = objects.m_rectBounds;
        objects.m_pWnd = &window;
        objects.m_nLimitCommandId = ID_OBJECT_LIMIT;
        objects.m_bEditMode = true;
        objects.LoadObjects(page->m_Profile);
        return page;
    }

    // The project, then one of its pages; null when either cannot be used.
    CMenuPage* OpenProjectPage(const CString& projectFile, const CString& pageName)
    {
        return Open(projectFile) ? OpenPage(pageName) : nullptr;
    }
};

CString Arg(char** argv, int index)
{
    return CString::FromUtf8(argv[index]);
}

void Print(const CString& text)
{
    std::fputs(text.toStdString().c_str(), stdout);
    std::fputc('\n', stdout);
}

int Usage()
{
    std::fputs("usage: modeltool create <parent> <name> [language] | add-page <project> <page> |\n"
               "       add <project> <page> <kind> [count] [KEY=value ...] |\n"
               "       window <project> <page> [KEY=value ...] | dump <project> <page>\n",
               stderr);
    return 2;
}

int Create(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const CString language = argc > 4 ? Arg(argv, 4) : CString("ENGLISH");
    Session session(language);
    if (!session.project.Create(Arg(argv, 2), Arg(argv, 3), kHeaderVersion, language))
        return 1;
    if (!session.doc.CreateStartPage(session.project.GetRootPath()))
        return 1;
    Print(zumo::path::ToSlashes(session.project.m_strProjectFile));
    return 0;
}

int AddPage(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    Session session("ENGLISH");
    if (!session.Open(Arg(argv, 2)))
        return 1;
    CMenuPage* page = session.doc.AddSubmenu(session.project.GetRootPath(), Arg(argv, 3), CString());
    if (!page)
        return 1;
    return session.doc.SaveAll() ? 0 : 1;
}

// The items text of a popup menu from "First;Second": entries that close the menu.
CString ItemsText(const CString& names)
{
    CString items = "ITEMS=";
    CString rest = names;
    while (!rest.IsEmpty()) {
        const int end = rest.Find(u';');
        const CString name = end < 0 ? rest : rest.Left(end);
        rest = end < 0 ? CString() : rest.Mid(end + 1);
        if (name.IsEmpty())
            continue;
        CString item;
        AddRecordString(item, "TEXT", name);
        AddRecordString(item, "FUNC", "EXIT");
        items += item + "\n";
    }
    return items;
}

// True when the object was made.
bool AddObject(CObjManager& objects, const CString& kind, CString record, const CString& list)
{
    const CString items = GetRecordString(record, "ITEMS", CString());
    if (kind == "button" || kind == "popup-button" || kind == "listbox-button")
        AddRecordString(record, "OBJECT", "BUTTON");
    if (kind == "button")
        return objects.CreateButton(record) != nullptr;
    if (kind == "static")
        return objects.CreateStatic(record) != nullptr;
    if (kind == "image")
        return objects.CreateImage(record) != nullptr;
    if (kind == "groupbox")
        return objects.CreateGroupBox(record) != nullptr;
    if (kind == "tooltip")
        return objects.CreateTooltip(record) != nullptr;
    if (kind == "textarea")
        return !objects.CheckTextAreaLimit() && objects.CreateTextViewer(record) != nullptr;
    if (kind == "popup-button")
        return objects.CreatePopupMenuButton(record, ItemsText(items)) != nullptr;
    if (kind == "listbox-button")
        return objects.CreateListboxButton(list, record) != nullptr;
    return false;
}

int Add(int argc, char** argv)
{
    if (argc < 5)
        return Usage();
    const CString kind = Arg(argv, 4);
    int first = 5;
    int count = 1;
    if (argc > 5 && std::string(argv[5]).find('=') == std::string::npos) {
        count = std::atoi(argv[5]);
        first = 6;
    }
    // FOLDER and FILETYPE go to a list box's own record: readers find "TYPE=" inside "FILETYPE=".
    CString record;
    CString list;
    for (int i = first; i < argc; ++i) {
        const CString entry = Arg(argv, i);
        const int equals = entry.Find(u'=');
        if (equals <= 0)
            return Usage();
        const CString key = entry.Left(equals);
        const bool listKey = kind == "listbox-button" && (key == "FOLDER" || key == "FILETYPE" || key == "LIST");
        AddRecordString(listKey ? list : record, key == "LIST" ? CString("POSITION") : key, entry.Mid(equals + 1));
    }
    Session session("ENGLISH");
    CMenuPage* page = session.OpenProjectPage(Arg(argv, 2), Arg(argv, 3));
    if (!page)
        return 1;
    int refused = 0;
    for (int i = 0; i < count; ++i)
        if (!AddObject(page->m_ObjManager, kind, record, list))
            ++refused;
    if (!session.doc.SaveAll())
        return 1;
    return refused ? 3 : 0;
}

int Window(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    Session session("ENGLISH");
    CMenuPage* page = session.OpenProjectPage(Arg(argv, 2), Arg(argv, 3));
    if (!page)
        return 1;
    CString record;
    page->WriteWindowRecord(record);
    for (int i = 4; i < argc; ++i) {
        const CString entry = Arg(argv, i);
        const int equals = entry.Find(u'=');
        if (equals <= 0)
            return Usage();
        SetRecordString(record, entry.Left(equals), entry.Mid(equals + 1));
    }
    page->ReadWindowRecord(record);
    return session.doc.SaveAll() ? 0 : 1;
}

int Dump(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    Session session("ENGLISH");
    CMenuPage* page = session.OpenProjectPage(Arg(argv, 2), Arg(argv, 3));
    if (!page)
        return 1;
    CString line;
    line.Format("PAGE\t%s\t%s\t%d\t%d\t%s", page->m_strName, page->m_PageType.GetCurrentName(), page->m_nWidth,
                page->m_nHeight, page->m_strTitle);
    Print(line);
    if (page->IsMainPage())
        Print("SUBMENUS\t" + page->m_strSubmenuList);
    const CObjManager& objects = page->m_ObjManager;
    for (int i = 0; i < objects.GetObjectCount(); ++i) {
        const CUIBasisObj* object = objects.GetObject(i);
        // The object's full record: a button's list box or popup menu follows it.
        CString record;
        object->WriteRecord(record);
        if (const auto* button = dynamic_cast<const CUIButton*>(object)) {
            if (const CUIListbox* listbox = button->GetListbox()) {
                CString list;
                listbox->WriteRecord(list);
                record += "LISTBOX=" + list;
            } else if (const CUIPopupMenu* menu = button->GetPopupMenu()) {
                record += "POPUPMENU=" + menu->GetItemsText();
            }
        }
        record.Replace(CString("\n"), CString("\\n"));
        line.Format("%s\t%d\t%s", object->GetTypeName(), object->m_nID, record);
        Print(line);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    if (command == "create")
        return Create(argc, argv);
    if (command == "add-page")
        return AddPage(argc, argv);
    if (command == "window")
        return Window(argc, argv);
    if (command == "add")
        return Add(argc, argv);
    if (command == "dump")
        return Dump(argc, argv);
    return Usage();
}
