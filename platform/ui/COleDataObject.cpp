/*
 * Translates the toolkit's drag data into clipboard-format blocks once, at construction, and
 * answers later queries from that copy. Files are kept apart from the byte blocks and packed into
 * a new block on each request, while the two text formats share the same bytes. The naming
 * function sets the type names under which cached formats travel, so writer and reader must both
 * use it.
 */
#include "COleDataObject.h"

#include "DropFiles.h"
#include "GlobalMemory.h"

#include <QMimeData>
#include <QUrl>

#include <cstring>

namespace zumo::detail {

QString ClipFormatMimeType(CLIPFORMAT format)
{
    return QStringLiteral("application/x-zumo-clipformat-%1").arg(format);
}

QString TextOfUtf16Bytes(const QByteArray& bytes)
{
    // An odd last byte is dropped: 5 bytes give 2 units.
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    std::memcpy(text.data(), bytes.constData(), static_cast<std::size_t>(units) * 2);
    const qsizetype end = text.indexOf(QChar(0));
    if (end >= 0)
        text.truncate(end);
    return text;
}

} // namespace zumo::detail

namespace {

QByteArray Utf16Bytes(const QString& text)
{
    // The text's size counts 16-bit units, hence the doubling; with the terminator "ab" becomes 6
    // bytes.
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    bytes.append(2, '\0');
    return bytes;
}

} // namespace

COleDataObject::COleDataObject(const QMimeData* data, POINT dropPoint) : m_point(dropPoint)
{
    if (!data)
        return;
    // Formats a data source of ours cached.
    const QString prefix = zumo::detail::ClipFormatMimeType(0).chopped(1);
    // The prefix is the name of format 0 without its last digit, so the rest of a matching name is
    // the format number.
    for (const QString& type : data->formats()) {
        if (!type.startsWith(prefix))
            continue;
        bool ok = false;
        const uint format = type.mid(prefix.size()).toUInt(&ok);
        // The range check keeps the cast from cutting a number short. CF_HDROP is left out because
        // file drops are rebuilt from the addresses below, with this drag's own drop point.
        if (ok && format > 0 && format <= 0xFFFF && format != CF_HDROP)
            m_formats[static_cast<CLIPFORMAT>(format)] = data->data(type);
    }
    if (data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                m_files.emplace_back(url.toLocalFile());
    m_hasFiles = !m_files.empty();

    QByteArray text;
    if (const auto it = m_formats.find(CF_TEXT); it != m_formats.end())
        text = it->second;
    else if (const auto wide = m_formats.find(CF_UNICODETEXT); wide != m_formats.end())
        text = wide->second;
    else if (!m_hasFiles && data->hasText())
        text = Utf16Bytes(data->text());
    // Null means that no text source was found. An empty text still has its terminator, so it is
    // offered.
    if (!text.isNull()) {
        m_formats[CF_TEXT] = text;
        m_formats[CF_UNICODETEXT] = text;
    }
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const
{
    if (format == CF_HDROP)
        return m_hasFiles ? TRUE : FALSE;
    return m_formats.count(format) ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const
{
    if (format == CF_HDROP)
        return m_hasFiles ? zumo::detail::MakeFileDrop(m_files, m_point) : nullptr;
    const auto it = m_formats.find(format);
    if (it == m_formats.end())
        return nullptr;
    const QByteArray& bytes = it->second;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(bytes.size()));
    if (void* data = GlobalLock(block)) {
        std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        GlobalUnlock(block);
    }
    return block;
}

CString COleDataObject::GetText() const
{
    const auto it = m_formats.find(CF_TEXT);
    return it == m_formats.end() ? CString() : CString(zumo::detail::TextOfUtf16Bytes(it->second));
}
