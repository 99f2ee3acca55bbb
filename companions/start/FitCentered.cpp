#include "companions/start/FitCentered.h"

#include "foundation/CPicture.h"

namespace start {

CRect FitCenteredRect(int width, int height, const CRect& area)
{
    const int areaWidth = area.Width();
    const int areaHeight = area.Height();
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return CRect(area.left, area.top, area.left, area.top);
    if (width < areaWidth && height < areaHeight) {
        const int left = area.left + (areaWidth - width) / 2;
        const int top = area.top + (areaHeight - height) / 2;
        return CRect(left, top, left + width, top + height);
    }
    const double ratio = static_cast<double>(width) / height;
    int newWidth = 0;
    int newHeight = 0;
    if (static_cast<double>(height) / areaHeight < static_cast<double>(width) / areaWidth) {
        newWidth = areaWidth;
        newHeight = static_cast<int>(areaWidth / ratio);
    } else {
        newHeight = areaHeight;
        newWidth = static_cast<int>(ratio * areaHeight);
    }
    CRect rect(area.left, area.top, area.left + newWidth, area.top + newHeight);
    if (newWidth < areaWidth)
        rect.OffsetRect((areaWidth - newWidth) / 2, 0);
    if (newHeight < areaHeight)
        rect.OffsetRect(0, (areaHeight - newHeight) / 2);
    return rect;
}

void DrawFitCentered(CPicture& picture, const CRect& area, CDC* dc)
{
    picture.Draw(FitCenteredRect(picture.GetWidth(), picture.GetHeight(), area), dc);
}

} // namespace start
