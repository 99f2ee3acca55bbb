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

#include <cstdio>
#include <memory>

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL data)
{
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    if (!zumo::detail::FindGlobalBlock(data, &bytes, &size))
        return;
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
        if (!zumo::detail::FindGlobalBlock(data, &bytes, &size))
            continue;
        const QByteArray block(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        if (format == CF_HDROP) {
            QList<QUrl> urls;
            for (const CString& file : zumo::detail::FileDropFiles(data))
                urls.append(QUrl::fromLocalFile(file.toQString()));
            mime->setUrls(urls);
            continue;
        }
        mime->setData(zumo::detail::ClipFormatMimeType(format), block);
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
    if (!zumo::HasDisplay()) {
        const QByteArray line = (QStringLiteral("Drag cancelled, no display: ") + mime->text()).toUtf8();
        std::fprintf(stderr, "%s\n", line.constData());
        return DROPEFFECT_NONE;
    }
    const Qt::DropActions actions = DropActionsOf(effects);
    if (!actions)
        return DROPEFFECT_NONE;
    auto* drag = new QDrag(QCoreApplication::instance());
    drag->setMimeData(mime.release());
    const Qt::DropAction result = drag->exec(actions, DropActionOf(FitDropEffect(DROPEFFECT_COPY, effects)));
    drag->deleteLater();
    return DropEffectOf(result);
}
