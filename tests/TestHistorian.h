#pragma once

#include "common/AutomationError.h"
#include "common/Date.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdComponent.h"
#include "sources/PhdTagItem.h"
#include "sources/PhdTags.h"

#include <QStringList>
#include <map>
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

namespace quorvel::test {

// One tag's answer to a fetch, oldest first, as a component hands it out.
struct TagHistory {
    QVariantList values;
    QVariantList timestamps;
    QVariantList confidences;
};

// What a test tells a RecordingHistorian and reads back from it; shared with every instance the registry
// creates, so a test sees the calls of the component the control holds.
struct HistorianScript {
    // Every call, in order: "HostName=h", "Login(u,p)", "removeAll", "Add(T.PV)", "Count", "StartTime=...",
    // "Fetch", "Item(T.PV)", "UnpackResults(T.PV)", "SampleFrequency=15" ...
    QStringList calls;
    // The member (as it appears in `calls` before any "=" or "(") at which to throw, or "create".
    QString failAt;
    QString failText = QStringLiteral("injected failure");
    // When set, Login refuses any other password.
    QString password;
    std::map<QString, TagHistory> history;
    int created = 0;

    void FailIfAt(const QString& member) const
    {
        if (member == failAt)
            throw AutomationError(1000, failText);
    }
};

// A historian component that records every call and answers from a HistorianScript.
class RecordingHistorian : public PhdComponent, private PhdTags {
public:
    explicit RecordingHistorian(std::shared_ptr<HistorianScript> script) : script_(std::move(script)) {}

    void SetHostName(const QString& host) override { Note(QStringLiteral("HostName"), host); }
    void SetSampleFrequency(int seconds) override { Note(QStringLiteral("SampleFrequency"), QString::number(seconds)); }
    void SetMinimumConfidence(int c) override { Note(QStringLiteral("MinimumConfidence"), QString::number(c)); }
    void SetSampleMethod(const QString& method) override { Note(QStringLiteral("SampleMethod"), method); }
    void Login(const QString& user, const QString& password) override
    {
        Call(QStringLiteral("Login"), user + u',' + password);
        if (!script_->password.isEmpty() && password != script_->password)
            throw AutomationError(1001, QStringLiteral("Logon refused"));
    }
    PhdTags& Tags() override { return *this; }
    void SetStartTime(const QVariant& start) override { Note(QStringLiteral("StartTime"), TimeText(start)); }
    void SetEndTime(const QVariant& end) override { Note(QStringLiteral("EndTime"), TimeText(end)); }
    void Fetch() override { Call(QStringLiteral("Fetch")); }

private:
    class RecordedItem final : public PhdTagItem {
    public:
        RecordedItem(HistorianScript& script, QString tag) : script_(script), tag_(std::move(tag)) {}
        void UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences) override
        {
            script_.calls.append(QStringLiteral("UnpackResults(%1)").arg(tag_));
            script_.FailIfAt(QStringLiteral("UnpackResults"));
            const auto found = script_.history.find(tag_);
            const TagHistory answer = found == script_.history.end() ? TagHistory{} : found->second;
            values = answer.values;
            timestamps = answer.timestamps;
            confidences = answer.confidences;
        }

    private:
        HistorianScript& script_;
        QString tag_;
    };

    // A relative time as its text, a date as "date yyyy-mm-dd hh:nn:ss".
    static QString TimeText(const QVariant& time)
    {
        if (time.metaType().id() == QMetaType::QString)
            return time.toString();
        return QStringLiteral("date ") + Date(time.toDouble()).Format(u"yyyy-mm-dd hh:nn:ss");
    }
    void Note(const QString& member, const QString& value)
    {
        script_->calls.append(member + u'=' + value);
        script_->FailIfAt(member);
    }
    void Call(const QString& member, const QString& args = QString())
    {
        script_->calls.append(args.isNull() ? member : member + u'(' + args + u')');
        script_->FailIfAt(member);
    }
    void removeAll() override
    {
        Call(QStringLiteral("removeAll"));
        items_.clear();
    }
    void Add(const QString& tag) override
    {
        Call(QStringLiteral("Add"), tag);
        items_.emplace(tag, std::make_unique<RecordedItem>(*script_, tag));
    }
    int Count() override
    {
        Call(QStringLiteral("Count"));
        return static_cast<int>(items_.size());
    }
    PhdTagItem* Item(const QString& tag) override
    {
        Call(QStringLiteral("Item"), tag);
        const auto found = items_.find(tag);
        if (found == items_.end())
            throw AutomationError(1002, QStringLiteral("unknown tag ") + tag);
        return found->second.get();
    }

    std::shared_ptr<HistorianScript> script_;
    std::map<QString, std::unique_ptr<RecordedItem>> items_;
};

inline ComponentRegistry::Factory RecordingHistorianFactory(std::shared_ptr<HistorianScript> script)
{
    return [script]() -> std::unique_ptr<PhdComponent> {
        script->calls.append(QStringLiteral("create"));
        script->FailIfAt(QStringLiteral("create"));
        ++script->created;
        return std::make_unique<RecordingHistorian>(script);
    };
}

} // namespace quorvel::test
