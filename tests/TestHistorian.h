#pragma once

#include "common/AutomationError.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdComponent.h"
#include "sources/PhdTagItem.h"
#include "sources/PhdTags.h"

#include <QStringList>
#include <memory>

namespace quorvel::test {

// A historian that logs anyone on, registers any tag and has no history yet: what a control sees for
// newly configured points. Tests of the live trend connect to it so that DefineTags finds a connection
// and the fetch leaves the buffer empty for the pushed values.
class EmptyHistorian : public PhdComponent, private PhdTags, private PhdTagItem {
public:
    void SetHostName(const QString&) override {}
    void SetSampleFrequency(int) override {}
    void SetMinimumConfidence(int) override {}
    void SetSampleMethod(const QString&) override {}
    void Login(const QString&, const QString&) override {}
    PhdTags& Tags() override { return *this; }
    void SetStartTime(const QVariant&) override {}
    void SetEndTime(const QVariant&) override {}
    void Fetch() override {}

private:
    void removeAll() override { tags_.clear(); }
    void Add(const QString& tagParameter) override { tags_.append(tagParameter); }
    int Count() override { return static_cast<int>(tags_.size()); }
    PhdTagItem* Item(const QString& tagParameter) override
    {
        if (!tags_.contains(tagParameter))
            throw AutomationError(1, QStringLiteral("unknown tag ") + tagParameter);
        return this;
    }
    void UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences) override
    {
        values.clear();
        timestamps.clear();
        confidences.clear();
    }

    QStringList tags_;
};

// Serves a ProgID in the process's registry for the life of the object.
class ServedProgId {
public:
    ServedProgId(QString progId, ComponentRegistry::Factory factory) : progId_(std::move(progId))
    {
        ComponentRegistry::Instance().Register(progId_, std::move(factory));
    }
    ~ServedProgId() { ComponentRegistry::Instance().Unregister(progId_); }
    ServedProgId(const ServedProgId&) = delete;
    ServedProgId& operator=(const ServedProgId&) = delete;

private:
    QString progId_;
};

inline ComponentRegistry::Factory EmptyHistorianFactory()
{
    return [] { return std::make_unique<EmptyHistorian>(); };
}

} // namespace quorvel::test
