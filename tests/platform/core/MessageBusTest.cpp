/*
 * Runs the message bus over socket files in a folder of each case's own, with members in this
 * process and others started through the bus tool. The broadcast cases compare the returned count
 * of members reached with what the recorders heard. The request cases find a window first, which
 * yields a member's socket path and a window number, then send it a block and read back one number
 * as the answer. The last case goes a level lower and sends encoded bytes directly. Members join
 * as they are constructed, so the order of declarations decides who is on the bus at each step.
 */
#include "platform/core/MessageBus.h"
#include "platform/core/RegisteredMessage.h"

#include "support/BusRecorder.h"
#include "support/BusTool.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using zumo::bus::BusMessage;
using zumo::bus::MessageBus;
using zumo::test::BusAnswerer;
using zumo::test::BusRecorder;

// Every case gets a bus of its own; the bus tool inherits it through ZUMO_BUS_DIR.
class MessageBusTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_env = std::make_unique<zumo::test::ScopedEnv>("ZUMO_BUS_DIR", Q("bus"));
    }
    // Qt counts sockets as system entries, not as regular files, so a filter of QDir::Files would
    // miss them.
    QStringList Sockets() const { return QDir(Q("bus")).entryList({"*.sock"}, QDir::System); }
    std::unique_ptr<zumo::test::ScopedEnv> m_env;
};

TEST_F(MessageBusTest, BroadcastReachesEveryProgramSenderIncluded)
{
    BusRecorder self;
    ASSERT_TRUE(self.Bus().IsJoined());
    struct stat folder {};
    ASSERT_EQ(::stat(Q("bus").toUtf8().constData(), &folder), 0);
    // The mask drops the file type bits. Only the owner may enter the folder; a bus folder with
    // wider permissions is refused, as the case with mode 0755 shows.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    auto peer = zumo::test::StartBusTool({"listen", "1"});
    ASSERT_TRUE(peer);

    const UINT ready = RegisterWindowMessageW("JOSTAL_READY");
    // The two reached are this recorder and the tool, so the tool has to be a member before the
    // broadcast goes out. 0x8005 is the 32773 that the tool prints below.
    EXPECT_EQ(zumo::bus::BroadcastMessage("JOSTAL_READY", ready, 0x8005, 1002), 2);

    ASSERT_TRUE(self.WaitFor(1));
    const BusMessage heard = self.Messages().at(0);
    EXPECT_EQ(heard.name, CString("JOSTAL_READY"));
    EXPECT_EQ(heard.message, ready);
    EXPECT_EQ(heard.wParam, 0x8005u);
    EXPECT_EQ(heard.lParam, 1002);
    EXPECT_EQ(heard.senderPid, ::getpid());
    ASSERT_TRUE(zumo::test::WaitForEnd(*peer));
    // The other program heard it too, under the same number.
    EXPECT_EQ(peer->readAllStandardOutput(), QByteArray("JOSTAL_READY ") + QByteArray::number(ready) + " 32773 1002\n");
}

TEST_F(MessageBusTest, MessagesOfAnotherProgramArriveAllAndInOrder)
{
    BusRecorder self;
    // The tool takes the name, the first wParam, the lParam and the number of messages. wParam
    // rises by one each time, from 100 to 299, which lets the loop detect a lost or swapped
    // message. The tool prints how many members a message reached.
    EXPECT_EQ(zumo::test::RunBusTool({"send", "ZUMO_UPDATE_READY", "100", "-7", "200"}), QByteArray("1\n"));
    ASSERT_TRUE(self.WaitFor(200));
    const std::vector<BusMessage> messages = self.Messages();
    ASSERT_EQ(messages.size(), 200u);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].wParam, 100 + i);
        EXPECT_EQ(messages[i].lParam, -7);
        EXPECT_EQ(messages[i].message, RegisterWindowMessageW("ZUMO_UPDATE_READY"));
    }
}

