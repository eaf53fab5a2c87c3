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

// The measured value of four different loops: a flow, a level, a temperature and a pressure.
std::vector<DemoTag> DemoHost::DemoTags()
{
    std::vector<DemoTag> chosen;
    for (const DemoTag& tag : DemoCatalogue::Entries())
        if (tag.parameter == u"PV" && static_cast<int>(chosen.size()) < kDemoTagCount)
            chosen.push_back(tag);
    return chosen;
}

void DemoHost::DefineDemoTags(const QString& window)
{
    tags_ = DemoTags();
    control_.SetNumTags(static_cast<int>(tags_.size()));
    for (int i = 0; i < static_cast<int>(tags_.size()); ++i) {
        const DemoTag& tag = tags_[static_cast<std::size_t>(i)];
        const int index = i + 1;
        control_.SetTagParameter(index, tag.name + u'.' + tag.parameter);
        control_.SetPtDesc(index, tag.description);
        control_.SetEuDesc(index, tag.eu);
        control_.SetNumDecimals(index, tag.decimals);
        control_.SetPVEUHI(index, static_cast<float>(tag.euHi));
        control_.SetPVEULO(index, static_cast<float>(tag.euLo));
    }
    control_.DefineTags();
    // Five minutes at one sample a second by default: the whole window fills within a few minutes of watching.
    control_.SetHistoryWindow(window.isEmpty() ? QString::fromLatin1(kDemoWindow) : window);
    control_.SetGridVisible(true);
}

void DemoHost::PushValues()
{
    static const ProcessSignalModel model;
    const Date now = Clock::Now();
    std::vector<float> values;
    values.reserve(tags_.size());
    for (const DemoTag& tag : tags_)
        values.push_back(model.Value(tag.name, tag.parameter, now));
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
