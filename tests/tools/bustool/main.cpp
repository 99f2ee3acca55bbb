// bustool: a small member of the message bus for the two-process tests.
//
//   bustool listen [count]            joins the bus, prints "joined <socket>", then one line
//                                     "<name> <number> <wParam> <lParam>" per message heard (the
//                                     number is the one this program registers for the name);
//                                     ends after count messages (default: until BUSTOOL_QUIT)
//   bustool send <name> <wParam> <lParam> [count]
//                                     broadcasts count messages (default 1), wParam counting up;
//                                     prints the number of members reached by the last one
//   bustool die                       joins, prints "joined <socket>" and ends without leaving
//   bustool hold                      locks its own program file, prints "held", waits for stdin
//                                     to close
//   bustool lock <file>               the same with another file
//   bustool cmdline <file>            writes its raw command line, its parameter text, its working
//                                     folder and its arguments into <file>, one per line
//   bustool copydata <class> <title> <dwData> utf16|ansi <text>
//                                     finds a window of another member by class and title ("-": any)
//                                     and sends it WM_COPYDATA with the text as UTF-16LE or as 8-bit
//                                     text with its NUL; prints the answer, or "none" (exit code 1)
//                                     when no window is found or no answer comes
// The bus folder is the layer's (ZUMO_BUS_DIR for tests). Exit code 0 on success, 1 when the bus
// or the lock cannot be used, 2 for wrong arguments.
#include "platform/core/CommandLine.h"
#include "platform/core/FileInUse.h"
#include "platform/core/MessageBus.h"
#include "platform/core/RegisteredMessage.h"

#include <QDir>
#include <QFile>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

using zumo::bus::BusMessage;
using zumo::bus::MessageBus;

int Listen(int count)
{
    std::mutex mutex;
    std::condition_variable done;
    int heard = 0;
    bool quit = false;
    MessageBus bus([&](const BusMessage& message) {
        std::lock_guard<std::mutex> lock(mutex);
        if (message.name == "BUSTOOL_QUIT") {
            quit = true;
        } else {
            std::printf("%s %u %llu %lld\n", message.name.toStdString().c_str(), RegisterWindowMessageW(message.name),
                        static_cast<unsigned long long>(message.wParam), static_cast<long long>(message.lParam));
            std::fflush(stdout);
            ++heard;
        }
        if (quit || (count > 0 && heard >= count))
            done.notify_all();
    });
    if (!bus.IsJoined())
        return 1;
    std::printf("joined %s\n", bus.SocketPath().toStdString().c_str());
    std::fflush(stdout);
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [&] { return quit || (count > 0 && heard >= count); });
    return 0;
}

int Send(const CString& name, unsigned long long wParam, long long lParam, int count)
{
    const UINT number = RegisterWindowMessageW(name);
    int reached = -1;
    for (int i = 0; i < count; ++i)
        reached = zumo::bus::BroadcastMessage(zumo::bus::RegisteredMessageName(number), number,
                                              static_cast<WPARAM>(wParam + i), static_cast<LPARAM>(lParam));
    std::printf("%d\n", reached);
    return reached < 0 ? 1 : 0;
}

int Hold(bool locked)
{
    if (!locked)
        return 1;
    std::printf("held\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

int WriteCommandLine(const char* file)
{
    QFile out(QString::fromLocal8Bit(file));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    QStringList lines{QString::fromUtf16(GetCommandLineW()), zumo::cmdline::ProgramParameters().toQString(),
                      QDir::currentPath()};
    for (const CString& argument : zumo::cmdline::ProgramArguments())
        lines << argument.toQString();
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return 0;
}

int CopyData(const char* className, const char* title, unsigned long long dwData, const std::string& encoding,
             const char* text)
{
    auto part = [](const char* value, bool& any, CString& out) {
        any = std::string(value) == "-";
        out = any ? CString() : CString::FromUtf8(value);
    };
    zumo::bus::WindowQuery query;
    part(className, query.anyClass, query.className);
    part(title, query.anyName, query.windowName);
    QByteArray block;
    const QString data = QString::fromUtf8(text);
    if (encoding == "utf16")
        block = QByteArray(reinterpret_cast<const char*>(data.utf16()), data.size() * 2);
    else
        block = data.toLatin1() + '\0';
    zumo::bus::MemberWindow window;
    std::int64_t answer = 0;
    if (!zumo::bus::FindMemberWindow(query, window) ||
        !zumo::bus::SendToMemberWindow(window, 0x004A, 0, 0, static_cast<UINT_PTR>(dwData), block.constData(),
                                       static_cast<std::size_t>(block.size()), answer, 5000)) {
        std::printf("none\n");
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(answer));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "listen")
        return Listen(argc > 2 ? std::atoi(argv[2]) : 0);
    if (command == "send" && argc >= 5)
        return Send(CString::FromUtf8(argv[2]), std::strtoull(argv[3], nullptr, 10), std::strtoll(argv[4], nullptr, 10),
                    argc > 5 ? std::atoi(argv[5]) : 1);
    if (command == "die") {
        auto* bus = new MessageBus([](const BusMessage&) {});
        if (!bus->IsJoined())
            return 1;
        std::printf("joined %s\n", bus->SocketPath().toStdString().c_str());
        std::fflush(stdout);
        _exit(0); // the socket stays behind, as after a crash
    }
    if (command == "hold")
        return Hold(zumo::HoldProgramFileLock());
    if (command == "lock" && argc > 2)
        return Hold(zumo::HoldFileLock(CString::FromUtf8(argv[2])));
    if (command == "cmdline" && argc > 2)
        return WriteCommandLine(argv[2]);
    if (command == "copydata" && argc >= 7)
        return CopyData(argv[2], argv[3], std::strtoull(argv[4], nullptr, 0), argv[5], argv[6]);
    std::fprintf(stderr, "usage: bustool listen|send|die|hold|lock|cmdline|copydata ...\n");
    return 2;
}
