#pragma once

#include <QString>
#include <vector>

namespace quorvel {

// A tag the demonstration plant offers, with what a host needs to define it on the control.
struct DemoTag {
    QString name;         // tag name, e.g. "FIC101"
    QString parameter;    // "PV", "SP" or "OP"
    QString description;  // point description
    QString eu;           // engineering units
    double euLo = 0.0;
    double euHi = 100.0;
    int decimals = 1;
};

// The tags of the demonstration plant that ProcessSignalModel animates: four control loops, each with
// its measurement (PV), set point (SP) and controller output (OP).
class DemoCatalogue {
public:
    static const std::vector<DemoTag>& Entries();
    // The entry of that tag and parameter (matched without regard to case), or null.
    static const DemoTag* Find(const QString& name, const QString& parameter);
};

} // namespace quorvel
