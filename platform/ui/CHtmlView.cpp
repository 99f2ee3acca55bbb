/*
 * Shows local HTML, text and image files in a text browser, with a history, text search and
 * completion events. Navigate2, GoBack and GoForward share Show, which resolves the address, fills
 * the browser and sets m_location; they change the history and queue the event only when it
 * succeeds. The event travels as a posted message, so OnDocumentComplete runs after the navigation
 * call. A web address is not loaded: a page with a link to it is shown, and Navigate2 also hands
 * it to the system.
 */
#include "CHtmlView.h"

#include "CommandIds.h"
#include "HtmlFindDialog.h"

#include "platform/core/AnsiCodePage.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"
#include "platform/core/ShellExecute.h"

#include <QFileInfo>
#include <QStringConverter>
#include <QMenu>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

IMPLEMENT_DYNAMIC(CHtmlView, CView)

namespace {

// A text browser that loads only local files: no page reaches the net for a picture or style sheet.
class LocalTextBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int, const QUrl& name) override
    {
        QByteArray bytes;
        if (!name.isLocalFile() || !zumo::fs::ReadFileBytes(CString(name.toLocalFile()), bytes))
            return QVariant();
        return bytes;
    }
};

LocalTextBrowser* BrowserOf(const CWnd* wnd)
{
    return dynamic_cast<LocalTextBrowser*>(wnd->GetWidget());
}

