// CTambloView: the template browser's form (101): four buttons that open the selection dialog for
// the background (1000), the title bar (1001), the menu bar (1002) and the buttons (1003), the page
// composed so far (1004), "Create project" (1005) and Cancel (2).
//
// Rules callers rely on:
// - At the start only 1000 is enabled; a loaded background enables 1001, background and title bar
//   enable everything. Nothing is disabled again; the last choice of each kind counts.
// - The first paint posts the start-up check (311): without the authoring program it explains how
//   Tamblo is started and ends; without a template folder it says so (and ends unless the installer
//   is "Nobrak").
// - Create project writes the files of ProjectFiles.h into the exchange folder, then in every case
//   broadcasts "TAMBLO_READY" (wParam 0, lParam 0) and ends Tamblo; Cancel ends it without either.
// - Test seam: ZUMO_TAMBLO_COMMANDS, a comma-separated list of the form's command ids, is carried
//   out in order after the start-up check, each once the one before has returned (the selection
//   dialogs then play their ZUMO_DIALOG_SCRIPT).
#pragma once

#include "tools/tamblo/CMenuPreview.h"
#include "tools/tamblo/ProjectFiles.h"

#include "platform/ui/CFormView.h"

#include <deque>

class CTambloView : public CFormView {
    DECLARE_DYNCREATE(CTambloView)
public:
    static constexpr UINT kStartupCheck = 311;
    static constexpr UINT kNextScriptedCommand = 312;
    static constexpr UINT kExitCommand = 57665;

    CTambloView();

    void OnInitialUpdate() override;

    // Applies a chosen set to the form's preview, keeps it as the set of its kind and updates the
    // buttons (what follows OK of a selection dialog).
    void TakeResource(const CMenuResource& set);
    const tamblo::ResourceSets& GetSets() const { return m_sets; }
    CMenuPreview& GetPreview() { return m_preview; }

protected:
    void OnDraw(CDC* dc) override;
    void OnDestroy() override;

private:
    void OnStartupCheck();
    void OnChooseResource(int kind);
    void UpdateButtons();
    void OnCreateProject();
    void OnCancel();
    void PostToMainWindow(UINT command);
    void RunCommand(UINT command);
    void OnNextScriptedCommand();

    CString m_strTemplateFolder;
    CString m_strBackgroundFolder;
    CString m_strTitlebarFolder;
    CString m_strMenubarFolder;
    CString m_strButtonFolder;
    CString m_strProjectFilesFolder;
    CMenuPreview m_preview;
    CMenuPreview m_dialogPreview;
    tamblo::ResourceSets m_sets;
    bool m_bFirstPaint = false;
    bool m_bEnding = false;
    std::deque<UINT> m_scriptedCommands;
};
