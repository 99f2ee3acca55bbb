// An application object of the authoring program for in-process tests: the start-up steps without the
// command line, its main frame on demand, and notes of what reaches it.
#pragma once

#include "velmora/app/CMainFrame.h"
#include "velmora/app/CVelmoraApp.h"
#include "velmora/app/VelmoraResource.h"

#include "platform/ui/CommandIds.h"

#include "support/TempFolderFixture.h"

#include <memory>
#include <vector>

namespace zumo::test {

struct CopyJobReport {
    bool error;
    int count;
    int jobId;
    friend bool operator==(const CopyJobReport&, const CopyJobReport&) = default;
};

class TestVelmoraApp : public CVelmoraApp {
public:
    TestVelmoraApp()
    {
        // Commands whose handlers come with the project and page commands: counted here.
        AddCommandHandler(ID_PROJECT_CLOSE, [this] { ++closeProjectCommands; });
        AddCommandHandler(ID_MENU_WINDOW_CHANGED, [this] { ++menuWindowCommands; });
    }
    void OnCopyJobFinished(bool error, int count, int jobId) override { copyJobs.push_back({error, count, jobId}); }

    int closeProjectCommands = 0;
    int menuWindowCommands = 0;
    std::vector<CopyJobReport> copyJobs;
};

class VelmoraAppFixture : public TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_app = std::make_unique<TestVelmoraApp>();
        m_app->SetRegistryKey(CString(u"ZU-MO"));
        m_app->LoadStdProfileSettings(4);
        m_app->ReadProgramState();
        m_app->SetUpMessageTexts();
        m_app->AddPageTemplate();
    }

    void TearDown() override
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        m_app.reset();
        TempFolderFixture::TearDown();
    }

    CMainFrame& Frame()
    {
        if (!m_frame) {
            m_frame = m_app->CreateMainFrame();
            if (m_frame)
                m_frame->ShowWindow(SW_SHOW);
        }
        return *m_frame;
    }

    CAppState& State() { return m_app->State(); }

    std::unique_ptr<TestVelmoraApp> m_app;
    CMainFrame* m_frame = nullptr;
};

} // namespace zumo::test
