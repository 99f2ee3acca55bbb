/*
 * Runs the object palette: it creates the items, paints them, and turns mouse input into commands
 * or drags. Mouse moves go through TrackHover, which keeps at most one item hovered, and StartDrag
 * then takes its item from that hover flag. Button presses and releases store a command in
 * m_nCommand; the release sends the palette's own command, whose handler posts the stored one to
 * the main window. State changes invalidate just the item concerned, except for SetEnabled, which
 * repaints everything.
 */
#include "velmora/app/CRessourceBar.h"

#include "velmora/shell/CAppState.h"

#include "platform/core/SystemLanguage.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "platform/ui/COleDataSource.h"
#include "platform/ui/COleDropTarget.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/GlobalMemory.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// The items from the top: picture id, the object kind's command id and the labels.
struct Item {
    int picture;
    int command;
    const char* german;
    const char* english;
};
// The order here is the order on screen. The labels are separate from the kind names, which come
// from the picture id: picture 318 shows "Static text" but its kind is "Text".
constexpr Item kItems[] = {
    {317, 318, "Schaltfläche", "Button"},         {318, 319, "Text", "Static text"},
    {398, 332, "Textbereich", "Text area"},       {325, 325, "Gruppenfeld", "Group box"},
    {319, 320, "Untermenü", "Submenu"},           {321, 321, "Bild", "Image"},
    {395, 327, "Bildbetrachter", "Image viewer"}, {381, 326, "Diashow", "Slideshow"},
    {396, 330, "Video / Ton", "Video / sound"},   {322, 322, "Textbetrachter", "Text viewer"},
    {434, 333, "Archiv entpacken", "Unpack"},     {397, 331, "Dateien kopieren", "File copy"},
    {323, 323, "Popup-Menü", "Popup menu"},       {324, 324, "Listenfeld", "List box"},
    {393, 328, "Webseite", "Web link"},           {394, 329, "E-Mail", "E-mail"},
    {469, 334, "Meldung", "Message box"},
};
// In bytes: 47 characters and the terminator at two bytes each need 96. Raising kMaxDragText above
// 49 would overrun the block.
constexpr std::size_t kDragBlockSize = 100;

QImage LoadPalettePicture(UINT id)
{
    return QImage(QStringLiteral(":/velmora/palette_%1.png").arg(id));
}

} // namespace

// Stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside a namespace.
static void InitPalettePictures()
{
    Q_INIT_RESOURCE(VelmoraResources);
}

void RegisterPalettePictures()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    InitPalettePictures();
    CBitmap::SetResourceLoader(LoadPalettePicture);
}

CRessourceBar::CRessourceBar()
{
    RegisterPalettePictures();
    AddCommandHandler(ID_PALETTE_ITEM_RELEASED, [this] { OnItemReleased(); });
}

CRessourceBar::~CRessourceBar() = default;

int CRessourceBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_pDropTarget = std::make_unique<COleDropTarget>();
    m_pDropTarget->Register(this);
    m_BackgroundBrush.CreateSolidBrush(kBackgroundColor);
    // The application state's language wins; without a state the system's interface language
    // decides.
    const bool german = HasAppState() ? AppState().SelectsGerman() : zumo::IsGermanUserInterface();
    for (const Item& item : kItems) {
        m_Items.Add(item.picture, item.command);
        // The item just added is the last one. The table's 17 entries stay below the limit of 29,
        // so Add ignores none of them.
        if (CResBarButton* added = m_Items.Get(m_Items.GetCount() - 1))
            added->m_strLabel = CString(german ? item.german : item.english);
    }
    return 0;
}

void CRessourceBar::SetEnabled(int enabled)
{
    if (enabled == m_nEnabled)
        return;
    m_nEnabled = enabled;
    for (int i = 0; i < m_Items.GetCount(); ++i)
        m_Items.Get(i)->m_nEnabled = enabled;
    Invalidate(TRUE);
}

BOOL CRessourceBar::OnEraseBkgnd(CDC*)
{
    return TRUE; // the paint fills the whole client area
}

void CRessourceBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillRect(&client, &m_BackgroundBrush);
    for (int i = 0; i < m_Items.GetCount(); ++i)
        m_Items.Get(i)->Draw(&dc);
}

void CRessourceBar::RepaintItem(const CResBarButton& item)
{
    InvalidateRect(&item.m_rect, TRUE);
}

