// CStartApp: the launcher beside a medium's Autorun.inf. It reads the file, chooses what to start
// (AutorunSettings.h) and either hands a start document to the shell and ends without a window, or
// shows the start screen (CStartView), which starts the menu program after the first delay and ends
// the program after the second.
#pragma once

#include "companions/start/AutorunSettings.h"

#include "foundation/CPicture.h"
#include "platform/ui/CWinApp.h"

class CStartApp : public CWinApp {
public:
    static constexpr UINT kDocTemplate = 128;
    // Start's pictures must measure this much at the screen's resolution (bounds included).
    static constexpr int kImageMinWidth = 479;
    static constexpr int kImageMaxWidth = 497;
    static constexpr int kImageMinHeight = 320;
    static constexpr int kImageMaxHeight = 340;

    CStartApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    const CString& ProgramFolder() const { return m_programFolder; }
    const start::AutorunSettings& Settings() const { return m_settings; }
    const start::StartTarget& Target() const { return m_target; }
    bool TargetFound() const { return m_target.kind == start::StartTarget::Kind::MenuProgram; }
    bool ImageShown() const { return m_imageShown; }
    bool IsGerman() const { return m_german; }
    CPicture& Picture() { return m_picture; }

    // Starts the menu program: its parameters from "ZUMO-PARAM", its folder as working folder. The
    // shell's result is not looked at.
    void StartMenuProgram() const;

private:
    void LoadImage();

    CString m_programFolder;
    start::AutorunSettings m_settings;
    start::StartTarget m_target;
    bool m_imageShown = false;
    bool m_german = false;
    CPicture m_picture;
};

CStartApp* GetStartApp();
