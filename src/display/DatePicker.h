#pragma once

#include "common/Date.h"

#include <QWidget>

class QDateTimeEdit;

namespace quorvel {

// A date-and-time picker with the three settings the control uses: the latest and earliest
// selectable dates and the value, which is always kept inside them.
class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    Date LatestDate() const;
    void SetLatestDate(Date latest);
    Date EarliestDate() const;
    void SetEarliestDate(Date earliest);
    Date Value() const;
    void SetValue(Date value);

    QDateTimeEdit* Editor() const { return editor_; }

private:
    QDateTimeEdit* editor_;
};

} // namespace quorvel
