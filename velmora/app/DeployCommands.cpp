// The application's commands that hand a project to the deployment steps: the USB copy, the backup,
// the example projects, the compile run and the archive tool's information; and the copy tool's
// answers for the jobs these commands start. The steps themselves live in velmora/deploy.
#include "velmora/app/CVelmoraApp.h"

#include "velmora/app/CWaitModlessDlg.h"
#include "velmora/app/VelmoraResource.h"

#include "velmora/deploy/CDorrikInfoDlg.h"
#include "velmora/deploy/CResCompiler_ReadyDlg.h"
#include "velmora/deploy/CWebConverter.h"
#include "velmora/deploy/CompileProjectCommand.h"
#include "velmora/deploy/CopyJobs.h"
#include "velmora/deploy/ResourceCompile.h"
#include "velmora/deploy/UsbCopy.h"
#include "velmora/dialogs/CExampleDlg.h"
#include "velmora/dialogs/CProjectNewDlg.h"
#include "velmora/dialogs/CUsbCopyDialogs.h"
#include "velmora/dialogs/CWebProjectMsg1_Dlg.h"

#include <memory>

void CVelmoraApp::AddDeployCommands()
{
    RegisterUsbCopyDialogs();
    ReadyDialogActions actions;
    actions.burn = [](const CString& root) { ShowBurnDialog(root); };
    actions.copyToUsb = [this](const CString& root, const CString& drive, const CString& record) {
        CopyProjectToUsb(m_state, root, drive, record);
    };
    SetReadyDialogActions(std::move(actions));
    // The compile run's "Please wait" window, over the settings dialog while it packs.
    SetCompileWaitWindow([this, wait = std::shared_ptr<CWaitModlessDlg>()](CWnd* over, bool show) mutable {
        if (show) {
            wait = std::make_shared<CWaitModlessDlg>(m_state.GetUiLanguage(), over);
            wait->Show();
        } else if (wait) {
            wait->DestroyWindow();
            wait.reset();
        }
    });

    AddCommandHandler(ID_PROJECT_USB, [this] { CopyToUsbCommand(m_state); });
    AddCommandHandler(ID_PROJECT_BACKUP, [this] {
        if (CheckRepositoryFolder())
            copyjobs::OnBackupProject(m_state);
    });
    AddCommandHandler(ID_PROJECT_EXAMPLE, [this] { OnLoadExample(); });
    AddCommandHandler(ID_PROJECT_COMPILE, [this] { OnCompileProjectCommand(); });
    AddCommandHandler(ID_PROJECT_WEB_MENU, [this] { OnCreateWebMenu(); });
    AddCommandHandler(ID_ADDON_ARCHIVE_TOOL, [this] {
        CDorrikInfoDlg dialog(m_pMainWnd);
        dialog.DoModal();
    });
}

void CVelmoraApp::OnCreateWebMenu()
{
    // One converter per command, made before the notice and gone when the command ends.
    const auto converter = std::make_unique<CWebConverter>();
    CWebProjectMsg1_Dlg notice(m_pMainWnd);
    if (notice.DoModal() == IDOK)
        converter->ConvertToWeb(&m_state.m_project);
}

void CVelmoraApp::OnCompileProjectCommand()
{
    CompileCommandHooks hooks;
    hooks.saveProject = [this] { SaveProject(); };
    hooks.closeAllPages = [this] { CloseAllDocuments(FALSE); };
    hooks.openProjectFile = [this](const CString& path) { OpenProjectFile(path); };
    hooks.parent = m_pMainWnd;
    OnCompileProject(m_state, hooks);
}

// An open project is saved and closed on Yes; the chosen example gets a new project of the
// repository, into which the copy tool copies the example's folder (job 1004). The project opens when
// the job ends (OnCopyJobFinished).
void CVelmoraApp::OnLoadExample()
{
    if (m_state.IsProjectOpen()) {
        if (m_state.m_messages.AskProject(1) != IDYES)
            return;
        SaveProject();
        OnCloseProject();
    }
    CExampleDlg examples(m_pMainWnd);
    examples.m_strExamplesFolder = copyjobs::GetExamplesFolder(m_state);
    CString exampleFolder;
    if (examples.DoModal() != IDOK || examples.m_strSelected.IsEmpty() ||
        !copyjobs::GetExampleFolder(m_state, examples.m_strSelected, exampleFolder))
        return;
    if (!CheckRepositoryFolder())
        return;
    CProjectNewDlg name(m_pMainWnd);
    name.m_strName = examples.m_strSelected;
    name.m_strRepository = m_state.m_strRepositoryFolder;
    if (name.DoModal() != IDOK)
        return;
    ClearProjectState();
    if (!CreateProjectNamed(name.m_strName))
        return;
    m_state.m_strExampleProjectFile = m_state.m_project.m_strProjectFile;
    const CString root = m_state.m_project.GetRootPath();
    m_state.m_project.Reset();
    m_state.UpdateProjectFolders();
    copyjobs::StartExampleCopy(m_state, exampleFolder, root);
}
