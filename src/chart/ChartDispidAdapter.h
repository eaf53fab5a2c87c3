#pragma once

#include <QHash>
#include <QVariant>
#include <optional>

namespace quorvel {

class ChartModel;
class ChartPalette;

// The chart's DISPID surface over its typed model: a put or get names a DISPID and carries a variant,
// and applies to the axis or trace selected by the puts before it (4 and 33). This class keeps that
// selection, turns the variants into typed values (truths, palette indices, dates) and calls the
// model; the model never sees a DISPID.
//
// A get answers what was put, as it was put (a colour read back as the colour written, an unknown
// DISPID as its value): the control reads its own writes back and compares them.
class ChartDispidAdapter {
public:
    ChartDispidAdapter(ChartModel& model, const ChartPalette& palette);

    // Returns the model's Change mask.
    unsigned Put(int dispid, const QVariant& value);
    // The indexed point put (261): the time trace (0) takes an automation date or a date-time.
    unsigned PutPoint(int point, int trace, const QVariant& value);
    // nullopt for DISPIDs the model does not hold and nobody put.
    std::optional<QVariant> Get(int dispid) const;

    int SelectedAxis() const { return selectedAxis_; }
    int SelectedTrace() const { return selectedTrace_; }

    // Automation True is -1; any non-zero number, or the text "true", counts.
    static bool Truth(const QVariant& value);
    // A colour put carries its kind by its type: a 16-bit (or 8-bit) integer is a palette index, any other
    // number an automation colour 0x00BBGGRR mapped to its nearest palette entry. So a dark colour such as
    // 0x00000A is never taken for palette entry 10.
    static int ColourIndex(const QVariant& value, const ChartPalette& palette);
    static bool IsPaletteIndex(const QVariant& value);
    // A date put may be an automation date (double) or a date-time.
    static double DateValue(const QVariant& value);

private:
    enum class Scope { Chart, Axis, Trace };
    static Scope ScopeOf(int dispid);
    qint64 AsPutKey(int dispid) const;
    unsigned PutAxis(int dispid, const QVariant& value);
    unsigned PutTrace(int dispid, const QVariant& value);
    unsigned PutChart(int dispid, const QVariant& value);

    ChartModel& model_;
    const ChartPalette& palette_;
    int selectedAxis_ = 0;
    int selectedTrace_ = 0;
    // The values as put, keyed by DISPID and the selection they applied to.
    QHash<qint64, QVariant> asPut_;
};

} // namespace quorvel
