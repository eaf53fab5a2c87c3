/*
 * Builds the demonstration plant's tag list on the first call to Entries() and keeps it for the
 * rest of the process. Find searches that list for a matching name and parameter.
 */
#include "sources/DemoCatalogue.h"

namespace quorvel {

namespace {

void AddLoop(std::vector<DemoTag>& tags, const QString& name, const QString& description, const QString& eu,
             double euLo, double euHi, int decimals)
{
    // Each loop adds three entries in the order PV, SP, OP. PV and SP share the loop's units and
    // range. OP is always 0 to 100 % with one decimal and " valve" added to its description, so
    // FIC101 OP reads "Reactor feed flow valve".
    tags.push_back({name, QStringLiteral("PV"), description, eu, euLo, euHi, decimals});
    tags.push_back({name, QStringLiteral("SP"), description, eu, euLo, euHi, decimals});
    tags.push_back({name, QStringLiteral("OP"), description + QStringLiteral(" valve"), QStringLiteral("%"), 0.0,
                    100.0, 1});
}

std::vector<DemoTag> Build()
{
    std::vector<DemoTag> tags;
    AddLoop(tags, QStringLiteral("FIC101"), QStringLiteral("Reactor feed flow"), QStringLiteral("m3/h"), 0.0, 200.0,
            1);
    AddLoop(tags, QStringLiteral("LIC205"), QStringLiteral("Surge drum level"), QStringLiteral("%"), 0.0, 100.0, 1);
    AddLoop(tags, QStringLiteral("TIC310"), QStringLiteral("Reactor outlet temperature"), QStringLiteral("degC"), 0.0,
            400.0, 1);
    AddLoop(tags, QStringLiteral("PIC120"), QStringLiteral("Column overhead pressure"), QStringLiteral("barg"), 0.0,
            25.0, 2);
    return tags;
}

} // namespace

const std::vector<DemoTag>& DemoCatalogue::Entries()
{
    // A function-local static is built once, and C++ makes its first initialization thread-safe,
    // so the returned reference and Find's pointers stay valid.
    static const std::vector<DemoTag> entries = Build();
    return entries;
}

const DemoTag* DemoCatalogue::Find(const QString& name, const QString& parameter)
{
    // The search is linear over the twelve entries, with both arguments trimmed, so " fic101 "
    // with "pv" finds the first entry.
    for (const DemoTag& tag : Entries()) {
        if (tag.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0
            && tag.parameter.compare(parameter.trimmed(), Qt::CaseInsensitive) == 0)
            return &tag;
    }
    return nullptr;
}

} // namespace quorvel
