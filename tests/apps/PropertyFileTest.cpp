/*
 * Runs the real container against property files in a temporary folder, then compares the files
 * byte for byte and reads stderr and stdout. The helpers write raw bytes, read them back, and
 * write a check.js in which DIR becomes the folder's path. The first test feeds hand-edited files
 * and checks what the control read and what it wrote back. The second calls host.loadProperties,
 * saveProperties and screenshot on unusable paths, caught and then uncaught. The third passes
 * unusable files on the command line and a not-yet-existing one that gets created.
 */
#include "TrendRun.h"

#include "control/GraphOCX.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// Property files on real files in a temporary folder, read and written by the real container.

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT in a void helper only returns from the helper, but gtest still records the failure
    // for the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A failed read yields "<unreadable>" rather than empty bytes, so it never matches an expected
    // file and shows plainly in the failure message.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A script with DIR standing for the temporary folder.
QString WriteScript(const QTemporaryDir& dir, const QString& source)
{
    const QString path = dir.filePath(QStringLiteral("check.js"));
    QString text = source;
    // Every occurrence of DIR in the source is replaced, both inside path literals and in the
    // calls built by the second test.
    WriteBytes(path, text.replace(QStringLiteral("DIR"), dir.path()).toUtf8());
    return path;
}

// The keys the control adds when a file lacks them, in the order it writes them, with their defaults.
constexpr const char* kDefaultsAfterNumTags = "GraphFrameColour=808080\nGraphBackColour=0\nGridVisible=0\n"
                                              "PtDescVisible=1\nTimebaseVisible=1\nMaxPhdSamples=250\n";

} // namespace

