// The message bus between two processes: 10,000 broadcasts from one program to another, as
// messages per second and one-way latency (50th and 99th percentile), with a check that nothing is
// lost or reordered. Beside it, the same stream of datagrams over a raw socketpair between two
// processes, measured in the same run: the floor any local socket design stands on.
#include "platform/core/MessageBus.h"
#include "platform/core/RegisteredMessage.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMessages = 10000;

// The monotonic clock is common to all processes of the machine, so the receiver can subtract a
// stamp taken by the sender. A reading of 2 s and 5 ns becomes 2,000,000,005.
std::int64_t NowNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// What a receiver saw: arrival times and latencies, and the order check.
struct Tally {
    std::vector<std::int64_t> latencies;
    std::int64_t last = 0;
    long expected = 0;
    int reordered = 0;

    void Take(long sequence, std::int64_t sentNs)
    {
        // The clock is read before any bookkeeping, so the tally's own work does not add to this
        // message's latency.
        const std::int64_t now = NowNs();
        if (sequence != expected)
            ++reordered;
        // Expectation restarts from the number just seen, so one gap counts once: 0, 1, 3, 4 gives
        // 1. A swapped pair counts more: 0, 2, 1, 3 gives 3.
        expected = sequence + 1;
        latencies.push_back(now - sentNs);
        last = now;
    }
};

// The receiver's report on its pipe: received, reordered, last arrival, p50, p99 (nanoseconds).
void Report(int fd, Tally& tally)
{
    // Sorting loses the arrival order, which is why `last` and `reordered` are kept apart while
    // messages come in.
    std::sort(tally.latencies.begin(), tally.latencies.end());
    // With 10,000 latencies, 0.50 picks index 5000 of the sorted list. The min keeps a quantile of
    // 1 inside the list, and an empty list gives 0.
    const auto at = [&](double q) {
        return tally.latencies.empty()
                   ? 0
                   : tally.latencies[std::min(tally.latencies.size() - 1,
                                              static_cast<std::size_t>(q * tally.latencies.size()))];
    };
    const std::string line = std::to_string(tally.latencies.size()) + " " + std::to_string(tally.reordered) + " " +
                             std::to_string(tally.last) + " " + std::to_string(at(0.50)) + " " +
                             std::to_string(at(0.99)) + "\n";
    if (::write(fd, line.data(), line.size()) < 0)
        std::perror("write");
}

struct Result {
    long received = 0;
    int reordered = 0;
    std::int64_t last = 0;
    std::int64_t p50 = 0;
    std::int64_t p99 = 0;
};

// Reads until end of file, which comes only once every write end of the pipe is closed; the parent
// must close its own copy first or this would wait forever. A child that dies without a report
// leaves the text empty and all fields 0, which the callers treat as failure.
Result ReadReport(int fd)
{
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    Result r;
    // `%lld` needs long long, while std::int64_t may be plain long on a 64-bit platform, so the
    // values pass through these.
    long long last = 0, p50 = 0, p99 = 0;
    std::sscanf(text.c_str(), "%ld %d %lld %lld %lld", &r.received, &r.reordered, &last, &p50, &p99);
    r.last = last;
    r.p50 = p50;
    r.p99 = p99;
    return r;
}

void Print(const char* what, const Result& r, std::int64_t start)
{
    // The span runs from the sender's start to the receiver's last arrival: 10,000 messages in
    // 0.05 s print as 200,000 messages/s. With no arrival `last` is 0 and the span negative, hence
    // the test for a positive value below.
    const double seconds = static_cast<double>(r.last - start) / 1e9;
    std::printf("%-34s %9.0f messages/s   p50 %7.1f us   p99 %7.1f us   lost %ld   reordered %d\n", what,
                seconds > 0 ? r.received / seconds : 0.0, r.p50 / 1e3, r.p99 / 1e3, kMessages - r.received,
                r.reordered);
}

// Sent as raw memory, which works because both ends are forks of the same program and share the
// layout.
struct Datagram {
    std::int64_t sequence;
    std::int64_t sentNs;
    char name[32]; // about the size of a bus message
};

