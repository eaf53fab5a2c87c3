#include "DemoHost.h"

#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "sources/DemoCatalogue.h"
#include "sources/ProcessSignalModel.h"

#include <QTimer>

namespace quorvel {

namespace {
constexpr int kDemoTagCount = 4;
} // namespace

DemoHost::DemoHost(GraphOCX& control, QString window, QString webUrl)
    : QObject(&control), control_(control), window_(std::move(window)), webUrl_(std::move(webUrl))
{
    connect(&control_, &GraphOCX::PhdReady, this, &DemoHost::DefineDemoTags);
}

void DemoHost::Connect(int liveSeconds)
{
    if (liveSeconds > 0)
        Clock::Pin(Clock::Now().AddSeconds(-liveSeconds));
    if (webUrl_.isEmpty()) {
        control_.SetSimulate(true);
        control_.tmrPHDConnect_Timer();
    } else {
        // The web source needs no logon: the tags are asked for by name in every request.
        control_.SetDataSource(GraphOCX::DataSrcWeb);
        control_.SetBaseURL(webUrl_);
        DefineDemoTags();
    }
    for (int s = 0; s < liveSeconds; ++s) {
        Clock::Advance(1);
        PushValues();
        control_.tmr1sec_Timer();
    }
}

// The measured value of four different loops: a flow, a level, a temperature and a pressure.
std::vector<DemoTag> DemoHost::DemoTags()
{
    std::vector<DemoTag> chosen;
    for (const DemoTag& tag : DemoCatalogue::Entries())
        if (tag.parameter == u"PV" && static_cast<int>(chosen.size()) < kDemoTagCount)
            chosen.push_back(tag);
    return chosen;
}

void DemoHost::DefineDemoTags()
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
    control_.SetGridVisible(true);
    if (!window_.isEmpty())
        control_.SetHistoryWindow(window_);
    control_.DefineTags();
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

void DemoHost::StartLive()
{
    auto* timer = new QTimer(this);
    timer->setInterval(kPushIntervalMs);
    connect(timer, &QTimer::timeout, this, &DemoHost::PushValues);
    PushValues();
    timer->start();
}

} // namespace quorvel
