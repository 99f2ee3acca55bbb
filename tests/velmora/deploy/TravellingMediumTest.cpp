// A produced medium carries the libraries its programs load. The stick is filled as the USB copy
// fills it: Start.exe and Autorun.inf in its root, the project's root folder in "Menu" with the
// player installed by the deployment's installation step (which carries the library folder along),
// the viewers beside it and the copy tool in its "Setup" folder.
#include "velmora/deploy/LibraryFolder.h"
#include "velmora/deploy/MenuPlayerInstall.h"

#include "DeployTestSupport.h"

#include "platform/core/MessageBox.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString ModelToolProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/modeltool");
}

// The regular expressions of the system libraries a medium may take from the machine it runs on.
std::vector<QRegularExpression> SystemLibraries()
{
    std::vector<QRegularExpression> patterns;
    for (const QByteArray& line : zumo::test::ReadAll(QStringLiteral(ZUMO_SYSTEM_LIBRARIES)).split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1Char('#')))
            patterns.emplace_back(text);
    }
    return patterns;
}

bool IsSystemLibrary(const QString& name, const std::vector<QRegularExpression>& patterns)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const QRegularExpression& pattern) { return pattern.match(name).hasMatch(); });
}

// Runs a program and gives its standard output; empty when it fails.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The libraries an ELF file names as needed (readelf's NEEDED entries).
QStringList NeededLibraries(const QString& file)
{
    QStringList needed;
    static const QRegularExpression entry(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"));
    for (auto match = entry.globalMatch(Output(QStringLiteral("readelf"), {QStringLiteral("-d"), file}));
         match.hasNext();)
        needed << match.next().captured(1);
    return needed;
}

// The deployment's fixture, with the build's own program folder.
class TravellingMedium : public DeployFixture {
protected:
    void SetUp() override
    {
        DeployFixture::SetUp();
        m_state.m_strProgramFolder = CString(zumo::test::ProgramFolder());
    }

    bool ModelTool(const QStringList& arguments, QString* output = nullptr)
    {
        const zumo::test::ChildRun run = zumo::test::RunProgram(ModelToolProgram(), arguments, {});
        if (output)
            *output = QString::fromUtf8(run.output).trimmed();
        return run.finished && run.exitCode == 0;
    }

    // A menu whose start page is a green window with one yellow button, on the stick.
    void MakeStick()
    {
        QString project;
        ASSERT_TRUE(ModelTool({"create", Q("work"), "Demo"}, &project));
        ASSERT_TRUE(ModelTool(
            {"window", project, "START", "TITLE=Travelling menu", "WIDTH=400", "HEIGHT=300", "BGCOLOR=(20,120,60)"}));
        ASSERT_TRUE(ModelTool({"add", project, "START", "button", "TYPE=COLOR", "POSITION=(10,10,130,40)",
                               "BKCOLOR=(200,200,40)", "LINKTEXT=Leave", "FUNC=EXIT"}));
        ASSERT_TRUE(zumo::test::CopyFolder(Q("work/Demo/ROOT"), Q("stick/Menu")));
        zumo::MessageBoxInterceptor boxes;
        ASSERT_FALSE(InstallMenuPlayer(m_state, P("stick/Menu")).IsEmpty())
            << (boxes.Count() > 0 ? boxes.Last().text.toStdString() : std::string());
        ASSERT_EQ(boxes.Count(), 0);
        QDir().mkpath(Q("stick/Menu/Setup"));
        for (const auto& [name, folder] : {std::pair{"Cobrin.exe", "stick/Menu"},
                                           {"Gaskel.exe", "stick/Menu"},
                                           {"Jostal.exe", "stick/Menu/Setup"},
                                           {"Start.exe", "stick"}})
            ASSERT_TRUE(QFile::copy(zumo::test::ProgramPath(name), Q(folder) + "/" + name)) << name;
        Write("stick/Autorun.inf",
              zumo::test::Utf16File(u"[AutoRun]\r\nopen=Start.exe\r\nicon=Start.exe,0\r\naction=Start Menu\r\n"
                                    u"label=MENU\r\nZUMO-EXE=%CURRENTDIR%\\Menu\\Menu.exe\r\nZUMO-PARAM=\r\n"
                                    u"ZUMO-LABEL=USB Menu\r\nZUMO-INFO1=Starting.\r\nZUMO-INFO2=Please wait.\r\n"
                                    u"ZUMO-DELAY1=1\r\nZUMO-DELAY2=1\r\nZUMO-IMAGE=\r\n"));
    }

    QStringList Programs() const
    {
        return {Q("stick/Start.exe"), Q("stick/Menu/MENU.EXE"), Q("stick/Menu/Cobrin.exe"), Q("stick/Menu/Gaskel.exe"),
                Q("stick/Menu/Setup/Jostal.exe")};
    }
};

TEST_F(TravellingMedium, EveryLibraryTheProgramsAndPluginsNeedIsOnTheMediumOrASystemLibrary)
{
    ASSERT_NO_FATAL_FAILURE(MakeStick());
    const QString libraries = Q("stick/Menu/") + kLibraryFolderName;
    const std::vector<QRegularExpression> system = SystemLibraries();
    ASSERT_FALSE(system.empty());

    QStringList files = Programs();
    // Modules the player loads from its own folder.
    for (const QString& module : QDir(Q("stick/Menu")).entryList({QStringLiteral("*.so")}, QDir::Files))
        files << Q("stick/Menu/") + module;
    QDirIterator walk(libraries, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files << walk.next();
    const QStringList plugins = files.filter(QStringLiteral("/plugins/"));
    for (const char* plugin : {"platforms/libqxcb.so", "platforms/libqoffscreen.so", "imageformats/libqjpeg.so",
                               "multimedia/libgstreamermediaplugin.so"})
        EXPECT_TRUE(QFile::exists(libraries + "/plugins/" + plugin)) << plugin;

    QSet<QString> neededSomewhere;
    for (const QString& file : files) {
        for (const QString& name : NeededLibraries(file)) {
            neededSomewhere.insert(name);
            EXPECT_TRUE(IsSystemLibrary(name, system) || QFile::exists(libraries + "/" + name))
                << file.toStdString() << " needs " << name.toStdString();
        }
    }
    // Every library on the medium is one of those it needs: nothing travels for nothing.
    for (const QString& file : files) {
        if (!plugins.contains(file) && file.startsWith(libraries)) {
            EXPECT_TRUE(neededSomewhere.contains(QFileInfo(file).fileName())) << file.toStdString();
        }
    }

    // The loader resolves the libraries that travel into the medium, wherever the program lies on it
    // (the system libraries bring their own).
    static const QRegularExpression resolved(QStringLiteral(R"(^\s*(\S+) => (\S+))"),
                                             QRegularExpression::MultilineOption);
    for (const QString& program : Programs()) {
        const QString listing = Output(QStringLiteral("ldd"), {program});
        ASSERT_FALSE(listing.isEmpty()) << program.toStdString();
        EXPECT_FALSE(listing.contains(QStringLiteral("not found"))) << listing.toStdString();
        for (auto match = resolved.globalMatch(listing); match.hasNext();) {
            const auto line = match.next();
            if (neededSomewhere.contains(line.captured(1)) && !IsSystemLibrary(line.captured(1), system)) {
                EXPECT_TRUE(QDir::cleanPath(line.captured(2)).startsWith(QDir::cleanPath(libraries) + "/"))
                    << program.toStdString() << ": " << line.captured(0).toStdString();
            }
        }
    }
}

// Start and the player run from the stick where the machine's library folder holds nothing but the
// system libraries; the player shows the start page.
TEST_F(TravellingMedium, StartAndThePlayerRunWhereOnlyTheSystemLibrariesAreInstalled)
{
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "unshare -m is not permitted here: the run without the machine's libraries needs a mount "
                        "namespace";
    ASSERT_NO_FATAL_FAILURE(MakeStick());
    QDir().mkpath(Q("tmp"));
    const zumo::test::ChildRun start =
        zumo::test::RunProgram(QStringLiteral("unshare"),
                               {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral(ZUMO_SYSTEM_ONLY_SCRIPT),
                                QStringLiteral(ZUMO_SYSTEM_LIBRARIES), ModelToolProgram(), Q("stick/Start.exe")},
                               {{"TMPDIR", Q("tmp")},
                                {"ZUMO_LANGUAGE", "ENGLISH"},
                                {"ZUMO_LAUNCH_LOG", Q("launches.log")},
                                {"ZUMO_PLAYER_SNAPSHOT", Q("shown.png")},
                                {"ZUMO_MESSAGEBOX_ANSWERS", "IDOK"}});
    ASSERT_TRUE(start.finished);
    ASSERT_EQ(start.exitCode, 0) << start.errors.toStdString();

    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return QFile::exists(Q("shown.png")); }, 15000))
        << start.errors.toStdString();
    QImage shown;
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return shown.load(Q("shown.png")); }, 2000));
    EXPECT_EQ(shown.text("Title"), QString("Travelling menu"));
    ASSERT_EQ(shown.size(), QSize(400, 300));
    EXPECT_EQ(shown.pixel(300, 200), qRgb(20, 120, 60));
    EXPECT_EQ(shown.pixel(20, 30), qRgb(200, 200, 40));
}

} // namespace
