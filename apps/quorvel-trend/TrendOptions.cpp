#include "TrendOptions.h"

namespace quorvel {

TrendOptions TrendOptions::Parse(const QStringList& arguments)
{
    TrendOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        auto next = [&](QString& into) {
            if (i + 1 >= arguments.size()) {
                options.error = arg + QStringLiteral(" needs a value");
                return;
            }
            into = arguments[++i];
        };
        auto nextNumber = [&](int& into) {
            QString text;
            next(text);
            bool ok = false;
            into = text.toInt(&ok);
            if (!ok || into < 0)
                options.error = arg + QStringLiteral(" needs a whole number of seconds");
        };
        if (arg == u"--props")
            next(options.propsFile);
        else if (arg == u"--screenshot")
            next(options.screenshotFile);
        else if (arg == u"--script")
            next(options.scriptFile);
        else if (arg == u"--demo")
            options.demo = true;
        else if (arg == u"--demo-seconds")
            nextNumber(options.demoSeconds);
        else if (arg == u"--window")
            next(options.demoWindow);
        else if (arg == u"--web")
            next(options.webUrl);
        else if (arg == u"--run-seconds")
            nextNumber(options.runSeconds);
        else
            options.error = QStringLiteral("unknown option ") + arg;
        if (!options.error.isEmpty())
            break;
    }
    if (options.error.isEmpty() && !options.webUrl.isEmpty() && !options.demo)
        options.error = QStringLiteral("--web is an option of --demo");
    return options;
}

} // namespace quorvel
