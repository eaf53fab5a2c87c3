#pragma once

#include "sources/PhdTagItem.h"
#include "sources/SimulatedHistory.h"

#include <QString>

namespace quorvel {

// One tag registered with the simulated historian: which signal of the plant it reads, and the history
// of the last fetch.
class PhdSimulatorTagItem : public PhdTagItem {
public:
    PhdSimulatorTagItem(QString tagName, QString parameter) : tagName_(std::move(tagName)), parameter_(std::move(parameter)) {}

    const QString& TagName() const { return tagName_; }
    const QString& Parameter() const { return parameter_; }

    void SetResults(SimulatedHistory::Samples samples) { samples_ = std::move(samples); }

    // Timestamps as automation dates (numbers of days); empty lists before the first fetch.
    void UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences) override;

private:
    QString tagName_;
    QString parameter_;
    SimulatedHistory::Samples samples_;
};

} // namespace quorvel
