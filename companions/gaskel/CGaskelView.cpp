/*
 * Shows the document in a read-only rich-edit control that covers the whole view. OnInitialUpdate
 * streams in either the document's bytes or, without a path, the about text; each source has a
 * callback that hands out the next piece until nothing is left. The edit control reports its mouse
 * and drop events back here, where object selections are cleared, the context menu is opened and a
 * dropped file is passed to the application as a pending path.
 */
#include "companions/gaskel/CGaskelView.h"

#include "companions/gaskel/CGaskelApp.h"
#include "companions/gaskel/CGaskelDoc.h"
#include "companions/gaskel/GaskelResources.h"

#include "platform/ui/CMenu.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/Printing.h"

#include <algorithm>
#include <array>
#include <cstring>

IMPLEMENT_DYNCREATE(CGaskelView, CView)

namespace {

// The longest dropped file name taken.
constexpr UINT kMaxDroppedName = 260;

// The document's bytes as the control reads them.
struct ByteSource {
    const QByteArray& bytes;
    qsizetype at = 0;
};

DWORD StreamBytes(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* copied)
{
    auto* source = reinterpret_cast<ByteSource*>(cookie);
    // With 100 bytes and a buffer of 64 the calls deliver 64, then 36, then 0, and the 0 ends the
    // stream. The return value 0 only means that no error occurred.
    const qsizetype count = std::clamp<qsizetype>(source->bytes.size() - source->at, 0, std::max<LONG>(size, 0));
    std::memcpy(buffer, source->bytes.constData() + source->at, static_cast<size_t>(count));
    source->at += count;
    *copied = static_cast<LONG>(count);
    return 0;
}

} // namespace

CGaskelView::CGaskelView() : m_edit(std::make_unique<CGaskelEditCtrl>(*this))
{
    AddCommandHandler(ID_EDIT_COPY, [this] { m_edit->Copy(); });
    AddCommandHandler(gaskel::ID_EDIT_SELECT_ALL, [this] { m_edit->SelectAll(); });
    // The last argument is the only difference between this command and Print Direct, which passes
    // false.
    AddCommandHandler(gaskel::ID_FILE_PRINT, [this] { zumo::PrintTextWindow(*m_edit, PrintJob(), true); });
    AddCommandHandler(gaskel::ID_FILE_PRINT_DIRECT, [this] { zumo::PrintTextWindow(*m_edit, PrintJob(), false); });
    AddCommandHandler(gaskel::ID_FILE_PRINT_PREVIEW, [this] { zumo::PreviewTextWindow(*m_edit, PrintJob()); });
}

zumo::PrintJob CGaskelView::PrintJob() const
{
    zumo::PrintJob job;
    if (const CDocument* doc = m_pDocument)
        job.title = doc->GetTitle();
    job.margins = CRect(kPrintMargin, kPrintMargin, kPrintMargin, kPrintMargin);
    return job;
}

CGaskelView::~CGaskelView() = default;

CGaskelDoc* CGaskelView::GetDocument() const
{
    return dynamic_cast<CGaskelDoc*>(m_pDocument);
}

int CGaskelView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY;
    return m_edit->Create(style, client, this, AFX_IDW_PANE_FIRST) ? 0 : -1;
}

void CGaskelView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size message can arrive before OnCreate has made the control.
    if (m_edit->GetSafeHwnd())
        m_edit->MoveWindow(0, 0, cx, cy);
}

void CGaskelView::OnDraw(CDC*) {}