bool IsWebAddress(const QString& url)
{
    for (const char* scheme : {"http:", "https:", "ftp:", "mailto:"})
        if (url.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

bool HasSuffix(const QString& path, std::initializer_list<const char*> suffixes)
{
    // QFileInfo::suffix gives what follows the last dot, so "a.b.HTML" yields "HTML" and matches
    // "html".
    const QString suffix = QFileInfo(path).suffix();
    for (const char* s : suffixes)
        if (suffix.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// An HTML page: its own charset, else UTF-8 when the bytes are valid UTF-8, else the ANSI code page.
QString DecodeHtml(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForHtml(bytes);
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        return decoder(bytes);
    }
    // encodingForHtml also answers Utf8 when it detects no charset, so the text counts as UTF-8
    // only if it decodes without an error. A lone byte 0xE9 fails that test and is read as é in
    // code page 1252.
    if (encoding) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = decoder(bytes);
        if (!decoder.hasError())
            return text;
    }
    return zumo::cp1252::Decode(bytes).toQString();
}

// A plain text: UTF-16 or UTF-8 by its byte-order mark, else the ANSI code page.
QString DecodeText(const QByteArray& bytes)
{
    if (const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        return QString(decoder(bytes)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }
    QString text = zumo::cp1252::Decode(bytes).toQString();
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// A file of another extension whose text begins as an HTML page does is shown as one, as browsers do.
bool LooksLikeHtml(const QByteArray& bytes)
{
    // Only the first 256 bytes count, without surrounding white space and in lower case: " <HTML>"
    // passes, while a page that opens with a comment does not.
    const QByteArray start = bytes.left(256).trimmed().toLower();
    for (const char* opening : {"<!doctype html", "<html", "<head", "<body"})
        if (start.startsWith(opening))
            return true;
    return false;
}

QString ImagePage(const QUrl& file)
{
    // This form of arg fills both places in one pass, so a "%2" inside a file name is not taken
    // for a marker.
    return QStringLiteral("<html><head><title>%1</title></head><body><img src=\"%2\"></body></html>")
        .arg(file.fileName().toHtmlEscaped(), file.toString(QUrl::FullyEncoded).toHtmlEscaped());
}

QString TextPage(const QString& text)
{
    // Escaping makes "<" and "&" appear as characters instead of being parsed as markup.
    return QStringLiteral("<html><body><pre style=\"white-space: pre-wrap\">%1</pre></body></html>")
        .arg(text.toHtmlEscaped());
}

QString AddressPage(const QString& address)
{
    const QString escaped = address.toHtmlEscaped();
    return QStringLiteral("<html><head><title>%1</title></head><body><p><a href=\"%1\">%1</a></p></body></html>")
        .arg(escaped);
}

// The view's own message that delivers a queued OnDocumentComplete.
constexpr UINT kDocumentCompleteMessage = WM_USER + 0x7E0;

} // namespace

CHtmlView::CHtmlView()
{
    AddCommandHandler(ID_EDIT_COPY, [this] {
        if (LocalTextBrowser* browser = BrowserOf(this))
            browser->copy();
    });
}

CHtmlView::~CHtmlView() = default;

BOOL CHtmlView::OnShowContextMenu(CPoint)
{
    // FALSE leaves the click to the browser's standard menu; an override that shows its own menu
    // returns TRUE.
    return FALSE;
}

QWidget* CHtmlView::CreateWidget(QWidget* parent)
{
    auto* browser = new LocalTextBrowser(parent);
    // With link opening off, a click only emits anchorClicked, so links pass through the handler
    // below and the history stays in step.
    browser->setOpenLinks(false);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(browser, &QWidget::customContextMenuRequested, browser, [this, browser](const QPoint& at) {
        if (OnShowContextMenu(CPoint(at.x(), at.y())))
            return;
        QMenu* menu = browser->createStandardContextMenu(at);
        // The caller owns the standard menu and popup returns at once, so the menu has to delete
        // itself on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(browser->viewport()->mapToGlobal(at));
    });
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [this, browser](const QUrl& link) {
        // A bare fragment such as "#top" scrolls within the page and adds no step to the history.
        if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
            browser->scrollToAnchor(link.fragment());
            return;
        }
        const QUrl target = browser->document()->baseUrl().resolved(link);
        Navigate2(CString(target.isLocalFile() ? target.toLocalFile() : target.toString()));
    });
    return browser;
}

void CHtmlView::OnDraw(CDC*) {}

void CHtmlView::OnPaint()
{
    // The browser widget draws the page, so painting is left to the default handling instead of
    // OnDraw.
    Default();
}

void CHtmlView::Navigate2(const CString& url)
{
    if (!Show(url, true))
        return;
    // Showing the current page again is a reload, not a new step of the history.
    if (m_historyIndex < 0 || m_history[static_cast<std::size_t>(m_historyIndex)] != url) {
        // Entries after the current one are cut before the new one is added: with A, B, C and the
        // index on B, going to D leaves A, B, D and index 2. An index of -1 cuts to size 0.
        m_history.resize(static_cast<std::size_t>(m_historyIndex + 1));
        m_history.push_back(url);
        m_historyIndex = static_cast<int>(m_history.size()) - 1;
    }
    QueueDocumentComplete();
}

BOOL CHtmlView::GoBack()
{
    // The index moves only after Show succeeded, so a file that has gone leaves the position as it
    // was. Passing false keeps a web address from being handed to the system again.
    if (m_historyIndex <= 0 || !Show(m_history[static_cast<std::size_t>(m_historyIndex - 1)], false))
        return FALSE;
    --m_historyIndex;
    QueueDocumentComplete();
    return TRUE;
}

BOOL CHtmlView::GoForward()
{
    if (m_historyIndex + 1 >= static_cast<int>(m_history.size()) ||
        !Show(m_history[static_cast<std::size_t>(m_historyIndex + 1)], false))
        return FALSE;
    ++m_historyIndex;
    QueueDocumentComplete();
    return TRUE;
}

void CHtmlView::OnDocumentComplete(const CString&) {}

void CHtmlView::QueueDocumentComplete()
{
    // The address is stored per event because m_location may already name another page when the
    // message arrives. Each message takes one entry from the front, which keeps the order of
    // navigation.
    m_completed.push_back(m_location);
    PostMessage(kDocumentCompleteMessage, 0, 0);
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kDocumentCompleteMessage)
        return CView::WindowProc(message, wParam, lParam);
    if (!m_completed.empty()) {
        const CString url = m_completed.front();
        // The entry is removed before the call, so an override that navigates again adds to a
        // queue that no longer holds it.
        m_completed.erase(m_completed.begin());
        OnDocumentComplete(url);
    }
    return 0;
}

BOOL CHtmlView::FindText(const CString& text, BOOL matchCase, BOOL forward)
{
    LocalTextBrowser* browser = BrowserOf(this);
    if (!browser || text.IsEmpty())
        return FALSE;
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (!forward)
        flags |= QTextDocument::FindBackward;
    if (browser->find(text.toQString(), flags))
        return TRUE;
    // Round the page once: from the start (the end, backwards).
    const QTextCursor kept = browser->textCursor();
    QTextCursor cursor(browser->document());
    cursor.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
    browser->setTextCursor(cursor);
    // When the selected hit is the only one on the page, this second search finds it again and the
    // answer is still TRUE.
    if (browser->find(text.toQString(), flags))
        return TRUE;
    browser->setTextCursor(kept);
    return FALSE;
}

