// Walks the fault injector's n-th-operation mode over a save, the way a careful save is tested:
// for each kind of file operation, the n-th one inside the folder fails, n = 1, 2, 3, ... until a
// run meets no fault. After every run that met one, the save must have reported failure, the
// watched files must hold the bytes they held before the run (a missing one stays missing) and the
// folder must hold the same names (no leftover part files); the run that meets none must succeed.
#pragma once

#include "platform/core/FaultInjector.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace zumo::test {

struct SaveFaultWalk {
    QString folder;                        // where operations are counted and failed
    QStringList watched;                   // files that must not change when the save fails
    std::function<void()> prepare = [] {}; // runs before each save, unobserved
    std::function<bool()> save;

    // The number of failed runs (0 would mean the walk never reached a file operation).
    int Run() const
    {
        // A failing cleanup after the new file is in place leaves a successful save, so deleting
        // is not walked; saves make no folders.
        const FaultOp kinds[] = {FaultOp::OpenRead, FaultOp::OpenWrite, FaultOp::Write, FaultOp::Rename};
        int failedRuns = 0;
        for (const FaultOp op : kinds) {
            for (int n = 1; n <= 500; ++n) {
                FaultInjector::Clear();
                prepare();
                std::map<QString, std::optional<QByteArray>> before;
                for (const QString& path : watched)
                    before[path] = QFile::exists(path) ? std::optional<QByteArray>(ReadAll(path)) : std::nullopt;
                const QStringList names = Names();

                FaultInjector::FailNth(op, CString(folder), n);
                const bool saved = save();
                const bool hit = FaultInjector::Injected() > 0;
                FaultInjector::Clear();
                const std::string run =
                    "operation kind " + std::to_string(static_cast<int>(op)) + ", n = " + std::to_string(n);
                if (!hit) {
                    EXPECT_TRUE(saved) << run << ": no fault met, yet the save failed";
                    break;
                }
                ++failedRuns;
                EXPECT_FALSE(saved) << run << ": a failed operation was reported as success";
                for (const QString& path : watched) {
                    const std::optional<QByteArray> now =
                        QFile::exists(path) ? std::optional<QByteArray>(ReadAll(path)) : std::nullopt;
                    EXPECT_EQ(now, before[path]) << run << ": " << path.toStdString() << " changed";
                }
                EXPECT_EQ(Names(), names) << run;
            }
        }
        return failedRuns;
    }

    QStringList Names() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace zumo::test
