#include "WindowSnapshot.h"

#include "CWnd.h"

#include "platform/core/PathRules.h"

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
    return picture.save(QString::fromStdString(zumo::path::ResolveOsPath(path)), "PNG");
}