CString CHtmlView::GetSelectedText() const
{
    const LocalTextBrowser* browser = BrowserOf(this);
    // Qt separates paragraphs in selectedText with U+2029 rather than a line feed, and the text is
    // passed on that way.
    return browser ? CString(browser->textCursor().selectedText()) : CString();
}

void CHtmlView::OnFindOnPage()
{
    zumo::HtmlFindDialog dialog(this);
    dialog.DoModal();
}

bool CHtmlView::Show(const CString& url, bool handOnAddress)
{
    LocalTextBrowser* browser = BrowserOf(this);
    if (!browser)
        return false;
    const QString text = url.toQString();
    if (IsWebAddress(text)) {
        if (handOnAddress)
            ShellExecuteW(GetSafeHwnd(), u"open", url, CString(), CString(), SW_SHOWNORMAL);
        // Clearing the base keeps the new page from resolving links against the file shown before.
        browser->document()->setBaseUrl(QUrl());
        browser->setHtml(AddressPage(text));
        m_location = url;
        return true;
    }
    if (text.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        browser->document()->setBaseUrl(QUrl());
        browser->setHtml(QString());
        m_location = url;
        return true;
    }
    const QUrl given(text);
    CString path = given.isLocalFile() ? CString(given.toLocalFile()) : url;
    QString anchor;
    if (given.isLocalFile() && given.hasFragment())
        anchor = given.fragment();
    bool exists = false;
    std::string osPath = zumo::path::ResolveOsPath(path, &exists);
    const int hash = text.lastIndexOf(u'#');
    // In a plain path a "#" first counts as part of the file name: "notes.html#part2" is tried
    // whole, then as "notes.html" with the anchor "part2". Requiring hash > 0 keeps a leading "#"
    // from leaving an empty path.
    if ((!exists || !zumo::fs::IsFile(path)) && !given.isLocalFile() && hash > 0) {
        path = CString(text.left(hash));
        anchor = text.mid(hash + 1);
        osPath = zumo::path::ResolveOsPath(path, &exists);
    }
    QByteArray bytes;
    // This is the last step that can fail, and the browser has not been changed yet, so on false
    // the old page stays.
    if (!exists || !zumo::fs::IsFile(path) || !zumo::fs::ReadFileBytes(path, bytes))
        return false;
    const QUrl file = QUrl::fromLocalFile(QString::fromStdString(osPath));
    browser->document()->setBaseUrl(file);
    // An image page only refers to the file, which the browser then fetches through loadResource.
    // A .txt file is shown as plain text even if it begins like HTML.
    if (HasSuffix(file.path(), {"gif", "jpg", "jpeg", "png", "bmp", "ico"}))
        browser->setHtml(ImagePage(file));
    else if (HasSuffix(file.path(), {"htm", "html"}) || (!HasSuffix(file.path(), {"txt"}) && LooksLikeHtml(bytes)))
        browser->setHtml(DecodeHtml(bytes));
    else
        browser->setHtml(TextPage(DecodeText(bytes)));
    // This is the resolved path, while the history keeps the address as given, so the two can
    // differ for the same page.
    m_location = CString(QString::fromStdString(osPath));
    if (!anchor.isEmpty()) {
        browser->scrollToAnchor(anchor);
        m_location += CString(QStringLiteral("#") + anchor);
    }
    return true;
}

CString CHtmlView::GetLocationURL() const
{
    return m_location;
}

CString CHtmlView::GetLocationName() const
{
    const LocalTextBrowser* browser = BrowserOf(this);
    if (browser && !browser->documentTitle().isEmpty())
        return CString(browser->documentTitle());
    const QString location = m_location.toQString();
    // A path is cut to its last part and keeps an anchor: "/docs/help.htm#intro" gives
    // "help.htm#intro".
    return CString(IsWebAddress(location) ? location : QFileInfo(location).fileName());
}

CString CHtmlView::GetPageText() const
{
    const LocalTextBrowser* browser = BrowserOf(this);
    return browser ? CString(browser->toPlainText()) : CString();
}