void CGaskelView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CGaskelDoc* doc = GetDocument();
    m_edit->SetReadOnly(TRUE);
    if (!doc || doc->DocumentPath().IsEmpty()) {
        StreamInText(gaskel::AboutText(), SF_RTF);
    } else {
        const QByteArray& content = doc->Content();
        // The bytes FF FE at the start mark UTF-16 little-endian text. The mark is cut off below,
        // so that it does not become a character of the text; RTF is never tested for it.
        const bool wide = !doc->IsRtf() && content.startsWith("\xFF\xFE");
        const QByteArray bytes = wide ? content.mid(2) : content;
        ByteSource source{bytes};
        EDITSTREAM stream;
        stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
        stream.pfnCallback = StreamBytes;
        // StreamIn calls back until the source is used up and returns afterwards, so the local
        // source and bytes live long enough.
        m_edit->StreamIn(doc->IsRtf() ? SF_RTF : (wide ? SF_TEXT | SF_UNICODE : SF_TEXT), stream);
        if (doc->IsPlainText()) {
            CHARFORMAT2 format;
            // An effect that is in the mask but not in dwEffects is switched off: bold, italic,
            // underline and strikeout here.
            format.dwMask =
                CFM_FACE | CFM_COLOR | CFM_PROTECTED | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
            format.dwEffects = CFE_AUTOCOLOR | CFE_PROTECTED;
            const CString face(u"Courier New");
            std::copy_n(face.GetString(), face.GetLength(), format.szFaceName);
            m_edit->SetDefaultCharFormat(format);
        }
    }
    // Filling the control is no edit by the user, so the document counts as unmodified again.
    if (doc)
        doc->SetModifiedFlag(FALSE);
    DragAcceptFiles(TRUE);
    m_edit->DragAcceptFiles(TRUE);
}

// The text is kept in a member, because the callback gets only the view as its cookie and uses the
// text up piece by piece.
void CGaskelView::StreamInText(const CString& text, UINT format)
{
    m_strStreamText = text;
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(this);
    stream.pfnCallback = StreamTextCallback;
    m_edit->StreamIn(format, stream);
}

DWORD CGaskelView::StreamTextCallback(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* copied)
{
    auto* view = reinterpret_cast<CGaskelView*>(cookie);
    CString& pending = view->m_strStreamText;
    const int count = std::clamp(pending.GetLength(), 0, std::max<LONG>(size, 0));
    // Keeps only the low byte of each character, so the text must consist of codes up to 255, as
    // RTF source does.
    for (int i = 0; i < count; ++i)
        buffer[i] = static_cast<BYTE>(pending.GetAt(i) & 0xFF);
    pending = pending.Mid(count);
    *copied = count;
    return 0;
}

void CGaskelView::KeepObjectsUnselected()
{
    if (!m_edit->GetSafeHwnd())
        return;
    // Plain text selections stay, so copying still works; a selection with an object in it is
    // replaced by an empty one at the start.
    if (m_edit->GetSelectionType() & (SEL_OBJECT | SEL_MULTIOBJECT))
        m_edit->SetSel(0, 0);
}

void CGaskelView::ShowContextMenu(CPoint point)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    const CGaskelApp* app = GetGaskelApp();
    // Without the application object the language is empty; an item with id 0 becomes a separator.
    for (const gaskel::ContextMenuItem& item : gaskel::ContextMenuItems(app ? app->Language() : CString()))
        menu.AppendMenu(item.id ? MF_STRING : MF_SEPARATOR, item.id, item.text);
    // The point comes in the edit control's coordinates, but the menu wants screen coordinates.
    m_edit->ClientToScreen(&point);
    CWnd* owner = AfxGetMainWnd();
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x + 3, point.y + 3, owner ? owner : this);
}

void CGaskelView::OnDropFiles(HDROP drop)
{
    DropFiles(drop);
}

// Takes the first dropped file only and leaves its opening to a posted command, so the document is
// not replaced in the middle of the drop.
void CGaskelView::DropFiles(HDROP drop)
{
    CWaitCursor wait;
    // A longer name is not cut short: it would name another file.
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) > 0 && DragQueryFileW(drop, 0, nullptr, 0) <= kMaxDroppedName) {
        // One more than the limit, for the closing zero: a name of 260 characters fits, and one of
        // 261 has been refused above.
        std::array<WCHAR, kMaxDroppedName + 1> name{};
        const UINT length = DragQueryFileW(drop, 0, name.data(), static_cast<UINT>(name.size()));
        CGaskelApp* app = GetGaskelApp();
        if (length > 0 && app) {
            app->SetPendingPath(CString(name.data(), static_cast<int>(length)));
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_COMMAND, gaskel::ID_OPEN_DROPPED_FILE, 0);
        }
    }
    // Reached on every path, also when no name was taken, since the handle has to be released once
    // per drop.
    DragFinish(drop);
}
