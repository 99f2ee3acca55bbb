// A project with pages and a packed player that carries a version block, for the tests of the
// compile run, the resource compiler and the compile command.
#pragma once

#include "DeployTestSupport.h"

#include "velmora/deploy/CCompress.h"

#include "platform/core/Resource.h"
#include "platform/core/VersionBlock.h"

#include <QFile>

class CompileFixture : public DeployFixture {
protected:
    void SetUp() override
    {
        DeployFixture::SetUp();
        zumo::test::WriteAll(R("RESOURCE/START.MENU"), "[START]\r\npage text\r\n");
        zumo::test::WriteAll(R("RESOURCE/logo.gif"), QByteArray("GIF89a") + QByteArray(300, '\x11'));
        PackVersionedPlayer();
    }

    // Four values of 60 characters, as the real player carries them.
    static QByteArray PlayerVersionBlock()
    {
        zumo::VersionBlockContent content;
        for (const char* key : {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright"})
            content.strings.emplace_back(QString::fromLatin1(key), QString(60, QLatin1Char('.')));
        return zumo::BuildVersionBlock(content);
    }

    // The program folder's packed player: an image followed by a table with the version block.
    void PackVersionedPlayer()
    {
        Write("player.exe", Program("menu player image "));
        zumo::ResourceTable table;
        table.Set(RT_VERSION, VS_VERSION_INFO, 0, PlayerVersionBlock());
        ASSERT_TRUE(zumo::WriteProgramResources(P("player.exe"), table));
        const QByteArray program = Read("player.exe");
        const std::vector<BYTE> packed =
            CPacker::Pack(reinterpret_cast<const BYTE*>(program.constData()), static_cast<DWORD>(program.size()),
                          CString(packed_format::kDefaultPlayerKey));
        Write("bin/MENU",
              QByteArray(reinterpret_cast<const char*>(packed.data()), static_cast<qsizetype>(packed.size())));
        m_playerBytes = program;
    }

    CString PlayerPath() const { return m_state.GetRootFolder() + "\\MENU.EXE"; }

    static zumo::ResourceTable Resources(const CString& path)
    {
        zumo::ResourceTable table;
        EXPECT_TRUE(zumo::ReadProgramResources(path, table));
        return table;
    }

    QByteArray m_playerBytes;
};
