// The number of pages of a PDF file's bytes (its page objects), for the printing tests.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace zumo::test {

inline int PdfPageCount(const QByteArray& pdf)
{
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type /Page[^s]"))));
}

} // namespace zumo::test
