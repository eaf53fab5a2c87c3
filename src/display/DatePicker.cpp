/*
 * Wraps one QDateTimeEdit that fills the widget edge to edge with a calendar pop-up, and converts
 * each getter and setter between Date and QDateTime. The editor itself keeps the value between the
 * earliest and latest dates.
 */
#include "display/DatePicker.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>

namespace quorvel {

DatePicker::DatePicker(QWidget* parent) : QWidget(parent), editor_(new QDateTimeEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    // Shows the day, short month name, four-digit year and 24-hour time.
    editor_->setDisplayFormat(QStringLiteral("dd MMM yyyy  HH:mm:ss"));
    editor_->setCalendarPopup(true);
}

Date DatePicker::LatestDate() const { return Date::FromDateTime(editor_->maximumDateTime()); }

void DatePicker::SetLatestDate(Date latest) { editor_->setMaximumDateTime(latest.ToDateTime()); }

Date DatePicker::EarliestDate() const { return Date::FromDateTime(editor_->minimumDateTime()); }

void DatePicker::SetEarliestDate(Date earliest) { editor_->setMinimumDateTime(earliest.ToDateTime()); }

Date DatePicker::Value() const { return Date::FromDateTime(editor_->dateTime()); }

void DatePicker::SetValue(Date value) { editor_->setDateTime(value.ToDateTime()); }

} // namespace quorvel
