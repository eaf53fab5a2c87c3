#pragma once

#include "common/Date.h"

#include <QChar>
#include <QString>

namespace quorvel {

enum eScrollType { LargeScroll = 0, SmallScroll = 1 };

// One selectable history window: its list text, its length as a count of a date unit, its grid
// divisions and its history type. A plain value; the control keeps a list of them in file order.
class HistoryDef {
public:
    static constexpr int kDefaultCount = 5;
    static constexpr int kDefaultDivisions = 5;

    const QString& Description() const { return description_; }
    void SetDescription(const QString& text) { description_ = text; }

    const QString& HistoryType() const { return historyType_; }
    // Takes the text upper-cased and trimmed; anything but "SNAPSHOT" or "AVERAGE" keeps the old type.
    void SetHistoryType(const QString& text);

    // The window as written in the configuration: a count and one of "m", "h", "d", "M".
    QString Window() const;
    // Blanks are ignored; a count below 1, a missing count or an unknown unit leaves the window as it was.
    // Returns whether the text was taken.
    bool SetWindow(const QString& text);

    int Divisions() const { return divisions_; }
    // Only more than one division makes a grid; smaller values keep the old count.
    void SetDivisions(int divisions);

    // Moves dtHistory by one scroll step of this window; only the sign of nDirection counts. A large step
    // is the whole window in its own unit (a month window steps calendar months); a small step is
    // WindowSteps::Small of the window, the step its buttons' tool tips name.
    void AdjustHistory(Date& dtHistory, int nDirection, eScrollType nScrollType) const;

    // The window in whole minutes or seconds, a month counting as 32 days; -1 for an unknown unit.
    int WindowMinutes() const;
    int WindowSeconds() const;

    // The stored count and date-interval letter ('n', 'h', 'd' or 'm').
    int WindowCount() const { return windowCount_; }
    QChar WindowUnit() const { return windowUnit_; }

private:
    QString description_;
    QString historyType_ = QStringLiteral("SNAPSHOT");
    int windowCount_ = kDefaultCount;
    QChar windowUnit_ = u'n';
    int divisions_ = kDefaultDivisions;
};

} // namespace quorvel
