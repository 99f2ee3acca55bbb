// The single-document form sample run as a process: what is typed into its form reaches the document,
// its buttons reach their handlers, and screenshots of both languages.
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Runs the formsample program with command-line switches and checks what it prints or draws.
// Sample starts one process per call, adds /exit to the switches and turns the result into a
// FormRun. The tests then compare the exit code and the printed lines, or load the image written
// to the path they passed.
struct FormRun {
    // Stays -1 when the process did not finish, so such a run cannot pass for one that ended with
    // 0 and printed nothing.
    int exitCode = -1;
    QStringList lines;
};

class FormSampleTest : public zumo::test::TempFolderFixture {
protected:
    FormRun Sample(const QStringList& args, const QString& language = QStringLiteral("ENGLISH"))
    {
        const zumo::test::ChildRun child = zumo::test::RunProgram(
            QCoreApplication::applicationDirPath() + QStringLiteral("/formsample"), args + QStringList{"/exit"},
            {{QStringLiteral("XDG_CONFIG_HOME"), Q("config")},
             {QStringLiteral("ZUMO_LANGUAGE"), language},
             {QStringLiteral("ZUMO_MESSAGEBOX_ANSWERS"), QStringLiteral("IDOK")}});
        FormRun run;
        if (!child.finished)
            return run;
        run.exitCode = child.exitCode;
        // Splitting leaves an empty piece after a final line break; dropping empty lines lets the
        // tests compare the whole list.
        for (const QString& line : QString::fromUtf8(child.output).split('\n'))
            if (!line.isEmpty())
                run.lines << line;
        return run;
    }
};

TEST_F(FormSampleTest, TypedFolderReachesTheDocumentAndUnhandledButtonTakesTheDocumentsHandler)
{
    const FormRun run = Sample({"/folder=/srv/Backup Ordner", "/apply", "/check"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines, QStringList({"document folder=/srv/Backup Ordner newer=1", "document checked"}));

    // Without pressing Apply the document keeps its values, and nothing is printed.
    const FormRun untouched = Sample({"/folder=/srv/other"});
    // An unfinished run would also give an empty list; the exit code tells the two apart.
    EXPECT_EQ(untouched.exitCode, 0);
    EXPECT_TRUE(untouched.lines.isEmpty()) << untouched.lines.join('\n').toStdString();
}

TEST_F(FormSampleTest, ScreenshotsShowTheFormInBothLanguages)
{
    QDir().mkpath(Q("shots"));
    for (const QString& language : {QStringLiteral("ENGLISH"), QStringLiteral("GERMAN")}) {
        const QString shot = Q("shots/form-" + language.toLower() + ".png");
        ASSERT_EQ(Sample({"/screenshot=" + shot}, language).exitCode, 0);
        // Loading a missing or unreadable file gives a null image, so the next check also proves
        // that the screenshot was written.
        const QImage image(shot);
        ASSERT_FALSE(image.isNull()) << language.toStdString();
        EXPECT_GE(image.width(), 300);
        zumo::test::KeepScreenshot(image, "formsample-" + language.toLower());
    }
}

} // namespace
