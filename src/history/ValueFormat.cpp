#include "history/ValueFormat.h"

#include <QLocale>
#include <cmath>

namespace quorvel {

QString ValueFormat::Format(float value, int numDecimals)
{
    const int decimals = (numDecimals < 0 || numDecimals > kMaxDecimals) ? kFallbackDecimals : numDecimals;
    // Through double so 0.15 with one decimal rounds as the float actually stored, without noise digits.
    QString text = QLocale::c().toString(static_cast<double>(value), 'f', decimals);
    text.remove(u',');
    // "-0" and "-0.0" read as a plain zero.
    bool allZero = true;
    for (QChar ch : text)
        if (ch.isDigit() && ch != u'0')
            allZero = false;
    if (allZero && text.startsWith(u'-'))
        text.remove(0, 1);
    return text;
}

} // namespace quorvel
