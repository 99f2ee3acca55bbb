/*
 * Keeps one global block per clipboard format and runs drags of them. For a drag the blocks are
 * copied into a toolkit data object, which then goes to a scripted end or to the window system, so
 * both deliver the same data. The blocks themselves stay with the source, which can be dragged
 * again afterwards.
 */
#include "COleDataSource.h"

#include "COleDataObject.h"
#include "CWnd.h"
#include "DragDropInterceptor.h"
#include "DropEventFilter.h"
#include "DropFiles.h"
#include "GlobalMemory.h"
#include "Screen.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>

#include "platform/core/SeamScript.h"

#include <cstdio>
#include <memory>

namespace {

zumo::seam::EnvironmentScript& Environment()
{
    // Made at the first use and then kept, so successive drags share one script object.
    static zumo::seam::EnvironmentScript script("ZUMO_DRAG_ANSWERS", "ZUMO_DRAG_LOG", QStringLiteral(";\n"));
    return script;
}

// Ends the drag from the environment's script and logs it.
DROPEFFECT PlayFromEnvironment(zumo::seam::EnvironmentScript& env, const QMimeData* mime, const QStringList& formats,
                               DWORD effects)
{
    const QString answer = env.Take();
    QString played = QStringLiteral("CANCEL");
    DROPEFFECT effect = DROPEFFECT_NONE;
    // Only two whole numbers name a drop point: "120, 45" gives x 120 and y 45, while "120" alone
    // leaves both flags false and the drag is logged as cancelled.
    const QStringList parts = answer.split(u',');
    bool okX = false;
    bool okY = false;
    const CPoint screen(parts.size() == 2 ? parts[0].trimmed().toInt(&okX) : 0,
                        parts.size() == 2 ? parts[1].trimmed().toInt(&okY) : 0);
    CPoint client;
    if (okX && okY)
        if (CWnd* target = zumo::DropWindowAt(screen, &client)) {
            // Set only once a target window is found, so a valid point over no target is also
            // logged as a cancel.
            played = QStringLiteral("%1,%2").arg(screen.x).arg(screen.y);
            effect = zumo::DeliverDrop(target, mime, client, effects);
        }
    QStringList files;
    for (const QUrl& url : mime->urls())
        files.append(url.toLocalFile());
    env.Log({formats.join(u','), zumo::seam::EscapeLogField(mime->text()), files.join(u'|'), QString::number(effects),
             played, QString::number(effect)});
    return effect;
}

} // namespace

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL data)
{
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    // Checked before anything is stored, so a refused handle remains the caller's to free.
    if (!zumo::detail::FindGlobalBlock(data, &bytes, &size))
        return;
    // A new format starts as a null entry. Caching the same handle again changes nothing, as
    // freeing it would leave the map with a dead block.
    if (HGLOBAL& cached = m_data[format]; cached != data) {
        GlobalFree(cached);
        cached = data;
    }
}

void COleDataSource::Empty()
{
    for (auto& [format, data] : m_data)
        GlobalFree(data);
    m_data.clear();
}

QMimeData* COleDataSource::MakeMimeData() const
{
    auto* mime = new QMimeData;
    for (const auto& [format, data] : m_data) {
        const unsigned char* bytes = nullptr;
        std::size_t size = 0;
        // A block that was freed elsewhere after it was cached is left out of the drag.
        if (!zumo::detail::FindGlobalBlock(data, &bytes, &size))
            continue;
        const QByteArray block(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        if (format == CF_HDROP) {
            QList<QUrl> urls;
            for (const CString& file : zumo::detail::FileDropFiles(data))
                urls.append(QUrl::fromLocalFile(file.toQString()));
            // A file drop travels as addresses only; the receiving side builds its own block from
            // them.
            mime->setUrls(urls);
            continue;
        }
        mime->setData(zumo::detail::ClipFormatMimeType(format), block);
        // CF_TEXT supplies the plain text when both formats are cached, so the result does not
        // depend on the order of the map.
        if (format == CF_TEXT || (format == CF_UNICODETEXT && !m_data.count(CF_TEXT)))
            mime->setText(zumo::detail::TextOfUtf16Bytes(block));
    }
    return mime;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects)
{
    using namespace zumo::detail;
    // The drag takes the mouse: a capture held so far ends, as it does on the system.
    if (CWnd::GetCapture())
        ReleaseCapture();
    // Held here so that each early return frees it; only the system drag below takes it over.
    std::unique_ptr<QMimeData> mime(MakeMimeData());
    if (auto* interceptor = zumo::DragDropInterceptor::Innermost()) {
        zumo::DragCall call;
        call.data = COleDataObject(mime.get(), POINT{0, 0});
        call.allowedEffects = effects;
        const zumo::DragAnswer answer = interceptor->Take(call);
        if (!answer.target)
            return DROPEFFECT_NONE;
        return zumo::DeliverDrop(answer.target, mime.get(), answer.point, effects, answer.keyState);
    }
    if (zumo::seam::EnvironmentScript& env = Environment(); env.Active()) {
        QStringList formats;
        for (const auto& entry : m_data)
            formats.append(QString::number(entry.first));
        return PlayFromEnvironment(env, mime.get(), formats, effects);
    }
    if (!zumo::HasDisplay()) {
        const QByteArray line = (QStringLiteral("Drag cancelled, no display: ") + mime->text()).toUtf8();
        std::fprintf(stderr, "%s\n", line.constData());
        return DROPEFFECT_NONE;
    }
    const Qt::DropActions actions = DropActionsOf(effects);
    if (!actions)
        return DROPEFFECT_NONE;
    // The application is the parent rather than a window, so a window that closes during the drag
    // does not take the drag object with it.
    auto* drag = new QDrag(QCoreApplication::instance());
    drag->setMimeData(mime.release());
    // Returns only when the drag has ended. Copy is proposed as the default action, fitted to the
    // allowed effects.
    const Qt::DropAction result = drag->exec(actions, DropActionOf(FitDropEffect(DROPEFFECT_COPY, effects)));
    drag->deleteLater();
    return DropEffectOf(result);
}
