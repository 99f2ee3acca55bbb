// Programs run by the benchmarks: a child run to its end with its peak memory, and the empty window
// program that start-up figures are set beside (the benchmark runs itself with --empty-window).
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <vector>

extern char** environ;

// Runs the command (the program looked up on PATH when it names no folder) to its end; false when it
// cannot start or does not end with 0. `peakKiB`, when given, takes the largest peak resident memory
// seen so far, this child's included.
inline bool RunChild(const QStringList& command, long* peakKiB = nullptr)
{
    std::vector<QByteArray> texts;
    for (const QString& part : command)
        texts.push_back(part.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (argv.size() < 2 || posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly (status %d)\n", argv[0], status);
        return false;
    }
    if (peakKiB)
        *peakKiB = std::max(*peakKiB, usage.ru_maxrss);
    return true;
}

// The empty window program: shows a window of the size and ends after its first paint.
inline int EmptyWindow(int argc, char** argv, int width, int height)
{
    class FirstPaintWindow : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter(this).fillRect(rect(), Qt::gray);
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    };
    QApplication app(argc, argv);
    FirstPaintWindow window;
    window.resize(width, height);
    window.show();
    return app.exec();
}
