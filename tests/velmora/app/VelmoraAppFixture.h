// An application object of the authoring program for in-process tests: the start-up steps without the
// command line, its main frame on demand, and notes of what reaches it.
#pragma once

#include "velmora/app/CMainFrame.h"
#include "velmora/app/CVelmoraApp.h"
#include "velmora/app/CVelmoraSelectDlg.h"
#include "velmora/app/VelmoraResource.h"

#include "velmora/dialogs/CProjectNewDlg.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/DialogScript.h"

#include "support/TempFolderFixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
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
        // The object kinds the palette posts, when no page window takes them.
        AddCommandRangeHandler(318, 334, [this](UINT id) {
            if (OnPaletteCommand)
                OnPaletteCommand(id);
        });
    }
    void OnCopyJobFinished(bool error, int count, int jobId) override { copyJobs.push_back({error, count, jobId}); }

    std::vector<CopyJobReport> copyJobs;
    std::function<void(UINT id)> OnPaletteCommand;
};

class VelmoraAppFixture : public TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_app = std::make_unique<TestVelmoraApp>();
        m_app->SetRegistryKey(CString(u"ZU-MO"));
        m_app->LoadStdProfileSettings(4);
        // A page window shows its instructions only where a case asks for them.
        m_app->WriteProfileInt(CString(u"SETTINGS"), CString(u"INSTRUCTIONS_DI"), 1);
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

    // The folder "repo", made and named in the settings as the repository of new projects.
    void UseRepository()
    {
        QDir().mkpath(Q("repo"));
        m_app->WriteProfileString(CString(u"SETTINGS"), CString(u"REPOSITORY"), P("repo"));
    }

    // A new empty project of the name in the repository, made by the New command of the main frame
    // through its dialogs; the runtime's messages (no packed player in the program folder) are answered.
    void CreateEmptyProject(const char* name)
    {
        Frame();
        DialogInterceptor dialogs;
        dialogs.Script(CVelmoraSelectDlg::IDD).Set(CVelmoraSelectDlg::kEmpty, "1").Press(IDOK);
        dialogs.Script(CProjectNewDlg::IDD).Set(CProjectNewDlg::kName, name).Press(IDOK);
        MessageBoxInterceptor boxes;
        Frame().SendMessage(WM_COMMAND, ID_PROJECT_NEW);
        ASSERT_TRUE(State().IsProjectOpen());
    }

    std::unique_ptr<TestVelmoraApp> m_app;
    CMainFrame* m_frame = nullptr;
};

} // namespace zumo::test