TEST(PropertyFile, HandEditedFilesReadByTheContainer)
{
    struct Case {
        const char* name;
        // The exact bytes written to the property file before the run.
        QByteArray before;
        const char* script; // throws when the control did not read what the file says
        QByteArray after;   // empty: the file must be left byte for byte as it was
        const char* told;   // what stderr must say, besides the file's name; empty: nothing about the file
    };
    // Case 1: the key that is not a number stops the read. The host before it is applied, but
    // NumTags after it keeps the default 1, the file is left untouched, and stderr names the key.
    // Case 2: quotes, semicolons and commas are kept as text, and the missing keys are appended
    // with their defaults. Case 3: the section and keys match in any letter case, and numtags is
    // rewritten in place in its own case. Comments, the other section and OperatorNote stay. Since
    // gridvisible is present, the appended defaults leave GridVisible out.
    const Case cases[] = {
        {"one bad value early: nothing after it applied, the file kept, the key named",
         "; trend A of control room 3, edited by hand\n"
         "[GraphOCX]\nPhdHostName=phd-east\nPhdMinConfidence=8O\nPhdSampleMethod=AVERAGE\nPhdUserName=op3\n"
         "PhdPassword=pa,ss\nHistoryWindow=1h\nNumTags=3\nGraphFrameColour=C0C0C0\nGridVisible=1\n"
         "MaxPhdSamples=400\n",
         R"JS(
            if (ctrl.PhdConnectionStatus !== "Read Properties: Type mismatch")
                throw new Error("status " + ctrl.PhdConnectionStatus);
            if (ctrl.PhdHostName !== "phd-east") throw new Error("host " + ctrl.PhdHostName);
            if (ctrl.NumTags !== 1) throw new Error("a key after the bad one was applied");
            ctrl.NumTags = 2; // what a save at exit would write over the user's 3
         )JS",
         "", "PhdMinConfidence"},
        {"commas, semicolons and a lone quote are text, and the keys after them are read",
         "[GraphOCX]\nPhdHostName=\"srv01\nPhdUserName=op;x\nPhdPassword=pa,ss\nNumTags=3\n",
         R"JS(
            var got = [ctrl.PhdHostName, ctrl.PhdUserName, ctrl.PhdPassword, ctrl.NumTags];
            if (JSON.stringify(got) !== JSON.stringify(['"srv01', "op;x", "pa,ss", 3]))
                throw new Error("read " + JSON.stringify(got));
         )JS",
         QByteArray("[GraphOCX]\nPhdHostName=\"srv01\nPhdUserName=op;x\nPhdPassword=pa,ss\nNumTags=3\n"
                    "PhdMinConfidence=100\nPhdSampleMethod=SNAPSHOT\nHistoryWindow=30m\nSimulate=False\n") +
             kDefaultsAfterNumTags,
         ""},
        {"names in any letter case are honoured and saved in place; comments and foreign keys stay",
         "# written by the plant's set-up tool\n[Display]\nTheme=dark\n\n"
         "[graphocx]\nnumtags=3\ngridvisible=1\nOperatorNote=FIC101 first; LIC205 after\n; keep the frame grey\n",
         R"JS(
            if (ctrl.NumTags !== 3 || ctrl.GridVisible !== true)
                throw new Error("read " + ctrl.NumTags + " " + ctrl.GridVisible);
            ctrl.NumTags = 2;
         )JS",
         "# written by the plant's set-up tool\n[Display]\nTheme=dark\n\n"
         "[graphocx]\nnumtags=2\ngridvisible=1\nOperatorNote=FIC101 first; LIC205 after\n; keep the frame grey\n"
         "PhdHostName=" + QByteArray(quorvel::GraphOCX::kDefaultPhdHost) + "\nPhdMinConfidence=100\nPhdSampleMethod=SNAPSHOT\n"
         "PhdUserName=SPO_NYXVVGVG\nPhdPassword=SPO_NYXVVGVG\nHistoryWindow=30m\nSimulate=False\n"
         "GraphFrameColour=808080\nGraphBackColour=0\nPtDescVisible=1\nTimebaseVisible=1\nMaxPhdSamples=250\n",
         ""},
    };
    // Each case gets its own folder, so one case's rewritten file never feeds the next.
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString props = dir.filePath(QStringLiteral("trend.ini"));
        WriteBytes(props, c.before);
        const TrendRun run = RunTrend({QStringLiteral("--props"), props, QStringLiteral("--script"),
                                       WriteScript(dir, QString::fromUtf8(c.script))});
        // A stopped read is told, not fatal: the operator may still watch the trend.
        EXPECT_EQ(run.status, 0) << c.name << "\n" << run.err.toStdString();
        // An empty `after` means the file must still hold exactly `before`.
        const QByteArray expected = c.after.isEmpty() ? c.before : c.after;
        EXPECT_EQ(ReadBytes(props).toStdString(), expected.toStdString()) << c.name;
        if (*c.told) {
            // A stopped read must name the file, the key and the fact that the file will not be
            // written back.
            EXPECT_TRUE(run.err.contains(props) && run.err.contains(QString::fromLatin1(c.told)) &&
                        run.err.contains(QStringLiteral("not be written back")))
                << c.name << "\n" << run.err.toStdString();
        } else {
            // With nothing to tell, stderr must not mention the property file at all.
            EXPECT_FALSE(run.err.contains(props)) << c.name << "\n" << run.err.toStdString();
        }
    }
}

