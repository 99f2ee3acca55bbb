// The setting of the link dialog tests: an open project "Demo" with the viewer programs in the program
// folder, a registry store of the case's own (where a test puts the outside programs it needs), and a
// launch recorder that starts nothing.
#pragma once

#include "AuthoringDialogFixture.h"

#include "foundation/FileHelpers.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/PathRules.h"
#include "platform/core/Registry.h"

#include "support/ScopedEnv.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace zumo::test {

class LinkDialogFixture : public AuthoringDialogFixture {
protected:
    void SetUp() override
    {
        AuthoringDialogFixture::SetUp();
        m_registry = std::make_unique<ScopedEnv>("ZUMO_REGISTRY_DIR", Q("registry"));
        QDir().mkpath(Q("registry"));
        ASSERT_TRUE(m_state->m_project.Create(P("projects"), CString("Demo"), CString("021500"), CString("ENGLISH")));
        m_state->UpdateProjectFolders();
        Touch("program/Cobrin.exe", "cobrin");
        Touch("program/Gaskel.exe", "gaskel");
        m_launches = std::make_unique<launch::ScopedLaunchRecorder>();
    }
    void TearDown() override
    {
        m_launches.reset();
        m_registry.reset();
        AuthoringDialogFixture::TearDown();
    }

    CString Root() const { return m_state->GetRootFolder(); }
    // A path below the project's root folder.
    CString InRoot(const QString& relative) const { return path::ToSlashes(Root()) + "/" + CString(relative); }
    // Writes a file below the root folder, making the folders on its way; its path.
    CString TouchInRoot(const QString& relative, const QByteArray& bytes = "x") const
    {
        const QString path = InRoot(relative).toQString();
        QDir().mkpath(QFileInfo(path).path());
        WriteAll(path, bytes);
        return CString(path);
    }
    // Text values of a key under HKEY_CURRENT_USER.
    static void SetRegistry(const char* key, std::initializer_list<std::pair<const char*, CString>> values)
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, CString(key), &handle), ERROR_SUCCESS);
        for (const auto& [name, value] : values)
            EXPECT_EQ(RegSetValueExW(handle, CString(name), value), ERROR_SUCCESS);
        RegCloseKey(handle);
    }
    const std::vector<launch::LaunchRecord>& Launches() const { return m_launches->Records(); }

    std::unique_ptr<ScopedEnv> m_registry;
    std::unique_ptr<launch::ScopedLaunchRecorder> m_launches;
};

} // namespace zumo::test
