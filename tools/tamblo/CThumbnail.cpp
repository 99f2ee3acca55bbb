/*
 * Checks, loads and renders one picture file; each step that fails returns false, and the name is
 * stored only once the bitmap has been made.
 */
#include "tools/tamblo/CThumbnail.h"

#include "foundation/CPicture.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/ui/CImageDC.h"

bool CThumbnail::Load(const CString& folder, const CString& name)
{
    CString path;
    BuildPath(folder, name, path);
    if (!FileExists(path))
        return false;
    CPicture picture;
    if (!picture.Load(path))
        return false;
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    // Both ends of each range pass: 809 x 640 is accepted, 810 x 640 is not.
    if (width < 10 || width > 809 || height < 10 || height > 640)
        return false;
    // A colour context stands for the main window's: the bitmap is made compatible with it.
    QImage screen(1, 1, QImage::Format_ARGB32_Premultiplied);
    CImageDC dc(screen);
    if (!picture.RenderToBitmap(&dc, &m_bitmap, width, height))
        return false;
    m_strName = name;
    return true;
}
