// A test case that works in a fresh folder of its own, with no fault rules before or after it.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/FaultInjector.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

class TempFolderCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        zumo::FaultInjector::Clear();
        m_root = zumo::test::MakeTempFolder();
    }
    void TearDown() override { zumo::FaultInjector::Clear(); }

    CString P(const char* relative) const { return CString(m_root) + "/" + relative; }
    void Write(const char* relative, const QByteArray& bytes) const
    {
        zumo::test::WriteAll(m_root + "/" + relative, bytes);
    }
    QByteArray Read(const char* relative) const { return zumo::test::ReadAll(m_root + "/" + relative); }
    // Every entry of a folder below the case's folder, hidden ones included.
    QStringList Entries(const char* relative = "") const
    {
        return QDir(m_root + "/" + relative).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString m_root;
};
