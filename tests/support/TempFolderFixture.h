// A test case that works in a fresh folder of its own, with no fault rules before or after it.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/FaultInjector.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace zumo::test {

class TempFolderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        FaultInjector::Clear();
        m_root = MakeTempFolder();
    }
    void TearDown() override { FaultInjector::Clear(); }

    CString P(const QString& relative) const { return CString(Q(relative)); }
    QString Q(const QString& relative) const { return m_root + "/" + relative; }
    QByteArray Read(const QString& relative) const { return ReadAll(Q(relative)); }
    void Write(const QString& relative, const QByteArray& bytes) const { WriteAll(Q(relative), bytes); }
    // Writes a file, making the folders on its way.
    void Touch(const QString& relative, const QByteArray& bytes = "x") const
    {
        QDir().mkpath(QFileInfo(Q(relative)).path());
        WriteAll(Q(relative), bytes);
    }
    // Every entry of a folder below the case's folder, hidden ones included.
    QStringList Entries(const QString& relative = QString()) const
    {
        return QDir(Q(relative)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString m_root;
};

} // namespace zumo::test
