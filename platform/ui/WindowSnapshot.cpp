/*
 * Grabs a window's widget into an image, adds the title as PNG text, encodes it in memory and puts
 * it on disk by write and rename. Each step that fails returns false.
 */
#include "WindowSnapshot.h"

#include "CWnd.h"

#include "platform/core/OsFiles.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QWidget>

bool zumo::SaveWindowSnapshot(const CWnd& wnd, const CString& path)
{
    QWidget* widget = wnd.GetWidget();
    if (!widget)
        return false;
    QImage picture = widget->grab().toImage();
    CString title;
    wnd.GetWindowText(title);
    picture.setText(QStringLiteral("Title"), title.toQString());
    // Written beside the target and renamed over it: a test polling for the file never reads half
    // a picture.
    QByteArray png;
    // Encoding in memory first means that a failed encoding creates no file.
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return false;
    const zumo::os::Path target(path);
    if (target.IsEmpty())
        return false;
    const zumo::os::Path part = zumo::os::Path::Exact(target.Os() + ".part");
    if (zumo::os::WriteAll(part, png) != 0)
        return false;
    // On failure the part file is removed, so no stray file stays beside the target.
    if (zumo::os::Rename(part, target, zumo::os::Replace::Yes) != 0) {
        zumo::os::RemoveFile(part);
        return false;
    }
    return true;
}
