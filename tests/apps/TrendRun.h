/*
 * Runs the built trend program as a child process with no display and hands back its exit code and
 * both output streams. WriteFile makes the input files such runs read. RunTrend blocks until the
 * child ends or two minutes pass.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The real container program, headless, as a user or CI runs it.
struct TrendRun {
    // Stays -1 when the run times out or the child crashes, so those cases come back without an
    // exit code.
    int status = -1;
    QString out;
    QString err;
};

inline TrendRun RunTrend(const QStringList& arguments)
{
    constexpr int kTimeoutMs = 120000;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both display variables are removed and the offscreen platform forced, so the child opens no
    // window on any desktop the tests run under.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUORVEL_TREND_EXE), arguments);
    TrendRun run;
    // On a timeout the child is killed and the run comes back with status -1 and empty output.
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Writes a file into the folder and gives its path.
inline QString WriteFile(const QTemporaryDir& dir, const char* name, const char* text)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    file.write(text);
    return path;
}
