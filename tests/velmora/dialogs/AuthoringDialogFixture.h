// The setting of a dialog test of the authoring program: a registered application state with English
// message texts, a profile of its own, a fresh folder, and seams for message boxes, common dialogs
// and modal dialogs.
#pragma once

#include "velmora/shell/CAppState.h"

#include "foundation/MessageTexts.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Registry.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>

#include <memory>
#include <vector>

namespace zumo::test {

class AuthoringDialogFixture : public TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        SetResourceLanguage(LANG_ENGLISH);
        m_state = std::make_unique<CAppState>();
        SetAppState(m_state.get());
        m_state->SetUiLanguage(CString("ENGLISH"));
        m_state->m_messages.SetLanguage(CString("ENGLISH"));
        RegisterMessageCategories(m_state->m_messages);
        m_state->m_strProgramFolder = P("program");
        QDir().mkpath(Q("program"));
        registry::TheAppProfile().SetRegistryKey(CString("ZU-MO"));
        // One profile per case, so no value written by an earlier case is read.
        registry::TheAppProfile().SetProfileName(CString("DialogTest-") + CString(QDir(m_root).dirName()));
    }
    void TearDown() override
    {
        SetAppState(nullptr);
        m_state.reset();
        SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }

    // A picture file of the size below the case's folder; its full path.
    CString Picture(const QString& relative, int width, int height)
    {
        QDir().mkpath(QFileInfo(Q(relative)).path());
        Canvas(width, height, qRgb(200, 40, 40)).save(Q(relative));
        return P(relative);
    }
    // The texts of the message boxes shown so far.
    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const MessageBoxCall& call : m_boxes.Calls())
            texts.push_back(call.text);
        return texts;
    }

    std::unique_ptr<CAppState> m_state;
    MessageBoxInterceptor m_boxes;
    CommonDialogInterceptor m_files;
    DialogInterceptor m_dialogs;
};

} // namespace zumo::test
