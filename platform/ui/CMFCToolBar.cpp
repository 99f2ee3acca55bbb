/*
 * Shows a row of command buttons held in m_buttons, where 0 stands for a separator. The list
 * starts from a toolbar resource, or empty for a user toolbar, and is replaced by the one stored
 * in the profile if there is any. Rebuild turns the list into actions on the QToolBar, and each
 * method that changes the buttons, the owner or the routing ends there. SaveState writes the list
 * in the form LoadState reads; changing the buttons does not save them.
 */
#include "CMFCToolBar.h"

#include "CFrameWnd.h"
#include "CMenu.h"
#include "CWinApp.h"
#include "FrameActions.h"
#include "StringTable.h"
#include "ToolBarResource.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>

#include <algorithm>

namespace {

const char16_t* const kSection = u"Toolbars";

// One profile entry per toolbar: id 128 gives "Buttons-128".
CString StateEntry(UINT resourceId)
{
    return CString::Formatted(u"Buttons-%u", resourceId);
}

} // namespace

CMFCToolBar::CMFCToolBar() = default;

CMFCToolBar::~CMFCToolBar() = default;

QWidget* CMFCToolBar::CreateWidget(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setMovable(true);
    return bar;
}

QToolBar* CMFCToolBar::ToolBarWidget() const
{
    return qobject_cast<QToolBar*>(GetWidget());
}

BOOL CMFCToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect, UINT id)
{
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    if (!frame || !frame->MainWindow()) {
        // A toolbar inside another window, which places it.
        if (!parent ||
            !CWnd::Create(CString(), CString(), (style | WS_CHILD) & ~0xF000u, CRect(0, 0, 0, 0), parent, id))
            return FALSE;
        // Fixed in place, since there is no main window whose areas it could be dragged between.
        ToolBarWidget()->setMovable(false);
        ToolBarWidget()->setIconSize(QSize(16, 16));
        return TRUE;
    }
    if (!CWnd::Create(CString(), CString(), (style | WS_CHILD) & ~0xF000u, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // Top unless the style names another side; with several sides set, bottom wins over left and
    // left over right.
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    if (style & CBRS_ALIGN_BOTTOM)
        area = Qt::BottomToolBarArea;
    else if (style & CBRS_ALIGN_LEFT)
        area = Qt::LeftToolBarArea;
    else if (style & CBRS_ALIGN_RIGHT)
        area = Qt::RightToolBarArea;
    frame->MainWindow()->addToolBar(area, ToolBarWidget());
    ToolBarWidget()->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CMFCToolBar::LoadToolBar(UINT resourceId, UINT, UINT, BOOL)
{
    const zumo::ToolBarResource* description = zumo::ToolBarResource::Find(resourceId);
    if (!description || !GetWidget())
        return FALSE;
    // The id comes first, as LoadState uses it for the profile entry and for the available
    // commands.
    m_resourceId = resourceId;
    // The resource's buttons stand when LoadState finds nothing stored.
    m_buttons = description->commands;
    LoadState();
    Rebuild();
    return TRUE;
}

void CMFCToolBar::LoadState()
{
    // The customised buttons of an earlier run, where the profile holds them.
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const QString stored = app->GetProfileString(kSection, StateEntry(m_resourceId)).toQString();
    if (stored.isEmpty())
        return;
    std::vector<UINT> buttons;
    const std::vector<UINT> available = GetAvailableCommands();
    for (const QString& part : stored.split(',')) {
        bool ok = false;
        const UINT id = part.trimmed().toUInt(&ok);
        // Drops what is no number and commands the toolbar no longer offers, but keeps separators:
        // with 10 and 11 available, "10,0,99,11" gives 10, 0, 11.
        if (ok && (id == 0 || std::find(available.begin(), available.end(), id) != available.end()))
            buttons.push_back(id);
    }
    m_buttons = buttons;
}

namespace {

// Walks the menu depth first. A submenu adds its items, not itself; ids of 0 and -1 are left out
// as they name no command.
void MenuCommands(const CMenu& menu, std::vector<UINT>& commands)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (const CMenu* sub = menu.GetSubMenu(i))
            MenuCommands(*sub, commands);
        else if (const UINT id = menu.GetMenuItemID(i); id != 0 && id != static_cast<UINT>(-1))
            commands.push_back(id);
    }
}

} // namespace

BOOL CMFCToolBar::CreateUserToolBar(CFrameWnd* frame, const CString& name, UINT id)
{
    if (!frame || !CreateEx(frame, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), id))
        return FALSE;
    // The user flag and the menu's commands must be in place before LoadState, which checks the
    // stored ids against them.
    m_user = true;
    m_resourceId = id;
    m_menuCommands.clear();
    // Gathered once, from the menu the frame has now; a later menu change does not alter the
    // commands on offer.
    if (CMenu* menu = frame->GetMenu())
        MenuCommands(*menu, m_menuCommands);
    SetWindowText(name);
    ToolBarWidget()->setWindowTitle(name.toQString());
    m_buttons.clear();
    LoadState();
    Rebuild();
    return TRUE;
}

void CMFCToolBar::EnableCustomizeButton(BOOL enable, int commandId, const CString& text)
{
    // 0 means no customize button, which is what Rebuild tests.
    m_customizeCommand = enable ? commandId : 0;
    m_customizeText = text;
    Rebuild();
}

UINT CMFCToolBar::GetItemID(int index) const
{
    // 0 means a separator as well as an index out of range.
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)] : 0;
}

