/*
 * Reads --port and --host from the command line, starts the web history server with a log that
 * prints to stdout, and serves on the calling thread until the server stops. It exits with 2 for a
 * usage error and with 1 when the address cannot be bound or serving fails.
 */
#include "WebHistServer.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

using namespace quorvel;

namespace {

constexpr int kDefaultPort = 8080;
constexpr int kLargestPort = 65535;
constexpr int kStatusUsage = 2;
constexpr int kStatusCannotBind = 1;

constexpr const char* kUsage =
    "usage: quorvel-webhist [--port N] [--host ADDRESS]\n"
    "  Serves web history for the trend control's web source from the simulated plant: any path,\n"
    "  ?NumTags=n&Tag1=NAME.PARAM..&HistoryWindow=minutes&SampleIntervalSec=s[&EndDateTime=dd_mmm_yyyy_hh:nn:ss]\n"
    "  --port N        the port (default 8080; 0 chooses a free one)\n"
    "  --host ADDRESS  the address to listen on (default 127.0.0.1, this machine only)\n";

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QString host = QString::fromLatin1(WebHistServer::kDefaultHost);
    int port = kDefaultPort;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--help" || argument == u"-h") {
            QTextStream(stdout) << kUsage;
            return 0;
        }
        // A --port or --host with no value after it falls through to the unknown-option branch, so
        // a trailing "--port" is refused.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--port" && hasValue) {
            bool ok = false;
            // toInt sets ok to false on any text that is not a number, and the range check then
            // limits the port to 0 through 65535.
            port = arguments[++i].toInt(&ok);
            if (!ok || port < 0 || port > kLargestPort) {
                err << "quorvel-webhist: --port takes 0 to " << kLargestPort << Qt::endl << kUsage;
                return kStatusUsage;
            }
        } else if (argument == u"--host" && hasValue) {
            host = arguments[++i];
        } else {
            err << "quorvel-webhist: unknown option " << argument << Qt::endl << kUsage;
            return kStatusUsage;
        }
    }

    WebHistServer server([](const QString& line) {
        // Flushing after each line makes log lines appear at once when stdout is a pipe or a file.
        std::fprintf(stdout, "%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    });
    const int bound = server.Bind(host.toStdString(), port);
    if (bound < 0) {
        err << "quorvel-webhist: cannot listen on " << host << ':' << port << Qt::endl;
        return kStatusCannotBind;
    }
    // This prints the port actually bound, which differs from the one asked for when --port 0 is
    // given.
    std::fprintf(stdout, "quorvel-webhist: serving web history on http://%s:%d/\n", host.toUtf8().constData(), bound);
    std::fflush(stdout);
    // Listen blocks until Stop and returns false if serving could not start.
    return server.Listen() ? 0 : kStatusCannotBind;
}