void CRessourceBar::TrackHover(int x, int y)
{
    const int hit = m_Items.HitTest(x, y);
    // Off all items, press is cleared along with hover, so leaving an item with the button down
    // also drops its pressed look.
    if (hit < 0) {
        for (int i = 0; i < m_Items.GetCount(); ++i) {
            CResBarButton* item = m_Items.Get(i);
            if (item->m_nHovered || item->m_nPressed) {
                item->m_nHovered = item->m_nPressed = 0;
                RepaintItem(*item);
            }
        }
        return;
    }
    CResBarButton* target = m_Items.Get(hit);
    // Moves within the same item end here, which avoids a repaint for each mouse message.
    if (target->m_nHovered)
        return;
    for (int i = 0; i < m_Items.GetCount(); ++i) {
        CResBarButton* item = m_Items.Get(i);
        if (i != hit && item->m_nHovered) {
            item->m_nHovered = item->m_nPressed = 0;
            RepaintItem(*item);
        }
    }
    target->m_nHovered = 1;
    RepaintItem(*target);
}

// Command 318 gives "Button;CommandID=318", 20 characters. Command 325 has no kind name and gives
// "Unknown;CommandID=325".
CString CRessourceBar::DragText(int commandId) const
{
    CString text;
    text.Format(u"%s;CommandID=%d", m_Items.NameOfCommand(commandId), commandId);
    return text.Left(kMaxDragText);
}

bool CRessourceBar::StartDrag()
{
    int command = -1;
    for (int i = 0; i < m_Items.GetCount(); ++i) {
        const CResBarButton* item = m_Items.Get(i);
        // A negative command id ends the search, not just this item's turn.
        if (item->m_nCommandId < 0)
            break;
        if (item->m_nEnabled && item->m_nHovered) {
            command = item->m_nCommandId;
            break;
        }
    }
    if (command < 0)
        return false;
    const CString text = DragText(command);
    // The text is already built, so the hover that selected the item can go. It is cleared before
    // the drag, because DoDragDrop takes over the mouse until the drop.
    TrackHover(-1, -1);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kDragBlockSize);
    if (!block)
        return false;
    auto* data = static_cast<char16_t*>(GlobalLock(block));
    if (!data) {
        GlobalFree(block);
        return false;
    }
    const int length = std::min(text.GetLength(), kMaxDragText);
    std::memcpy(data, text.GetString(), static_cast<std::size_t>(length) * sizeof(char16_t));
    data[length] = 0;
    GlobalUnlock(block);
    COleDataSource source;
    // The data source takes over the block here, so it is not freed below; the failure paths above
    // happen before that and free it themselves.
    source.CacheGlobalData(CF_TEXT, block);
    source.DoDragDrop(DROPEFFECT_COPY);
    return true;
}

void CRessourceBar::OnMouseMove(UINT flags, CPoint point)
{
    // Hover must be updated first, since StartDrag picks the hovered item.
    TrackHover(point.x, point.y);
    if (flags & MK_LBUTTON)
        StartDrag();
    CWnd::OnMouseMove(flags, point);
}

void CRessourceBar::OnLButtonDown(UINT flags, CPoint point)
{
    // A miss makes HitTest return -1, for which Get returns null, so clicks between items reach
    // only the base class.
    if (CResBarButton* item = m_Items.Get(m_Items.HitTest(point.x, point.y))) {
        if (!item->m_nPressed) {
            item->m_nPressed = 1;
            RepaintItem(*item);
        }
        m_nCommand = item->m_nCommandId;
    }
    CWnd::OnLButtonDown(flags, point);
}

void CRessourceBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (CResBarButton* item = m_Items.Get(m_Items.HitTest(point.x, point.y))) {
        if (item->m_nPressed) {
            item->m_nPressed = 0;
            RepaintItem(*item);
        }
        // The item under the pointer at release counts and replaces the one stored at the press.
        m_nCommand = item->m_nCommandId;
        // Sent, not posted, so OnItemReleased reads m_nCommand before another click can change it.
        SendMessage(WM_COMMAND, ID_PALETTE_ITEM_RELEASED);
    }
    CWnd::OnLButtonUp(flags, point);
}

void CRessourceBar::OnItemReleased()
{
    if (m_nCommand <= 0)
        return;
    // Posted, so the mouse handler finishes before the main window acts, for example by opening a
    // dialog.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, static_cast<WPARAM>(m_nCommand));
}