std::vector<UINT> CMFCToolBar::GetAvailableCommands() const
{
    if (m_user)
        return m_menuCommands;
    std::vector<UINT> commands;
    // Separators are left out, since they are no commands to choose from.
    if (const zumo::ToolBarResource* description = zumo::ToolBarResource::Find(m_resourceId))
        for (UINT id : description->commands)
            if (id != 0)
                commands.push_back(id);
    return commands;
}

// A user toolbar has no resource behind it, so restoring its original state empties it.
std::vector<UINT> CMFCToolBar::GetOriginalButtons() const
{
    const zumo::ToolBarResource* description = m_user ? nullptr : zumo::ToolBarResource::Find(m_resourceId);
    return description ? description->commands : std::vector<UINT>();
}

void CMFCToolBar::SetButtons(const std::vector<UINT>& buttons)
{
    m_buttons = buttons;
    Rebuild();
}

void CMFCToolBar::RestoreOriginalState()
{
    SetButtons(GetOriginalButtons());
}

BOOL CMFCToolBar::SaveState()
{
    CWinApp* app = AfxGetApp();
    if (!app || !m_resourceId)
        return FALSE;
    QStringList parts;
    // Separators are written as 0, so buttons 10 and 11 with one between them become "10,0,11".
    for (UINT id : m_buttons)
        parts << QString::number(id);
    return app->WriteProfileString(kSection, StateEntry(m_resourceId), CString(parts.join(',')));
}

void CMFCToolBar::SetOwner(CWnd* owner)
{
    // The target is bound into each action when it is made, so a new owner takes effect only by
    // rebuilding.
    m_owner = owner;
    Rebuild();
}

void CMFCToolBar::SetRouteCommandsViaFrame(BOOL viaFrame)
{
    m_viaFrame = viaFrame != FALSE;
    Rebuild();
}

CSize CMFCToolBar::CalcFixedLayout(BOOL, BOOL) const
{
    const QToolBar* bar = ToolBarWidget();
    if (!bar)
        return CSize(0, 0);
    const QSize hint = bar->sizeHint();
    return CSize(hint.width(), hint.height());
}

// Makes the whole bar anew from the members. Without a widget it does nothing; the settings stay
// in the members for the next call.
void CMFCToolBar::Rebuild()
{
    QToolBar* bar = ToolBarWidget();
    if (!bar)
        return;
    bar->clear();
    const zumo::ToolBarResource* description = m_user ? nullptr : zumo::ToolBarResource::Find(m_resourceId);
    CFrameWnd* frame = nullptr;
    // Looks up through the parents for the nearest frame, as the toolbar may sit inside another
    // window such as a dialog.
    for (CWnd* wnd = GetParent(); wnd && !frame; wnd = wnd->GetParent())
        frame = dynamic_cast<CFrameWnd*>(wnd);
    // Commands go to the owner if there is one and routing via the frame is off, else to the
    // frame, which may be null.
    CWnd* target = !m_viaFrame && m_owner ? m_owner : frame;
    for (UINT id : m_buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = zumo::MakeCommandAction(bar, id, CString());
        if (description) {
            // The picture is the one of the button's place in the description.
            int picture = 0;
            // The picture strip has no gaps for separators, so only the commands before this one
            // count. With commands 10, 0, 11, 12, button 12 has picture 2, which at a width of 16
            // starts at x = 32.
            for (UINT other : description->commands) {
                if (other == id)
                    break;
                if (other != 0)
                    ++picture;
            }
            const int w = description->buttonSize.cx;
            const QImage image = description->pictures.copy(picture * w, 0, w, description->buttonSize.cy);
            QIcon icon(QPixmap::fromImage(image));
            // The double-size strip has the same order with all measures doubled: picture 2 starts
            // at x = 64 and is 32 wide.
            if (!description->pictures2x.isNull()) {
                QPixmap large = QPixmap::fromImage(
                    description->pictures2x.copy(picture * w * 2, 0, w * 2, description->buttonSize.cy * 2));
                // Marks the picture as double density, so it takes the same room as the normal one
                // but is sharper on dense screens.
                large.setDevicePixelRatio(2.0);
                icon.addPixmap(large);
            }
            action->setIcon(icon);
        }
        CString tip;
        // The menu's text comes first. Failing that, the command's string is used from after its
        // first line break, so "Opens a file\nOpen" gives "Open"; a string without a break is used
        // whole.
        if (frame && frame->GetMenu())
            frame->GetMenu()->GetMenuString(id, tip, MF_BYCOMMAND);
        if (tip.IsEmpty() && LoadString(id, tip) && tip.Find(u'\n') >= 0)
            tip = tip.Mid(tip.Find(u'\n') + 1);
        // Removes the menu's shortcut marks: "&Open" becomes "Open".
        action->setText(QString(tip.toQString()).remove('&'));
        // Only a target other than the frame is recorded as the action's owner.
        if (target != frame)
            zumo::SetCommandOwner(action, target);
        bar->addAction(action);
        // Without an owner or frame the button is shown but not connected.
        if (target)
            zumo::ConnectCommandAction(action, target);
    }
    // Added after the listed buttons and not part of m_buttons, so SaveState does not store it.
    if (m_customizeCommand) {
        bar->addSeparator();
        QAction* action = zumo::MakeCommandAction(bar, static_cast<UINT>(m_customizeCommand), m_customizeText);
        bar->addAction(action);
        if (target)
            zumo::ConnectCommandAction(action, target);
    }
}
