// The setting of the link editor tests: a dialog test with an open project "Demo", the viewer programs
// beside the program and a few files outside the project.
#pragma once

#include "AuthoringDialogFixture.h"

#include "velmora/dialogs/CLinkWizard.h"

#include "platform/core/PathRules.h"

#include <QFile>
#include <QFileInfo>

namespace zumo::test {

class LinkEditorFixture : public AuthoringDialogFixture {
protected:
    void SetUp() override
    {
        AuthoringDialogFixture::SetUp();
        ASSERT_TRUE(m_state->m_project.Create(P("projects"), "Demo", "021500", "ENGLISH"));
        m_state->UpdateProjectFolders();
        Touch("program/Gaskel.exe", "gaskel");
        Touch("program/Cobrin.exe", "cobrin");
        for (const char* name : {"tool.exe", "run.bat", "info.htm", "notes.rtf", "image.xyz", "setup.msi", "a.pdf"})
            Touch(QStringLiteral("drop/%1").arg(QString::fromUtf8(name)));
    }
    // The link wizard's steps that link drop/tool.exe with the parameter "-silent" and finish.
    void ScriptWizardForTool()
    {
        m_dialogs.Script(CLinkWizardFile::IDD)
            .Set(CLinkWizardFile::kPath, P("drop/tool.exe"))
            .Press(ID_WIZNEXT)
            .Set(CLinkWizardExeParam::kParameter, "-silent")
            .Press(ID_WIZNEXT)
            .Press(ID_WIZFINISH);
    }
    // The root folder with "/" (the project keeps it with "\\" between its parts).
    CString Root() const { return zumo::path::ToSlashes(m_state->GetRootFolder()); }
    // A file below the root folder; its full path.
    CString TouchInRoot(const QString& relative) const
    {
        const QString path = Root().toQString() + QStringLiteral("/") + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return CString(path);
    }
};

} // namespace zumo::test
