// CWebProjectMsg1_Dlg: the notice shown before a web export. OK ("Proceed...") is enabled only while
// the check "I have read the manual..." is ticked; the dialog ends with OK only then.
//
// The profile value SETTINGS/WebMsg (default 0) counts: each opening and each click of the check adds
// 1 while it is 1007 or less; opening the manual adds 1000. From 1008 on the dialog opens ticked.
#pragma once

#include "platform/ui/CDialogEx.h"

class CWebProjectMsg1_Dlg : public CDialogEx {
public:
    static constexpr UINT IDD = 480;
    static constexpr int kReadManual = 1529;
    static constexpr int kConfirm = 1012;
    // From this count on the check starts ticked.
    static constexpr int kTickedCount = 1008;
    static constexpr const char* kManualPage = "guide-webvelmora.htm";

    explicit CWebProjectMsg1_Dlg(CWnd* parent = nullptr);

    // The profile value.
    static int ReadWebMsgCount();
    // One counting step: a count of 1007 or less is written back increased by 1 and false returned;
    // from 1008 on nothing is written and true returned (the check is to be ticked).
    static bool CountShowing();
    // Adds 1000 for an opening of the manual.
    static void CountManualReading();

    // The state of the check box.
    int m_nConfirm = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Takes the check into the member, counts, and enables OK exactly when the member is ticked.
    void UpdateConfirmState();
    // Opens the manual's page on the web menu, counts it and sets the member (the check box and OK
    // stay as they are).
    void OnReadManual();
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterWebProjectMsgDialog();
