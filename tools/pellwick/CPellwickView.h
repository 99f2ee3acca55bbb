// CPellwickView: the update launcher's form (101): a headline, the message text (1001) and Close
// (1000, disabled until the update manager cannot be started).
//
// Rules callers rely on:
// - The first paint posts 310 to the main frame: the update manager is opened with the whole raw
//   command line as its parameters. When it is missing or does not start, the text names it and
//   Close is enabled; Pellwick then waits for the user.
// - 311 restarts the program to restart (when it exists) in its folder with UpdateReadyParameter of
//   the frame's version and count, then ends Pellwick; 312 and Close end it.
#pragma once

#include "platform/ui/CFormView.h"

class CPellwickView : public CFormView {
    DECLARE_DYNCREATE(CPellwickView)
public:
    CPellwickView();

    void OnInitialUpdate() override;
    const CString& GetMessageText() const { return m_strMessage; }

protected:
    void OnDraw(CDC* dc) override;

private:
    void OnStartNobrak();
    void OnRestart();
    void PostToMainWindow(UINT command);
    void ShowMessageText(const CString& text);

    CString m_strMessage;
    bool m_bFirstDraw = false;
};
