#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace quorvel {

// The font of the chart's labels. The font put (58) names the family as "Family,size[,B|N]"; the point
// size comes from the size put (59), the control's FontSize, 8 by default. The size inside the font
// text is not used: the control's start-up text "Verdana,20" was sized for the original chart's own
// scale, and taken as points it would draw labels two and a half times the control's own text.
// A family the machine lacks falls back to the first present of kFallbacks.
class ChartFont {
public:
    static const QStringList& Fallbacks();

    // The family named by a font text ("Verdana,20" gives "Verdana"), empty when none.
    static QString Family(const QString& text);
    // True when the font text asks for bold (",B" as its third field).
    static bool TextBold(const QString& text);
    // The family to draw with: the named one when present, else the first present fallback.
    static QString Resolve(const QString& family);
    static QFont Make(const QString& text, double pointSize, bool bold);
};

} // namespace quorvel
