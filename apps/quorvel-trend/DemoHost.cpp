#include "DemoHost.h"

#include "common/Clock.h"
#include "common/Nan.h"
#include "common/TagSlots.h"
#include "control/GraphOCX.h"
#include "sources/DemoCatalogue.h"
#include "sources/PhdConnection.h"
#include "sources/ProcessSignalModel.h"

#include <QTimer>

namespace quorvel {

namespace {
constexpr int kDemoTagCount = 4;
// A tag outside the demo plant: the process model gives it a loop on 0..100.
constexpr double kOtherTagLo = 0.0;
constexpr double kOtherTagHi = 100.0;
constexpr int kOtherTagDecimals = 1;
// A control given no stored properties has an empty parameter list, so its tag panel names no
// parameter: the host then means the measurement.
constexpr const char* kDefaultParameter = "PV";
} // namespace

DemoHost::DemoHost(GraphOCX& control, QString window, const QStringList& tags)
    : QObject(&control), control_(control), window_(std::move(window))
{
    for (const QString& tag : tags) {
        const qsizetype dot = tag.indexOf(u'.');
        wanted_.push_back(Describe(tag.left(dot), tag.mid(dot + 1)));
    }
    if (wanted_.empty())
        wanted_ = DemoTags();
    connect(&control_, &GraphOCX::PhdReady, this, &DemoHost::DefineHostTags);
    connect(&control_, &GraphOCX::TagSelected, this, &DemoHost::TagSelected);
    connect(&control_, &GraphOCX::TagDeleted, this, &DemoHost::TagDeleted);
}

void DemoHost::Connect(int liveSeconds)
{
    if (liveSeconds > 0)
        Clock::Pin(Clock::Now().AddSeconds(-liveSeconds));
    // The web source needs no logon: the tags are asked for by name in every request.
    if (control_.DataSource() == GraphOCX::DataSrcWeb || control_.Connection().Connected())
        DefineHostTags();
    else
        control_.tmrPHDConnect_Timer();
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

DemoTag DemoHost::Describe(const QString& name, const QString& parameter)
{
    if (const DemoTag* known = DemoCatalogue::Find(name, parameter))
        return *known;
    return DemoTag{name.toUpper(), parameter.toUpper(), QStringLiteral("Simulated loop"), QStringLiteral("%"),
                   kOtherTagLo, kOtherTagHi, kOtherTagDecimals};
}

QStringList DemoHost::DefinedTags() const
{
    QStringList names;
    for (const DemoTag& tag : defined_)
        names << (tag.name.isEmpty() ? QString() : tag.name + u'.' + tag.parameter);
    return names;
}

void DemoHost::ShowTag(int index, const DemoTag& tag)
{
    control_.SetTagParameter(index, tag.name + u'.' + tag.parameter);
    control_.SetPtDesc(index, tag.description);
    control_.SetEuDesc(index, tag.eu);
    control_.SetNumDecimals(index, tag.decimals);
    control_.SetPVEUHI(index, static_cast<float>(tag.euHi));
    control_.SetPVEULO(index, static_cast<float>(tag.euLo));
}

void DemoHost::DefineHostTags()
{
    // A tag the user chose since stays chosen when the historian connects again.
    if (defined_.empty())
        defined_ = wanted_;
    control_.SetNumTags(static_cast<int>(defined_.size()));
    for (int i = 0; i < static_cast<int>(defined_.size()); ++i) {
        const DemoTag& tag = defined_[static_cast<std::size_t>(i)];
        if (!tag.name.isEmpty())
            ShowTag(i + 1, tag);
    }
    control_.SetGridVisible(true);
    if (!window_.isEmpty())
        control_.SetHistoryWindow(window_);
    control_.DefineTags();
}

// The control leaves the slot as it was: defining the named tag is the host's part.
void DemoHost::TagSelected(int index, const QString& name, const QString& parameter)
{
    if (index < 1 || index > kTagSlots)
        return;
    if (static_cast<int>(defined_.size()) < index)
        defined_.resize(static_cast<std::size_t>(index));
    const DemoTag tag = Describe(name, parameter.isEmpty() ? QString::fromLatin1(kDefaultParameter) : parameter);
    defined_[static_cast<std::size_t>(index - 1)] = tag;
    ShowTag(index, tag);
    control_.DefineTags();
}

void DemoHost::TagDeleted(int index)
{
    if (index >= 1 && index <= static_cast<int>(defined_.size()))
        defined_[static_cast<std::size_t>(index - 1)] = DemoTag{};
}

void DemoHost::PushValues()
{
    static const ProcessSignalModel model;
    if (defined_.empty())
        return;
    const Date now = Clock::Now();
    std::vector<float> values;
    values.reserve(defined_.size());
    for (const DemoTag& tag : defined_)
        values.push_back(tag.name.isEmpty() ? Nan::Value() : model.Value(tag.name, tag.parameter, now));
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
