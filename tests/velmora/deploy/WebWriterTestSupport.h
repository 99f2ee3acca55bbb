// A converter with a menu folder of its own, page objects made from settings records, and a small
// page text whose style block and body the tests read back, for the tests of the web export writers.
#pragma once

#include "DeployTestSupport.h"

#include "velmora/deploy/CWebConverter.h"
#include "velmora/model/CObjManager.h"

#include "foundation/Record.h"

#include <QDir>
#include <QImage>

#include <string>

// Settings records written in tests with "|" standing for the record separator.
inline CString Rec(const QString& text)
{
    CString record(text);
    ReplaceChar(record, u'|', RECORD_SEPARATOR);
    return record;
}

// A FONT entry and the CSS font text it gives.
inline const char* kFontEntry = "FONT=(Verdana,-20,0,0,0,700,0,0,0,1,0,0,0,0)|";
inline const char* kFontCss = "font:20px Verdana,sans-serif;font-weight:700;";

// The CSS rules and the HTML fragments a page text holds in front of its two insertion points;
// `kept` tells whether the rest of the page is the skeleton as it was.
struct PageParts {
    std::string rules;
    std::string body;
    bool kept = false;
};

class WebWriterFixture : public DeployFixture {
protected:
    static constexpr const char* kSkeleton = "<style>\n/*_STYLE_*/\n</style>\n<body>\n<!--_PAGE_-->\n</body>\n";

    void SetUp() override
    {
        DeployFixture::SetUp();
        QDir().mkpath(Q("web/menu/resource"));
        QDir().mkpath(Q("web/menu/files"));
        QDir().mkpath(Q("pics"));
        m_converter.m_strMenuFolder = P("web/menu");
        m_objects.m_rectBounds = CRect(0, 0, 800, 600);
        m_page = kSkeleton;
    }

    // A picture file of the given size in the folder "pics".
    CString Picture(const QString& name, int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(Q("pics/" + name), "PNG"));
        return P("pics/" + name);
    }

    PageParts Parts() const
    {
        const QString text = m_page.toQString();
        const qsizetype rulesStart = text.indexOf("<style>\n") + 8;
        const qsizetype rulesEnd = text.indexOf("/*_STYLE_*/");
        const qsizetype bodyStart = text.indexOf("<body>\n") + 7;
        const qsizetype bodyEnd = text.indexOf("<!--_PAGE_-->");
        PageParts parts;
        parts.rules = text.mid(rulesStart, rulesEnd - rulesStart).toStdString();
        parts.body = text.mid(bodyStart, bodyEnd - bodyStart).toStdString();
        // Nothing but the two insertions changed the skeleton.
        parts.kept = text.toStdString() == "<style>\n" + parts.rules + "/*_STYLE_*/\n</style>\n<body>\n" + parts.body +
                                               "<!--_PAGE_-->\n</body>\n";
        return parts;
    }

    // A fresh page: the skeleton text and the class counters at 0.
    void NewPage()
    {
        m_page = kSkeleton;
        m_converter.ResetClassCounters();
    }

    CWebConverter m_converter;
    CObjManager m_objects;
    CString m_page;
};
