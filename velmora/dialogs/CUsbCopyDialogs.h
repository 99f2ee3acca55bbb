// CUsbCopyDialogs: the authoring program's answers to the two questions of the USB run (see
// velmora/deploy/UsbCopy.h): the start-screen dialog 402, then the destination dialog 401.
#pragma once

#include "velmora/deploy/UsbCopy.h"

class CUsbCopyDialogs : public UsbCopyDialogs {
public:
    bool AskStartScreen(CAppState& app, UsbStartScreen& screen) override;
    bool AskDestination(CAppState& app, const CString& rootFolder, CString& destination) override;
};

// Registers one CUsbCopyDialogs for the USB run (SetUsbCopyDialogs); the application object calls it
// at start-up. Idempotent.
void RegisterUsbCopyDialogs();