bool RunSocketpair()
{
    int pair[2];
    int report[2];
    // Datagram sockets keep message borders, so each recv takes exactly one Datagram and needs no
    // framing.
    if (::socketpair(AF_UNIX, SOCK_DGRAM, 0, pair) != 0 || ::pipe(report) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pair[0]);
        ::close(report[0]);
        Tally tally;
        tally.latencies.reserve(kMessages);
        Datagram d{};
        // Stops after the expected count, or at the first datagram that fails or has the wrong
        // size; the report then shows the shortfall as lost.
        for (int i = 0; i < kMessages; ++i) {
            if (::recv(pair[1], &d, sizeof d, 0) != sizeof d)
                break;
            tally.Take(static_cast<long>(d.sequence), d.sentNs);
        }
        Report(report[1], tally);
        // _exit skips the flush of stdio buffers copied by the fork. With output going to a file
        // or pipe, a normal exit could print the parent's buffered lines a second time.
        _exit(0);
    }
    ::close(pair[1]);
    ::close(report[1]);
    const std::int64_t start = NowNs();
    Datagram d{};
    std::strcpy(d.name, "JOSTAL_READY");
    for (int i = 0; i < kMessages; ++i) {
        d.sequence = i;
        // Stamped before the send, so time spent blocked on a full socket queue counts as latency.
        // Only an interrupted send is repeated, with the same stamp.
        d.sentNs = NowNs();
        while (::send(pair[0], &d, sizeof d, 0) < 0 && errno == EINTR) {
        }
    }
    // Returns when the child has reported and exited, so the waitpid that follows only has to
    // collect it.
    const Result r = ReadReport(report[0]);
    ::waitpid(child, nullptr, 0);
    ::close(pair[0]);
    Print("raw socketpair stream", r, start);
    return r.received == kMessages && r.reordered == 0;
}

bool RunBus()
{
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/zumo-bus-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return false;
    // The environment is set before the fork, so sender and receiver both inherit the same private
    // bus folder.
    const std::string busFolder = std::string(folder) + "/bus";
    ::setenv("ZUMO_BUS_DIR", busFolder.c_str(), 1);
    const UINT ready = RegisterWindowMessageW("JOSTAL_READY");

    // `joined` carries one byte from the child once its bus is up, so the sender does not start
    // before the receiver is there; `report` carries the figures back at the end.
    int joined[2];
    int report[2];
    if (::pipe(joined) != 0 || ::pipe(report) != 0)
        return false;
    // The fork comes before either side creates its MessageBus, so each process has a bus of its
    // own.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(joined[0]);
        ::close(report[0]);
        std::mutex mutex;
        std::condition_variable done;
        Tally tally;
        tally.latencies.reserve(kMessages);
        // The handler and the waiting code below share `tally`, so both hold the mutex while they
        // use it.
        zumo::bus::MessageBus bus([&](const zumo::bus::BusMessage& m) {
            std::lock_guard<std::mutex> lock(mutex);
            // wParam carries the sequence number and lParam the send time in nanoseconds, matching
            // what the parent broadcasts.
            tally.Take(static_cast<long>(m.wParam), m.lParam);
            if (tally.latencies.size() == kMessages)
                done.notify_all();
        });
        const char ok = bus.IsJoined() ? '1' : '0';
        if (::write(joined[1], &ok, 1) != 1 || ok != '1')
            _exit(1);
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is tested before waiting, so messages that all arrived earlier are not
        // missed. After 60 seconds the child reports what it has, so a lost message shows as a
        // loss and not as a hang.
        done.wait_for(lock, std::chrono::seconds(60), [&] { return tally.latencies.size() == kMessages; });
        // wait_for returns with the mutex held again, so a late message cannot change the list
        // while it is being sorted.
        Report(report[1], tally);
        _exit(0);
    }
    ::close(joined[1]);
    ::close(report[1]);
    char ok = 0;
    // A child that dies before writing closes the last write end, so read returns 0 and this fails
    // instead of blocking.
    if (::read(joined[0], &ok, 1) != 1 || ok != '1') {
        std::fprintf(stderr, "the receiver could not join the bus\n");
        return false;
    }
    // The sender is a member too: every broadcast also comes back to it.
    std::mutex mutex;
    std::condition_variable back;
    long own = 0;
    zumo::bus::MessageBus sender([&](const zumo::bus::BusMessage&) {
        std::lock_guard<std::mutex> lock(mutex);
        if (++own == kMessages)
            back.notify_all();
    });
    // Taken once the sender's own bus exists, so the set-up of neither side counts in the
    // throughput.
    const std::int64_t start = NowNs();
    for (int i = 0; i < kMessages; ++i)
        zumo::bus::BroadcastMessage("JOSTAL_READY", ready, static_cast<WPARAM>(i), static_cast<LPARAM>(NowNs()));
    const Result r = ReadReport(report[0]);
    ::waitpid(child, nullptr, 0);
    Print("message bus, 2 processes", r, start);
    std::unique_lock<std::mutex> lock(mutex);
    // The sender's copies may still be arriving after the receiver has finished, so they get up to
    // 10 more seconds. The lock stays held while `own` is printed and compared.
    back.wait_for(lock, std::chrono::seconds(10), [&] { return own == kMessages; });
    std::printf("%-34s %ld of %d own broadcasts came back\n", "", own, kMessages);
    ::rmdir(busFolder.c_str());
    ::rmdir(folder);
    return r.received == kMessages && r.reordered == 0 && own == kMessages;
}

} // namespace

int main()
{
    std::printf("%d broadcasts between two processes, one-way latency\n", kMessages);
    // Both results are stored before they are combined, so the baseline still runs and prints when
    // the bus run fails.
    const bool bus = RunBus();
    const bool baseline = RunSocketpair();
    return bus && baseline ? 0 : 1;
}
