/*
 * Paints a dialog's background through the widget's palette, at once when the window exists and
 * again whenever OnInitDialog runs.
 */
#include "CDialogEx.h"

#include <QPalette>
#include <QWidget>

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL repaint)
{
    // Masking to 24 bits keeps a given colour from equalling CLR_NONE: 0xFFFFFFFF becomes white.
    m_background = color & 0xFFFFFF;
    ApplyBackground();
    if (repaint && GetWidget())
        GetWidget()->update();
}

BOOL CDialogEx::OnInitDialog()
{
    ApplyBackground();
    return CDialog::OnInitDialog();
}

void CDialogEx::ApplyBackground()
{
    QWidget* widget = GetWidget();
    if (!widget || m_background == CLR_NONE)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window,
                     QColor(GetRValue(m_background), GetGValue(m_background), GetBValue(m_background)));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
