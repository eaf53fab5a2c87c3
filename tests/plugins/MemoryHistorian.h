#pragma once

#include "sources/PhdComponent.h"
#include "sources/PhdTagItem.h"
#include "sources/PhdTags.h"

#include <QStringList>
#include <vector>

namespace quorvel::test {

// A historian that holds a few recorded samples in memory: what the test plugin serves. It logs on
// anyone whose password is not kRefusedPassword; a fetch gives every registered tag the four minutes
// up to kNewestSample (local time), the n-th tag added (from 0) the values 100 n + 1 to 100 n + 4, all at
// full confidence, whatever range was asked for.
class MemoryHistorian : public PhdComponent, private PhdTags {
public:
    static constexpr int kSampleCount = 4;
    static constexpr int kSpacingSec = 60;
    static constexpr int kValuesPerTag = 100;
    static constexpr int kFullConfidence = 100;
    static constexpr char kRefusedPassword[] = "wrong";
    static constexpr int kLogonRefused = 1326;
    static constexpr int kNotLoggedOn = 1327;
    static constexpr int kUnknownTag = 1328;
    // Year, month, day, hour, minute of the newest sample.
    static constexpr int kNewestSample[] = {2026, 12, 5, 10, 0};

    void SetHostName(const QString& hostName) override;
    void SetSampleFrequency(int seconds) override;
    void SetMinimumConfidence(int confidence) override;
    void SetSampleMethod(const QString& method) override;
    void Login(const QString& userName, const QString& password) override;
    PhdTags& Tags() override { return *this; }
    void SetStartTime(const QVariant& start) override;
    void SetEndTime(const QVariant& end) override;
    void Fetch() override;

private:
    class Tag : public PhdTagItem {
    public:
        explicit Tag(QString name) : name_(std::move(name)) {}
        const QString& Name() const { return name_; }
        void Fill(double firstValue);
        void UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences) override;

    private:
        QString name_;
        QVariantList values_;
        QVariantList timestamps_;
        QVariantList confidences_;
    };

    void removeAll() override;
    void Add(const QString& tagParameter) override;
    int Count() override;
    PhdTagItem* Item(const QString& tagParameter) override;

    bool loggedOn_ = false;
    std::vector<Tag> tags_;
};

} // namespace quorvel::test
