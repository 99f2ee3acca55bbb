#include "FontWarmUp.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include <dlfcn.h>

zumo::FontWarmUp::FontWarmUp()
    : m_configuration([] {
          // The configuration library of the toolkit's font database, when it uses one: already loaded
          // with the toolkit, and safe to initialise from any thread.
          using InitFunction = int (*)();
          if (auto init = reinterpret_cast<InitFunction>(dlsym(RTLD_DEFAULT, "FcInit")))
              init();
      })
{
}

void zumo::FontWarmUp::LoadFamily(const CString& family)
{
    if (m_family.joinable())
        return;
    m_family = std::thread([this, name = family.toQString()] {
        m_configuration.join();
        // The font list is built under the font database's own lock; the metrics load the face.
        (void)QFontDatabase::families();
        (void)QFontMetrics(QFont(name)).height();
    });
}

zumo::FontWarmUp::~FontWarmUp()
{
    if (m_family.joinable())
        m_family.join();
    if (m_configuration.joinable())
        m_configuration.join();
}
