#pragma once

// The control as the benchmarks drive it: 1280x720, logged on to the simulated historian, the four demo
// tags defined in a window of the list, at a pinned clock. With a spacing the simulator keeps that spacing
// (and method) whatever the control's sample-interval rule asks, for blocks larger than the rule allows.

#include "chart/FlpGrf.h"
#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdConnection.h"
#include "sources/PhdSimulator.h"

#include <QString>
#include <memory>

namespace quorvel::bench {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;

// The simulator at a spacing and method of the benchmark's choosing (an empty method keeps the control's).
class FixedSimulator : public PhdSimulator {
public:
    FixedSimulator(int spacingSec, QString method) : spacingSec_(spacingSec), method_(std::move(method)) {}
    void SetSampleFrequency(int) override { PhdSimulator::SetSampleFrequency(spacingSec_); }
    void SetSampleMethod(const QString& method) override
    {
        PhdSimulator::SetSampleMethod(method_.isEmpty() ? method : method_);
    }

private:
    int spacingSec_;
    QString method_;
};

struct SimulatedTrend {
    // `window` as the list offers it ("2h"); `shown` puts the control on screen (the cursor needs a laid-out
    // plot), otherwise it is painted only when a benchmark renders it.
    SimulatedTrend(const QString& window, int spacingSec = 0, const QString& method = QString(), bool shown = false)
    {
        Clock::Pin(Date::FromParts(2026, 12, 5, 10, 0, 0));
        control = std::make_unique<GraphOCX>();
        control->resize(kWidth, kHeight);
        if (shown)
            control->show();
        control->UserControl_InitProperties();
        control->Chart().SetRecording(false);
        if (spacingSec > 0) {
            ComponentRegistry::Instance().Register(QString::fromLatin1(PhdConnection::kProgId), [=] {
                return std::make_unique<FixedSimulator>(spacingSec, method);
            });
        } else {
            control->SetSimulate(true);
        }
        control->tmrPHDConnect_Timer();
        control->SetNumTags(4);
        const char* tags[] = {"FIC101.PV", "LIC205.PV", "TIC310.PV", "PIC120.PV"};
        for (int i = 0; i < 4; ++i)
            control->SetTagParameter(i + 1, QString::fromLatin1(tags[i]));
        control->SetHistoryWindow(window);
        control->DefineTags();
    }
    ~SimulatedTrend()
    {
        control.reset();
        ComponentRegistry::Instance().Unregister(QString::fromLatin1(PhdConnection::kProgId));
        Clock::Unpin();
    }
    SimulatedTrend(const SimulatedTrend&) = delete;
    SimulatedTrend& operator=(const SimulatedTrend&) = delete;

    std::unique_ptr<GraphOCX> control;
};

} // namespace quorvel::bench
