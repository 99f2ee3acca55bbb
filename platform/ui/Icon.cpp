/*
 * Wraps the toolkit's icon object in an opaque handle: creation decodes the bytes and hands out a
 * heap object, lookups cast it back, and destruction deletes it.
 */
#include "Icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <memory>

HICON CreateIconFromFileData(const BYTE* data, DWORD size)
{
    if (!data || size == 0)
        return nullptr;
    // Refers to the caller's bytes without a copy, so they must stay valid until this function
    // returns.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    auto icon = std::make_unique<QIcon>();
    // An icon file holds one image per size; other pictures hold one.
    do {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        icon->addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    // No image was decoded: the unique_ptr frees the empty icon.
    if (icon->availableSizes().isEmpty())
        return nullptr;
    return icon.release();
}

BOOL DestroyIcon(HICON icon)
{
    if (!icon)
        return FALSE;
    delete static_cast<QIcon*>(icon);
    return TRUE;
}

const QIcon& zumo::detail::IconOf(HICON icon)
{
    static const QIcon none;
    return icon ? *static_cast<const QIcon*>(icon) : none;
}
