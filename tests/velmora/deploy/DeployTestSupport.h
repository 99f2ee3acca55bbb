// A registered application state with an open project and a program folder of its own, for the tests
// of the deployment steps.
#pragma once

#include "velmora/shell/CAppState.h"

#include "buildtools/zumopack/CPacker.h"
#include "foundation/MessageTexts.h"
#include "platform/core/PathRules.h"

#include "support/TempFolderFixture.h"

class DeployFixture : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_state.m_messages.SetLanguage("ENGLISH");
        RegisterMessageCategories(m_state.m_messages);
        SetAppState(&m_state);
        QDir().mkpath(Q("bin"));
        QDir().mkpath(Q("repo"));
        m_state.m_strProgramFolder = P("bin");
        ASSERT_TRUE(m_state.m_project.Create(P("repo"), "Demo", "021500", "ENGLISH"));
        m_state.UpdateProjectFolders();
        m_root = zumo::path::ToSlashes(m_state.GetRootFolder()).toQString();
        m_state.m_menuDoc.m_strProjectFolder = m_state.GetRootFolder();
        m_state.m_menuDoc.m_strPageSubFolder = "RESOURCE";
        m_state.m_menuDoc.m_MainPage.m_strProjectFolder = m_state.GetRootFolder();
    }
    void TearDown() override
    {
        SetAppState(nullptr);
        TempFolderFixture::TearDown();
    }

    // A path below the project's root folder.
    QString R(const QString& relative) const { return m_root + "/" + relative; }
    // The packed player of the program folder: the program (repeated to a size that packs smaller)
    // packed with the key.
    void PackPlayer(const QByteArray& text, const CString& key)
    {
        const QByteArray program = Program(text);
        const std::vector<BYTE> packed =
            CPacker::Pack(reinterpret_cast<const BYTE*>(program.constData()), static_cast<DWORD>(program.size()), key);
        Write("bin/MENU", QByteArray(reinterpret_cast<const char*>(packed.data()), static_cast<qsizetype>(packed.size())));
    }

    static QByteArray Program(const QByteArray& text) { return text.repeated(200); }

    CAppState m_state;
    QString m_root;
};