TEST(PropertyFile, ContainerCallsThatFailAreScriptErrorsNamingTheCallAndTheFile)
{
    struct Case { const char* call; const char* path; const char* why; };
    const Case cases[] = {
        {"loadProperties", "DIR/missing.ini", "no such file"},
        {"loadProperties", "DIR", "is a folder"},
        {"loadProperties", "DIR/bad.ini", "reading stopped at the key PhdMinConfidence"},
        {"saveProperties", "DIR", "is a folder"},
        {"saveProperties", "DIR/no/such/folder.ini", "cannot write"},
        {"screenshot", "/dev/full", "cannot write"},
        {"screenshot", "DIR/no/such/folder.png", "cannot write"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // bad.ini is rewritten for every case, so the load case has a key to stop at and each case
        // can check that the file stayed as written.
        const QByteArray bad = "[GraphOCX]\nPhdMinConfidence=8O\n";
        WriteBytes(dir.filePath(QStringLiteral("bad.ini")), bad);
        // For example, loadProperties("DIR/missing.ini"); WriteScript later turns DIR into the
        // folder's path.
        const QString call = QStringLiteral("%1(\"%2\")").arg(QString::fromLatin1(c.call), QString::fromLatin1(c.path));
        // Caught, the error carries its text; uncaught, it ends the run with a failure.
        const QString script = WriteScript(dir, QStringLiteral(R"JS(
            var message = "";
            try { host.%1; } catch (e) { message = e.message; }
            host.log("caught: " + message);
            host.%1;
            host.log("after an uncaught failure");
        )JS").arg(call));
        // No --props is given, so only the script's calls touch property files.
        const TrendRun run = RunTrend({QStringLiteral("--script"), script});
        QString path = QString::fromLatin1(c.path);
        path.replace(QStringLiteral("DIR"), dir.path());
        // The caught message must begin "call: path: " with DIR expanded, and must contain the
        // reason somewhere after it.
        const QString expected = QStringLiteral("caught: %1: %2: ").arg(QString::fromLatin1(c.call), path);
        EXPECT_TRUE(run.out.contains(expected) && run.out.contains(QString::fromLatin1(c.why)))
            << call.toStdString() << "\n" << run.out.toStdString();
        EXPECT_NE(run.status, 0) << call.toStdString();
        // The second, uncaught call must end the run before the following log line.
        EXPECT_FALSE(run.out.contains(QStringLiteral("after an uncaught failure"))) << call.toStdString();
        EXPECT_TRUE(run.err.contains(path)) << call.toStdString() << "\n" << run.err.toStdString();
        // No call, save or load, may change bad.ini.
        EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("bad.ini"))), bad) << call.toStdString();
        // Saving into DIR/no/such/folder.ini must fail without creating the missing parent
        // folders.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no")))) << call.toStdString();
    }
    // The screenshot attempts must leave /dev/full a device, not a regular file written in its
    // place.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
}

TEST(PropertyFile, CommandLineFilesThatCannotBeUsedEndTheRunWithAFailure)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("settings"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A folder is never read as an empty file, so nothing is run with every property reset or saved.
    TrendRun run = RunTrend({QStringLiteral("--props"), folder, QStringLiteral("--demo"), QStringLiteral("--screenshot"),
                             dir.filePath(QStringLiteral("shot.png"))});
    // The folder given as --props ends the run before --demo and --screenshot do anything.
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.err.contains(folder) && run.err.contains(QStringLiteral("is a folder"))) << run.err.toStdString();
    // Nothing was saved into the folder, and the screenshot was never written.
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("shot.png"))));

    // Writing to /dev/full fails, so the run fails and says so on stderr.
    run = RunTrend({QStringLiteral("--demo"), QStringLiteral("--screenshot"), QStringLiteral("/dev/full")});
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("could not write /dev/full"))) << run.err.toStdString();
    // Stdout must not mention /dev/full, since the screenshot was never written there.
    EXPECT_FALSE(run.out.contains(QStringLiteral("/dev/full")));

    // A file that does not exist yet is a new one: the run starts from the defaults and creates it.
    const QString fresh = dir.filePath(QStringLiteral("new.ini"));
    run = RunTrend({QStringLiteral("--props"), fresh, QStringLiteral("--script"),
                    WriteScript(dir, QStringLiteral("ctrl.NumTags = 4;"))});
    // The run succeeds and saves at exit, creating the file with the section header first and the
    // script's NumTags=4 among the keys.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(ReadBytes(fresh).startsWith("[GraphOCX]\n")) << ReadBytes(fresh).toStdString();
    EXPECT_TRUE(ReadBytes(fresh).contains("\nNumTags=4\n")) << ReadBytes(fresh).toStdString();
}