TEST_F(MessageBusTest, SocketOfADeadProgramIsGoneAfterTheNextStart)
{
    EXPECT_TRUE(zumo::test::RunBusTool({"die"}).startsWith("joined "));
    ASSERT_EQ(Sockets().size(), 1); // left behind
    {
        BusRecorder next;
        ASSERT_TRUE(next.Bus().IsJoined());
        // Comparing the whole list shows two things at once: joining removed the dead program's
        // socket, and the only one left is the new member's own.
        EXPECT_EQ(Sockets(), QStringList{QFileInfo(next.Bus().SocketPath().toQString()).fileName()});
    }
    EXPECT_TRUE(Sockets().isEmpty()); // leaving removes the own socket

    // A broadcast that finds a dead member removes it as well.
    EXPECT_TRUE(zumo::test::RunBusTool({"die"}).startsWith("joined "));
    // This process has no member at this point, so a broadcast needs none of its own. The dead
    // member is not counted as reached.
    EXPECT_EQ(zumo::bus::BroadcastMessage("X", 0xC001, 0, 0), 0);
    EXPECT_TRUE(Sockets().isEmpty());
}

TEST_F(MessageBusTest, FolderThatCannotBeListedReachesNobodyUntilItCanAgain)
{
    BusRecorder self;
    ASSERT_TRUE(self.Bus().IsJoined());
    // The folder's last change lies long ago, so the bus would trust a listing it keeps.
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Q("bus").toUtf8().constData(), times, 0), 0);

    // A failed listing gives 0, nobody reached, while -1 is the result for a folder the bus will
    // not use. The next broadcast reaches the recorder again, so the failure must not be kept as
    // an empty listing.
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenRead, P("bus"), EMFILE);
    EXPECT_EQ(zumo::bus::BroadcastMessage("X", 0xC001, 0, 0), 0);
    zumo::FaultInjector::Clear();
    EXPECT_EQ(zumo::bus::BroadcastMessage("X", 0xC001, 0, 0), 1);
    EXPECT_TRUE(self.WaitFor(1));
}

TEST_F(MessageBusTest, MessageFromAnotherUserIsRefused)
{
    // Tests run as one user: this member takes another user id as its own, so the real sender
    // (the bus tool) is a stranger to it.
    BusRecorder stranger;
    stranger.Bus().SetOwnUidForTests(::geteuid() + 1000);
    BusRecorder same;
    // Both members count as reached, because refusing happens at the receiver after the message
    // has been handed over.
    EXPECT_EQ(zumo::test::RunBusTool({"send", "TAMBLO_READY", "0", "0"}), QByteArray("2\n"));
    ASSERT_TRUE(same.WaitFor(1));
    // The refusal is counted while events are processed. Checking for an empty list before that
    // would pass even if the message were still on its way.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return stranger.Bus().RefusedCount() == 1; }));
    EXPECT_TRUE(stranger.Messages().empty());
    EXPECT_EQ(same.Bus().RefusedCount(), 0);
}

TEST_F(MessageBusTest, FolderThatIsNotPrivateIsNotUsed)
{
    ASSERT_TRUE(QDir().mkpath(Q("open")));
    ::chmod(Q("open").toUtf8().constData(), 0755);
    // Covers the fixture's value for the rest of this case, so both the new member and the
    // broadcast look at the open folder.
    zumo::test::ScopedEnv open("ZUMO_BUS_DIR", Q("open"));
    MessageBus bus([](const BusMessage&) {});
    EXPECT_FALSE(bus.IsJoined());
    EXPECT_EQ(zumo::bus::BroadcastMessage("X", 0xC001, 0, 0), -1);
    EXPECT_TRUE(QDir(Q("open")).isEmpty());
}

