// CLinkWizard: leads the author from a file to a finished link in six pages (CLinkWizardPages.h).
//
// Route: File -> by the file's extension: .exe -> Run-time parameters -> Finish; .bat -> Finish;
// every other file (documents, .msi) -> Viewer -> (own viewer page when the file is to be opened by an
// own viewer) -> Error handling -> Finish. Back retraces that route.
// The caller may set the start folder, the restricting folder with its flag, the list-box mode and a
// preset file (SetFile) before DoModal; after ID_WIZFINISH it reads m_link and GetChosenFile. With the
// restrict flag the File page takes only files inside the restricting folder (at a separator
// boundary); in list-box mode only files of the preset file's extension, and the finished link names the
// chosen list entry as "%LISTBOX%".
#pragma once

#include "CLinkWizardPages.h"

#include "velmora/model/CLink.h"

#include "platform/ui/CPropertySheet.h"

class CLinkWizard : public CPropertySheet {
public:
    enum FileKind { KIND_NONE, KIND_PROGRAM, KIND_BATCH, KIND_INSTALLER, KIND_HTML_VIEWABLE, KIND_RTF, KIND_OTHER };

    explicit CLinkWizard(const CString& caption, CWnd* parent = nullptr);

    void SetFile(const CString& file) { m_strChosenFile = file; }
    const CString& GetChosenFile() const { return m_strChosenFile; }
    INT_PTR DoModal() override;
    // The link from the result texts (placeholders expanded, root folder as "%CURRENTDIR%").
    void TakeResult();

    // The kind of a file by its extension, and the page that follows the File page for it.
    static FileKind KindOfFile(const CString& path);
    static UINT PageAfterFile(FileKind kind);
    // The viewer page's preset for a file name: viewer mode and choice.
    static void ViewerPreset(const CString& fileName, FileKind kind, int& mode, int& viewer);
    // The viewer radios enabled for the mode and kind (on the page's activation: `onChange` false;
    // after a change of the mode radios, which also sets the viewer: true).
    static void ViewerRadios(int mode, FileKind kind, bool onChange, int& viewer, bool enabled[4]);
    // The Finish page's texts from the wizard's answers.
    void ComposeResult();
    // The system file dialog with the filter, started in the folder: true and the chosen path when it
    // names an existing file.
    static bool ChooseExistingFile(CWnd* parent, const CString& filter, const CString& startFolder, CString& path);

    CString m_strStartFolder;
    CLink m_link;
    CString m_strRestrictFolder;
    int m_bRestrict = 0;
    int m_bListboxMode = 0;
    CString m_strRequiredExt;

    CLinkWizardFile m_pageFile;
    CLinkWizardExeParam m_pageExeParam;
    CLinkWizardViewer m_pageViewer;
    CLinkWizardUserViewer m_pageUserViewer;
    CLinkWizardMsg m_pageMsg;
    CLinkWizardFinish m_pageFinish;

    CString m_strResultFunction;
    int m_nResultFunction = 0;
    CString m_strResultDocument;
    CString m_strResultProgram;
    CString m_strResultParameter;
    CString m_strResultFolder;
    CString m_strResultError;

    int m_nViewerMode = 0;
    int m_nViewer = 0;
    int m_nErrorMode = 1;
    FileKind m_kind = KIND_NONE;
    CString m_strFileName;
    CString m_strChosenFile;
    CString m_strParameter;
    CString m_strOwnViewer;
    int m_bOwnViewerChosen = 0;
    CString m_strErrorFile;
    CString m_strErrorProgram;
    int m_bViewerInitialised = 0;
};
