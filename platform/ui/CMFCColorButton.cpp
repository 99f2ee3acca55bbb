/*
 * Draws the button's colour as an icon and runs a replaceable chooser on a click. The chooser is
 * one function pointer shared by all colour buttons; it gets the current colour and overwrites it
 * when it returns true.
 */
#include "CMFCColorButton.h"

#include "CommonControls.h"
#include "DialogScript.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

bool ChooseWithToolkit(CWnd* owner, COLORREF* color)
{
    const QColor start(GetRValue(*color), GetGValue(*color), GetBValue(*color));
    const QColor chosen = QColorDialog::getColor(start, owner ? owner->GetWidget() : nullptr);
    if (!chosen.isValid())
        return false;
    *color = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

CMFCColorButton::ColorChooser g_chooser = &ChooseWithToolkit;

} // namespace

void CMFCColorButton::SetColorChooser(ColorChooser chooser)
{
    // Null brings the toolkit's dialog back.
    g_chooser = chooser ? chooser : &ChooseWithToolkit;
}

void CMFCColorButton::SetColor(COLORREF color)
{
    // Keeps the three colour bytes only: 0xFF112233 becomes 0x112233.
    m_color = color & 0xFFFFFF;
    ShowColor();
}

void CMFCColorButton::ShowColor()
{
    auto* button = qobject_cast<QPushButton*>(GetWidget());
    if (!button)
        return;
    // The swatch follows the font: a height of 16 gives 48 by 16 pixels.
    const int height = button->fontMetrics().height();
    QPixmap swatch(height * 3, height);
    swatch.fill(QColor(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    // One less each way, because the pen draws the right and bottom edges one pixel beyond the
    // given size.
    painter.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    painter.end();
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
}

LRESULT CMFCColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CButton::WindowProc(message, wParam, lParam);
    // A colour set before creation was only stored, as there was no widget to draw on; it is shown
    // now.
    if (message == WM_CREATE)
        ShowColor();
    return result;
}

void CMFCColorButton::OnClicked()
{
    if (zumo::DialogScriptActive())
        return;
    COLORREF color = m_color;
    if (!g_chooser(GetParent(), &color))
        return;
    // Set before the notification, so the parent's handler reads the new colour.
    SetColor(color);
    zumo::detail::NotifyParent(this, BN_CLICKED);
}