TEST_F(MessageBusTest, AWindowIsFoundByClassOrTitleAndGetsAnExactCopyOfTheBlock)
{
    BusRecorder withoutRequests; // a program that answers no request
    BusAnswerer viewer;
    ASSERT_TRUE(viewer.Bus().IsJoined());

    // A set any flag drops that half of the query. Class and title are compared without regard to
    // letter case, and when both are given both must match: the fourth query has the right class
    // but fails on its title.
    const struct {
        bool anyClass;
        const char* className;
        bool anyName;
        const char* windowName;
        bool found;
    } queries[] = {{false, "cmainframe", true, "", true},
                   {true, "", false, "HELP", true},
                   {false, "CMainFrame", false, "Help", true},
                   {false, "CMainFrame", false, "Other", false},
                   {false, "CView", true, "", false}};
    for (const auto& q : queries) {
        SCOPED_TRACE(std::string(q.className) + "/" + q.windowName);
        zumo::bus::MemberWindow window;
        EXPECT_EQ(zumo::bus::FindMemberWindow({q.anyClass, q.className, q.anyName, q.windowName}, window), q.found);
        EXPECT_EQ(window.member, q.found ? viewer.Bus().SocketPath() : CString());
        EXPECT_EQ(window.window, q.found ? 42u : 0u);
    }
    // A member is not asked when it is the one left out.
    zumo::bus::MemberWindow window;
    EXPECT_FALSE(zumo::bus::FindMemberWindow({}, window, viewer.Bus().SocketPath()));
    // The same default query now finds the viewer, so the miss above came from leaving it out. The
    // window filled in here is the target of the sends below.
    ASSERT_TRUE(zumo::bus::FindMemberWindow({}, window));

    // The length is passed because the block contains a zero byte: 15 characters, the zero, 8 more
    // characters and the literal's terminator make 25. A copy that stopped at the zero would lose
    // the tail.
    const QByteArray block("Public\\page.htm\0trailing", 25);
    std::int64_t answer = -1;
    ASSERT_TRUE(zumo::bus::SendToMemberWindow(window, 0x004A, 7, -8, 0x20F1, block.constData(),
                                              static_cast<std::size_t>(block.size()), answer, 2000));
    EXPECT_EQ(answer, 25);
    const zumo::bus::BusRequest sent = viewer.Requests().back();
    EXPECT_EQ(sent.kind, zumo::bus::BusRequest::Kind::SendMessage);
    EXPECT_EQ(sent.window, 42u);
    EXPECT_EQ(sent.message, 0x004Au);
    EXPECT_EQ(sent.wParam, 7u);
    EXPECT_EQ(sent.lParam, -8);
    EXPECT_EQ(sent.dwData, 0x20F1u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sent.data.data()), static_cast<int>(sent.data.size())), block);
    EXPECT_EQ(sent.senderPid, ::getpid());

    // An empty block and the longest one go; a longer one is not sent at all.
    const std::vector<char> longest(zumo::bus::kLongestSentData, 'x');
    // Success is told by the return value, not by the answer: an empty block is delivered and
    // answered with 0, and the refused block further down also leaves 0.
    EXPECT_TRUE(zumo::bus::SendToMemberWindow(window, 0x004A, 0, 0, 9, nullptr, 0, answer, 2000));
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(zumo::bus::SendToMemberWindow(window, 0x004A, 0, 0, 9, longest.data(), longest.size(), answer, 2000));
    EXPECT_EQ(answer, static_cast<std::int64_t>(longest.size()));
    const std::size_t asked = viewer.Requests().size();
    EXPECT_FALSE(
        zumo::bus::SendToMemberWindow(window, 0x004A, 0, 0, 9, longest.data(), longest.size() + 1, answer, 2000));
    EXPECT_EQ(answer, 0);
    // Gives a request that was sent after all the time to arrive before the count is compared.
    zumo::test::ProcessEvents(50);
    EXPECT_EQ(viewer.Requests().size(), asked);
}

