#include "FontWarmUp.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

zumo::FontWarmUp::FontWarmUp(const CString& family)
    : m_thread([name = family.toQString()] {
          // The font list is built under the font database's own lock; the metrics load the face.
          (void)QFontDatabase::families();
          (void)QFontMetrics(QFont(name)).height();
      })
{
}

zumo::FontWarmUp::~FontWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
