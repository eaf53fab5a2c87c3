/*
 * Builds the label font from a font text plus separate size and bold settings. The family is the
 * text's first comma field, resolved against the installed families with fixed fallbacks. Bold is
 * on when either the bold setting or a "B" third field asks for it.
 */
#include "chart/ChartFont.h"

#include <QFontDatabase>

namespace quorvel {

const QStringList& ChartFont::Fallbacks()
{
    static const QStringList kFallbacks = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                           QStringLiteral("Arial"), QStringLiteral("Helvetica")};
    return kFallbacks;
}

// "Verdana,20" gives "Verdana"; an empty text gives an empty family.
QString ChartFont::Family(const QString& text) { return text.section(u',', 0, 0).trimmed(); }

bool ChartFont::TextBold(const QString& text)
{
    return text.section(u',', 2, 2).trimmed().compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0;
}

QString ChartFont::Resolve(const QString& family)
{
    const QStringList present = QFontDatabase::families();
    QString choice;
    // Matching is case-insensitive but keeps the name as given. An empty result leaves QFont's
    // default family in place.
    if (!family.isEmpty() && present.contains(family, Qt::CaseInsensitive))
        choice = family;
    for (const QString& fallback : Fallbacks()) {
        if (!choice.isEmpty())
            break;
        if (present.contains(fallback, Qt::CaseInsensitive))
            choice = fallback;
    }
    return choice;
}

QFont ChartFont::Make(const QString& text, double pointSize, bool bold)
{
    QFont font;
    const QString family = Resolve(Family(text));
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold || TextBold(text));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace quorvel
