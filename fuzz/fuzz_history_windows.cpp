// libFuzzer target: any bytes as the history-window file. The loader must refuse or read them without a
// crash, a leak or undefined behaviour, and what it reads must be windows the control can use: the
// navigation code later derives lengths and steps from every window it was handed.
#include "sources/HistoryDefLoader.h"
#include "sources/WindowSteps.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using quorvel::Date;
using quorvel::HistoryDef;
using quorvel::HistoryDefLoader;
using quorvel::WindowSteps;

namespace {

// Ends the run so that libFuzzer saves the input as a finding.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// What the control does with each window it offers: its list text, its lengths, its button steps and a
// scroll each way from a fixed moment (deterministic: no clock is read).
void UseWindow(const HistoryDef& def)
{
    Require(def.WindowCount() >= 1);
    const QChar unit = def.WindowUnit();
    Require(unit == u'n' || unit == u'h' || unit == u'd' || unit == u'm');
    Require(def.Divisions() > 1);
    Require(def.HistoryType() == u"SNAPSHOT" || def.HistoryType() == u"AVERAGE");

    const int minutes = def.WindowMinutes();
    const int seconds = def.WindowSeconds();
    Require(minutes >= 1 && seconds >= 60);
    Require(static_cast<qint64>(minutes) * 60 == seconds);

    // The written form reads back as the same window.
    HistoryDef again;
    Require(again.SetWindow(def.Window()));
    Require(again.WindowCount() == def.WindowCount() && again.WindowUnit() == def.WindowUnit());

    const auto small = WindowSteps::Small(minutes, def.Divisions());
    const auto large = WindowSteps::Large(minutes);
    // A small step may round to nothing (a few minutes in hundreds of divisions); it must not go backwards.
    Require(small.count >= 0 && large.count >= 1);
    (void)WindowSteps::ToolTip(WindowSteps::Tag(u'-', small));
    (void)WindowSteps::ToolTip(WindowSteps::Tag(u'+', large));

    const Date start(45000.5); // 15 March 2023, noon
    for (int direction : {-1, 1}) {
        for (auto scroll : {quorvel::LargeScroll, quorvel::SmallScroll}) {
            Date moved = start;
            def.AdjustHistory(moved, direction, scroll);
            if (scroll == quorvel::LargeScroll)
                Require(direction > 0 ? moved > start : moved < start);
            else
                Require(direction > 0 ? moved >= start : moved <= start);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Load refuses a file over this size before reading it; what the fuzzer sees is what Load would read.
    if (size > static_cast<std::size_t>(HistoryDefLoader::kMaxFileBytes))
        return -1;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));

    // A refused file leaves the list as it was, to the last field.
    HistoryDef marker;
    marker.SetWindow(QStringLiteral("7d"));
    marker.SetDescription(QStringLiteral("before"));
    std::vector<HistoryDef> defs{marker};
    QString problem;
    if (!HistoryDefLoader::Read(bytes, QStringLiteral("fuzz.xml"), defs, &problem)) {
        Require(!problem.isEmpty());
        Require(defs.size() == 1 && defs[0].Window() == u"7d" && defs[0].Description() == u"before");
        return 0;
    }
    for (const HistoryDef& def : defs)
        UseWindow(def);
    return 0;
}
