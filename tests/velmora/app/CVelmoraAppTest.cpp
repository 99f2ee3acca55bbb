// The application object's own work between start-up and the commands: the recent-file clean-up
// after the first idle phase and the end of a pending copy job.
#include "VelmoraAppFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class CVelmoraAppTest : public zumo::test::VelmoraAppFixture {};

TEST_F(CVelmoraAppTest, TheFirstLongIdlePhaseDropsMissingRecentProjects)
{
    for (const char* name : {"a.MENUP", "b.MENUP", "c.MENUP"})
        Touch(name);
    CRecentFileList& list = *m_app->GetRecentFileList();
    // Added newest first: the list reads c, b, a.
    for (const char* name : {"a.MENUP", "b.MENUP", "c.MENUP"})
        list.Add(P(name));
    ASSERT_TRUE(QFile::remove(Q("b.MENUP")));

    // 1001 passes that only ask for more idle time, then the clean-up, which ends the phase.
    EXPECT_EQ(m_app->RunIdle(), 1002);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list[0], P("c.MENUP"));
    EXPECT_EQ(list[1], P("a.MENUP"));
    EXPECT_TRUE(m_app->m_bRecentFileCheckDone);

    // Afterwards the framework's idle work: a later missing file stays until the next clean-up.
    ASSERT_TRUE(QFile::remove(Q("a.MENUP")));
    EXPECT_LT(m_app->RunIdle(), 10);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(CVelmoraAppTest, OnlyThePendingJobsOwnAnswerEndsIt)
{
    State().m_nCopyJobPending = 1003;
    // Another instance's job leaves this one pending.
    m_app->CVelmoraApp::OnCopyJobFinished(false, 5, 1002);
    EXPECT_EQ(State().m_nCopyJobPending, 1003);
    m_app->CVelmoraApp::OnCopyJobFinished(true, 2, 1003);
    EXPECT_EQ(State().m_nCopyJobPending, 0);
}

} // namespace
