// Helpers shared by the test programs.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <utility>
#include <vector>

class QProcess;

namespace zumo::test {

// Folder of the small fixtures under tests/data.
QString DataPath(const QString& relative = QString());
// The program folder of the build ($ZUMO_BIN_DIR, else "build/bin"), and a program file in it.
QString ProgramFolder();
QString ProgramPath(const QString& fileName);
// A fresh, empty folder that lives until the test program ends.
QString MakeTempFolder();
QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);
// The bytes of a UTF-16LE text file: byte-order mark, then the text.
QByteArray Utf16File(QStringView text);

// Copies the folder's files and sub-folders into the target folder, which is made when missing.
bool CopyFolder(const QString& from, const QString& to);

// A picture in 32-bit RGB of one colour.
QImage Canvas(int width, int height, QRgb fill = qRgb(255, 255, 255));
// The bytes of the picture as a file of the format ("PNG", "JPEG", "BMP").
QByteArray Encoded(const QImage& image, const char* format);
// Saves the picture as <name>.png in $ZUMO_SCREENSHOT_DIR (made when missing), so a person can look
// at it; nothing when that is not set. False only when the picture could not be saved there.
bool KeepScreenshot(const QImage& image, const QString& name);

// A mono 8 kHz 16-bit PCM wave file of a tone of the given length.
QByteArray WaveFile(int milliseconds);
// Runs the event loop until the condition holds; false where it still does not after the given time.
bool ProcessEventsUntil(const std::function<bool()>& done, int milliseconds = 3000);
// Runs the event loop for the given time.
void ProcessEvents(int milliseconds);

// Waits up to the time for the process to end by itself; where it does not, kills it and waits until it
// has gone. True when it ended by itself.
bool FinishedWithin(QProcess& process, int milliseconds = 30000);
// Kills the process when it still runs, and waits until it has gone.
void StopIfRunning(QProcess& process);

// One test of this test program run as a child process (offscreen, with the variables added to the
// environment); `finished` is false when it did not end within 30 seconds.
struct ChildRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};
ChildRun RunTestAsChild(const QString& testName, const std::vector<std::pair<QString, QString>>& variables);
// A program at the path run the same way, with its arguments.
ChildRun RunProgram(const QString& path, const QStringList& arguments,
                    const std::vector<std::pair<QString, QString>>& variables);

} // namespace zumo::test
