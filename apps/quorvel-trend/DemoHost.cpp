#include "DemoHost.h"

#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "sources/DemoCatalogue.h"
#include "sources/ProcessSignalModel.h"

#include <QTimer>

namespace quorvel {

namespace {
constexpr int kDemoTagCount = 4;
constexpr const char* kDemoWindow = "5m";
} // namespace

DemoHost::DemoHost(GraphOCX& control) : QObject(&control), control_(control) {}

void DemoHost::DefineDemoTags()
{
    const auto& entries = DemoCatalogue::Entries();
    const int count = std::min<int>(kDemoTagCount, static_cast<int>(entries.size()));
    control_.SetNumTags(count);
    for (int i = 0; i < count; ++i) {
        const DemoTag& tag = entries[static_cast<std::size_t>(i)];
        const int index = i + 1;
        control_.SetTagParameter(index, tag.name + u'.' + tag.parameter);
        control_.SetPtDesc(index, tag.description);
        control_.SetEuDesc(index, tag.eu);
        control_.SetNumDecimals(index, tag.decimals);
        control_.SetPVEUHI(index, static_cast<float>(tag.euHi));
        control_.SetPVEULO(index, static_cast<float>(tag.euLo));
    }
    control_.DefineTags();
    // Five minutes at one sample a second: the whole window fills within a few minutes of watching.
    control_.SetHistoryWindow(QString::fromLatin1(kDemoWindow));
}

void DemoHost::PushValues()
{
    static const ProcessSignalModel model;
    const auto& entries = DemoCatalogue::Entries();
    const Date now = Clock::Now();
    std::vector<float> values;
    for (int i = 0; i < control_.NumTags() && i < static_cast<int>(entries.size()); ++i) {
        const DemoTag& tag = entries[static_cast<std::size_t>(i)];
        values.push_back(model.Value(tag.name, tag.parameter, now));
    }
    control_.PutValues(values);
}

void DemoHost::Prefill(int seconds)
{
    Clock::Pin(Clock::Now().AddSeconds(-seconds));
    for (int s = 0; s < seconds; ++s) {
        PushValues();
        Clock::Advance(1);
        control_.tmr1sec_Timer();
    }
}

void DemoHost::StartLive()
{
    auto* timer = new QTimer(this);
    timer->setInterval(kPushIntervalMs);
    connect(timer, &QTimer::timeout, this, &DemoHost::PushValues);
    PushValues();
    timer->start();
}

} // namespace quorvel
