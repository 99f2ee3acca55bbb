#include "velmora/app/CVelmoraView.h"

#include "platform/ui/CDC.h"

IMPLEMENT_DYNCREATE(CVelmoraView, CView)

void CVelmoraView::OnDraw(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(192, 192, 192));
}
