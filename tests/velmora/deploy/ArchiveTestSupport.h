// Shared pieces of the deployment tests: a temporary folder case with English resources, and
// archives made with the archive writer from files of a folder.
#pragma once

#include "foundation/CFileArchive.h"
#include "platform/ui/StringTable.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace archive_test {

// A case in a fresh folder whose dialogs and messages come in English.
class EnglishFolderFixture : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        zumo::SetResourceLanguage(LANG_ENGLISH);
    }
    void TearDown() override
    {
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }
};

// Writes the files (relative names below `folder`) and packs them into `archivePath`; a password
// makes a protected archive.
inline bool MakeArchive(const QString& folder, const QStringList& names, const QString& archivePath,
                        const QString& password = QString())
{
    QDir().mkpath(folder);
    CFileArchive archive;
    archive.SetBaseFolder(CString(folder));
    if (!password.isEmpty())
        archive.SetPassword(CString(password));
    for (const QString& name : names) {
        const QString path = folder + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        zumo::test::WriteAll(path, name.toUtf8());
        if (!archive.AddFile(CString(path)))
            return false;
    }
    QDir().mkpath(QFileInfo(archivePath).path());
    return archive.Save(CString(archivePath));
}

// Replaces stored entry names in an archive file by others of the same length, as a hostile writer
// could store them.
inline bool RenameStoredEntries(const QString& archivePath, const std::vector<std::pair<QByteArray, QByteArray>>& names)
{
    QByteArray bytes = zumo::test::ReadAll(archivePath);
    for (const auto& [from, to] : names) {
        const qsizetype at = bytes.indexOf(from);
        if (at < 0 || from.size() != to.size())
            return false;
        bytes.replace(at, to.size(), to);
    }
    zumo::test::WriteAll(archivePath, bytes);
    return true;
}

} // namespace archive_test
