/*
 * Turns the container's arguments into TrendOptions and supplies the --help text. Parse walks the
 * arguments once, taking each option's value with `next` or `nextNumber`, and returns at the first
 * error. After the walk it derives `web` and `historian` from the last source named and checks the
 * combinations: a URL only with the web source, and no host option beside --script. Tags are
 * trimmed, upper-cased and checked against the name.parameter form.
 */
#include "TrendOptions.h"

#include "common/TagSlots.h"

namespace quorvel {

namespace {

// A tag as the control takes it: a name, a dot, a parameter (further dots belong to the parameter).
bool IsTagParameter(const QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    // The first dot decides: "FIC101.PV" has it at 6 of 9 characters and passes, ".PV" (dot at 0)
    // and "FIC101." (dot last) fail, and "A.B.C" passes.
    return dot > 0 && dot < text.size() - 1;
}

QString CheckTags(const QStringList& tags)
{
    // An empty list fails here too, as after --tags ",," whose parts are all skipped.
    if (tags.isEmpty() || tags.size() > kTagSlots)
        return QStringLiteral("--tags needs one to four tags, separated by commas");
    for (const QString& tag : tags)
        if (!IsTagParameter(tag))
            return QStringLiteral("--tags: \"%1\" is not a tag and parameter such as FIC101.PV").arg(tag);
    return {};
}

} // namespace

QString TrendOptions::Usage()
{
    return QStringLiteral(
        "usage: quorvel-trend [options]\n"
        "Shows one trend control in a window, with a host that defines its tags and pushes their values.\n"
        "\n"
        "  --simulate             log on to the simulated historian (VisualPHDSim.Data)\n"
        "  --source historian|web where history comes from (the property file's or the control's own otherwise)\n"
        "  --url URL              with --source web: the web history server's address (BaseURL)\n"
        "  --web URL              the same as --source web --url URL\n"
        "  --tags LIST            the tags to trend, one to four, separated by commas (\"FIC101.PV,LIC205.PV\");\n"
        "                         the four demo loops otherwise\n"
        "  --window TEXT          the history window shown, as the window list writes it (30m, 1h, 8h)\n"
        "  --props FILE           read the control's properties from an INI file at start, write them back at exit\n"
        "  --script FILE.js       run a script against the control instead of the host (no host options with it)\n"
        "  --screenshot FILE      render the control, save a PNG, print its path and exit\n"
        "  --screenshot-window FILE  the same with the whole window, menu bar included\n"
        "  --run-seconds N        run live for N seconds, then exit\n"
        "  --demo-seconds N       fetch the window N seconds in the past and trend N seconds on from it at once\n"
        "  --demo                 the same as --simulate\n"
        "  --help                 this text\n");
}

TrendOptions TrendOptions::Parse(const QStringList& arguments)
{
    TrendOptions options;
    bool hostOption = false;
    QString source;
    // Index 0 is the program's own name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // On a missing value `into` is left as it was and the error names the option; otherwise
        // `i` moves past the value taken.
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
            // An error from `next` is kept rather than replaced; negative counts fail, so
            // "--run-seconds -5" is refused while 0 passes.
            if (options.error.isEmpty() && (!ok || into < 0))
                options.error = arg + QStringLiteral(" needs a whole number of seconds");
        };
        if (arg == u"--props") {
            next(options.propsFile);
        } else if (arg == u"--screenshot") {
            next(options.screenshotFile);
        } else if (arg == u"--screenshot-window") {
            next(options.screenshotFile);
            // --screenshot-window is a host option and --screenshot is not, so only the plain form
            // goes with --script.
            options.screenshotWindow = hostOption = true;
        } else if (arg == u"--script") {
            next(options.scriptFile);
        } else if (arg == u"--simulate" || arg == u"--demo") {
            options.simulate = hostOption = true;
        } else if (arg == u"--source") {
            next(source);
            hostOption = true;
            // Checked only when `next` found a value, so a missing value keeps its own message.
            if (options.error.isEmpty() && source != u"historian" && source != u"web")
                options.error = QStringLiteral("--source is historian or web, not ") + source;
        } else if (arg == u"--url") {
            next(options.url);
            hostOption = true;
        } else if (arg == u"--web") {
            next(options.url);
            source = QStringLiteral("web");
            hostOption = true;
        } else if (arg == u"--tags") {
            QString list;
            next(list);
            hostOption = true;
            // Only empty parts are skipped: " fic101.pv, ,lic205.pv" gives "FIC101.PV", "" and
            // "LIC205.PV", and the blank middle one then fails CheckTags.
            for (const QString& tag : list.split(u',', Qt::SkipEmptyParts))
                options.tags << tag.trimmed().toUpper();
            if (options.error.isEmpty())
                options.error = CheckTags(options.tags);
        } else if (arg == u"--demo-seconds") {
            nextNumber(options.demoSeconds);
            hostOption = true;
        } else if (arg == u"--window") {
            next(options.window);
            hostOption = true;
        } else if (arg == u"--run-seconds") {
            // Not a host option, so it is accepted beside --script.
            nextNumber(options.runSeconds);
        } else if (arg == u"--help" || arg == u"-h") {
            options.help = true;
        } else {
            options.error = QStringLiteral("unknown option ") + arg;
        }
        // The first error ends parsing; later arguments are not looked at.
        if (!options.error.isEmpty())
            return options;
    }
    // The last of --source and --web wins: "--web U --source historian" ends as historian with
    // `url` still set, which the URL check below refuses.
    options.web = source == u"web";
    options.historian = source == u"historian";
    // At most one error: these checks are tried in order and only the first that holds is
    // reported.
    if (options.web && options.url.isEmpty())
        options.error = QStringLiteral("--source web needs --url URL");
    else if (!options.web && !options.url.isEmpty())
        options.error = QStringLiteral("--url is an option of --source web");
    else if (!options.scriptFile.isEmpty() && hostOption)
        options.error = QStringLiteral("--script runs without the host: --simulate, --source, --url, --web, --tags, "
                                       "--window, --demo-seconds and --screenshot-window do not go with it");
    return options;
}

} // namespace quorvel
