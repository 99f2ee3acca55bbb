// The setting of a web export test: the link test project "Demo" (root folder projects/Demo/ROOT),
// the program folder "prog" holding the template archive the build ships, and a per-user data folder
// "appdata" of its own, where the templates are restored.
#pragma once

#include "velmora/deploy/CWebConverter.h"
#include "velmora/deploy/WebTemplateArchive.h"

#include "support/LinkProjectFixture.h"
#include "support/ScopedEnv.h"

#include <QFile>

#include <memory>

class WebExportFixture : public zumo::test::LinkProjectFixture {
protected:
    void SetUp() override
    {
        LinkProjectFixture::SetUp();
        QDir().mkpath(Q("appdata"));
        m_appData = std::make_unique<zumo::test::ScopedEnv>("ZUMO_APPDATA_DIR", Q("appdata"));
        m_state.m_appData.SetApplicationName("ZUMO-Vandora");
        m_state.m_appData.SetSubFolder("ZUMO-Vandora");
        const QString shipped = qEnvironmentVariable("ZUMO_BIN_DIR") + "/" + kWebTemplateArchiveName;
        ASSERT_TRUE(QFile::copy(shipped, Q(QString("prog/") + kWebTemplateArchiveName))) << shipped.toStdString();
    }

    // The folder the templates are restored into.
    QString TemplateFolder() const { return Q("appdata/ZU-MO/ZUMO-Vandora/qox"); }
    QString TemplatePath(const char* name) const { return TemplateFolder() + "/" + name; }

    // A converter with its templates in place and the menu folder of the project's web folders.
    void PrepareConverter(CWebConverter& converter)
    {
        ASSERT_TRUE(converter.EnsureWebTemplates());
        ASSERT_TRUE(m_state.m_project.CreateWebFolders());
        converter.m_strWebServerFolder = m_state.m_project.m_strWebServerFolder;
        converter.m_strMenuFolder = converter.m_strWebServerFolder + "\\menu";
    }
    // A path below the project's web server folder.
    QString W(const QString& relative) const { return Q("projects/Demo/WEB/WEBSERVER/" + relative); }
    // The start page of a new menu document of the project, registered as the application's start page.
    CMenuPage* MakeStartPage(const char* title)
    {
        CMenuDoc& doc = m_state.m_menuDoc;
        doc.SetProject("ZUMO-Vandora-V1", "021500", "ENGLISH", "RESOURCE");
        doc.m_pProject = &m_state.m_project;
        if (!doc.CreateStartPage(m_state.GetRootFolder()))
            return nullptr;
        m_state.m_pMainPage = doc.GetMainPage();
        m_state.m_pMainPage->m_strTitle = title;
        return m_state.m_pMainPage;
    }
    // A path of the program's with "/" between its parts.
    static QString Slashed(const CString& path) { return QString(path.toQString()).replace('\\', '/'); }
    // A path below the project's root folder.
    QString R(const QString& relative) const { return Q("projects/Demo/ROOT/" + relative); }

    std::unique_ptr<zumo::test::ScopedEnv> m_appData;
};
