// Velmora run as a process for end-to-end tests: one run per call in the case's own profile, driven
// by the program's seams (start commands, dialog script, message-box answers), with its logs read back.
#pragma once

#include "platform/core/LaunchRecorder.h"
#include "platform/core/PrivateProfile.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <vector>

namespace zumo::test {

struct VelmoraRun {
    int exitCode = -1;
    QStringList description; // the main frame as the program describes it; empty without a window
    std::vector<zumo::launch::LaunchRecord> launches;
    QStringList boxes;         // caption TAB text TAB type TAB answer
    QStringList dialogs;       // id TAB result TAB caption TAB error TAB values
    QStringList commonDialogs; // kind TAB caption TAB filter TAB folder TAB file TAB flags TAB answer
};

class VelmoraProcessFixture : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // The profile names a repository, so the start asks for none.
        QDir().mkpath(Q("config/ZU-MO/registry"));
        QDir().mkpath(Q("repo"));
        WritePrivateProfileStringW(CString(u"SETTINGS"), CString(u"REPOSITORY"), P("repo"), RegistryFile());
    }

    CString RegistryFile() const { return P("config/ZU-MO/registry/ZUMO-Vandora-V1.ini"); }

    // One run in the case's own profile; its logs start empty. The program closes its main window
    // once the first commands have run.
    VelmoraRun Run(const QStringList& arguments, const QString& language = QStringLiteral("ENGLISH"),
                   const QString& commands = QString(), const QString& dialogScript = QString())
    {
        for (const char* log : {"launches.log", "boxes.log", "dialogs.log", "commondialogs.log", "frame.txt"})
            QFile::remove(Q(log));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", Q("config"));
        env.insert("ZUMO_LANGUAGE", language);
        env.insert("ZUMO_LAUNCH_LOG", Q("launches.log"));
        env.insert("ZUMO_LAUNCH_DRY", "1");
        env.insert("ZUMO_MESSAGEBOX_LOG", Q("boxes.log"));
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", m_boxAnswers);
        env.insert("ZUMO_DIALOG_LOG", Q("dialogs.log"));
        if (!m_commonDialogAnswers.isEmpty())
            env.insert("ZUMO_COMMONDIALOG_ANSWERS", m_commonDialogAnswers);
        Write("dialogs.txt", dialogScript.toUtf8());
        env.insert("ZUMO_DIALOG_SCRIPT", Q("dialogs.txt"));
        env.insert("ZUMO_COMMONDIALOG_LOG", Q("commondialogs.log"));
        env.insert("ZUMO_VELMORA_DESCRIBE", Q("frame.txt"));
        env.insert("ZUMO_VELMORA_EXIT", "1");
        if (!commands.isEmpty())
            env.insert("ZUMO_VELMORA_COMMANDS", commands);
        QProcess velmora;
        velmora.setProcessEnvironment(env);
        velmora.start(zumo::test::ProgramPath("Velmora.exe"), arguments);
        VelmoraRun run;
        if (!zumo::test::FinishedWithin(velmora))
            return run;
        run.exitCode = velmora.exitCode();
        run.description = Lines("frame.txt");
        run.launches = zumo::launch::ReadLaunchLog(P("launches.log"));
        run.boxes = Lines("boxes.log");
        run.dialogs = Lines("dialogs.log");
        run.commonDialogs = Lines("commondialogs.log");
        return run;
    }

    QStringList Lines(const QString& file) const
    {
        QString text = QString::fromUtf8(Read(file));
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        text.remove('\r');
        return text.split('\n', Qt::SkipEmptyParts);
    }

    // The answers of the run's message boxes, in order, then the default button.
    QString m_boxAnswers = QStringLiteral("IDOK");
    // The answers of the run's file and folder dialogs, separated by ";" (none: they are cancelled).
    QString m_commonDialogAnswers;
};

} // namespace zumo::test