TEST_F(MessageBusTest, RequestsOfAStrangerOrToASilentOrMissingMemberGetNoAnswer)
{
    BusAnswerer stranger;
    stranger.Bus().SetOwnUidForTests(::geteuid() + 1000);
    zumo::bus::MemberWindow window;
    EXPECT_FALSE(zumo::bus::FindMemberWindow({}, window));
    EXPECT_EQ(stranger.Bus().RefusedCount(), 1);
    EXPECT_TRUE(stranger.Requests().empty());
    std::int64_t answer = -1;
    // Built by hand, since the search does not return a member that refuses the request. The send
    // must fail as well and set the answer from -1 to 0.
    const zumo::bus::MemberWindow strangersWindow{stranger.Bus().SocketPath(), 42};
    EXPECT_FALSE(zumo::bus::SendToMemberWindow(strangersWindow, 0x004A, 0, 0, 1, "x", 1, answer, 2000));
    EXPECT_EQ(answer, 0);

    BusAnswerer silent(true);
    const zumo::bus::MemberWindow silentWindow{silent.Bus().SocketPath(), 42};
    // The request does reach the handler, as the count below shows, but no answer follows, so the
    // call has to give up after its short limit of 100 ms.
    EXPECT_FALSE(zumo::bus::SendToMemberWindow(silentWindow, 0x004A, 0, 0, 1, "x", 1, answer, 100));
    EXPECT_EQ(silent.Requests().size(), 1u);

    const zumo::bus::MemberWindow gone{CString(Q("bus/0-0.sock")), 42};
    EXPECT_FALSE(zumo::bus::SendToMemberWindow(gone, 0x004A, 0, 0, 1, "x", 1, answer, 2000));
}

TEST_F(MessageBusTest, ARequestWhoseSizeDisagreesWithItsHeaderIsDroppedAndItsChannelClosed)
{
    BusAnswerer viewer;
    zumo::bus::BusRequest request;
    request.kind = zumo::bus::BusRequest::Kind::SendMessage;
    request.window = 42;
    request.message = 0x004A;
    request.query.className = "CMainFrame";
    request.data = {'a', 'b', 'c'};
    const std::vector<char> bytes = zumo::bus::EncodeRequest(request);
    zumo::bus::BusRequest decoded;
    ASSERT_TRUE(zumo::bus::DecodeRequest(bytes.data(), bytes.size(), decoded));
    EXPECT_EQ(decoded.data, request.data);
    EXPECT_EQ(decoded.query.className, CString("CMainFrame"));
    std::int64_t answer = 0;
    using zumo::bus::RequestOutcome;
    // The unchanged bytes are answered with 3, the size of the block, so the failures below come
    // from the changes made to them and not from the request itself.
    ASSERT_EQ(zumo::bus::SendRequestBytes(viewer.Bus().SocketPath(), bytes, answer, 2000), RequestOutcome::Answered);
    EXPECT_EQ(answer, 3);

    zumo::bus::BusRequest tooLong = request;
    tooLong.data.assign(zumo::bus::kLongestSentData + 1, 'x');
    std::vector<char> longer = bytes;
    longer.push_back('x');
    const struct {
        const char* what;
        std::vector<char> bytes;
    } malformed[] = {{"one byte short", std::vector<char>(bytes.begin(), bytes.end() - 1)},
                     {"one byte more", longer},
                     {"the header cut", std::vector<char>(bytes.begin(), bytes.begin() + 20)},
                     {"a block over the limit", zumo::bus::EncodeRequest(tooLong)}};
    for (const auto& m : malformed) {
        SCOPED_TRACE(m.what);
        EXPECT_FALSE(zumo::bus::DecodeRequest(m.bytes.data(), m.bytes.size(), decoded));
        // Each turn sends to the same member again, so closing one channel must not stop it from
        // taking the next. Closed also differs from waiting in vain for an answer.
        EXPECT_EQ(zumo::bus::SendRequestBytes(viewer.Bus().SocketPath(), m.bytes, answer, 2000),
                  RequestOutcome::Closed);
    }
    EXPECT_EQ(viewer.Requests().size(), 1u); // only the well-formed one reached the handler
}

} // namespace
