/*
 * Serves an in-memory historian whose setters ignore their arguments. Login marks it logged on
 * unless given kRefusedPassword, and Fetch throws until then. Fetch refills every added tag with
 * the same four timestamps whatever range was set, and Item looks tags up by name.
 */
#include "MemoryHistorian.h"

#include "common/AutomationError.h"

#include <QDateTime>

namespace quorvel::test {

void MemoryHistorian::SetHostName(const QString&) {}
void MemoryHistorian::SetSampleFrequency(int) {}
void MemoryHistorian::SetMinimumConfidence(int) {}
void MemoryHistorian::SetSampleMethod(const QString&) {}
void MemoryHistorian::SetStartTime(const QVariant&) {}
void MemoryHistorian::SetEndTime(const QVariant&) {}

void MemoryHistorian::Login(const QString& userName, const QString& password)
{
    if (password == QLatin1String(kRefusedPassword))
        throw AutomationError(kLogonRefused, QStringLiteral("Logon refused for %1").arg(userName));
    loggedOn_ = true;
}

void MemoryHistorian::Fetch()
{
    if (!loggedOn_)
        throw AutomationError(kNotLoggedOn, QStringLiteral("Not logged on"));
    // Values follow the tag's position, not its name: tag n (from 0) gets n * kValuesPerTag + 1
    // onward, so the second added gets 101 to 104.
    for (std::size_t n = 0; n < tags_.size(); ++n)
        tags_[n].Fill(static_cast<double>(n) * kValuesPerTag + 1.0);
}

void MemoryHistorian::removeAll() { tags_.clear(); }

void MemoryHistorian::Add(const QString& tagParameter) { tags_.emplace_back(tagParameter); }

int MemoryHistorian::Count() { return static_cast<int>(tags_.size()); }

PhdTagItem* MemoryHistorian::Item(const QString& tagParameter)
{
    for (Tag& tag : tags_) {
        // Names compare exactly, and with duplicates the first added wins.
        if (tag.Name() == tagParameter)
            return &tag;
    }
    throw AutomationError(kUnknownTag, QStringLiteral("Unknown tag %1").arg(tagParameter));
}

void MemoryHistorian::Tag::Fill(double firstValue)
{
    const QDateTime newest(QDate(kNewestSample[0], kNewestSample[1], kNewestSample[2]),
                           QTime(kNewestSample[3], kNewestSample[4]));
    // Clearing first keeps a second Fetch from appending another set.
    values_.clear();
    timestamps_.clear();
    confidences_.clear();
    for (int k = 0; k < kSampleCount; ++k) {
        values_.append(firstValue + k);
        // k - (kSampleCount - 1) runs from -3 to 0, so samples fall 3, 2, 1 and 0 minutes before
        // the newest, oldest first.
        timestamps_.append(newest.addSecs(static_cast<qint64>(kSpacingSec) * (k - (kSampleCount - 1))));
        confidences_.append(kFullConfidence);
    }
}

void MemoryHistorian::Tag::UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences)
{
    values = values_;
    timestamps = timestamps_;
    confidences = confidences_;
}

} // namespace quorvel::test
