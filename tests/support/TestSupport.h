// Helpers shared by the test programs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zumo::test {

// Folder of the small fixtures under tests/data.
QString DataPath(const QString& relative = QString());
// A fresh, empty folder that lives until the test program ends.
QString MakeTempFolder();
QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);
// The bytes of a UTF-16LE text file: byte-order mark, then the text.
QByteArray Utf16File(QStringView text);

} // namespace zumo::test
