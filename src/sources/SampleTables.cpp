/*
 * Keeps the fixed interval table, plus a process-wide method table and sample limit, in one
 * function-local static that is built on first use. Interval and Method answer an index outside
 * 0..13 with -1 and "Invalid". SetMethod and SetMaxPhdSamples check their input before writing.
 * Reset puts every method back to its default, undoing any SetMethod, and keeps a valid sample
 * limit as it is.
 */
#include "sources/SampleTables.h"

#include <array>

namespace quorvel {

namespace {

// Index 8 holds 3600, so with kFirstAverageIndex the entries 0..7 (15 s up to 1800 s) default to
// snapshot and entries 8..13 default to average.
constexpr std::array<int, SampleTables::kCount> kIntervals = {15,   30,   60,    120,   300,   600,   1200,
                                                             1800, 3600, 7200, 14400, 28800, 43200, 86400};
// Up to half an hour a sample is a snapshot; longer intervals average, so a spike is not mistaken
// for the level of a whole hour.
constexpr int kFirstAverageIndex = 8;

// SetMethod compares upper-cased input against these, so a stored method is always one of the two
// upper-case texts.
const QString kSnapshot = QStringLiteral("SNAPSHOT");
const QString kAverage = QStringLiteral("AVERAGE");
const QString kInvalid = QStringLiteral("Invalid");

struct Shared {
    std::array<QString, SampleTables::kCount> methods;
    int maxPhdSamples = SampleTables::kDefaultMaxPhdSamples;

    Shared() { FillMethods(); }

    void FillMethods()
    {
        for (int i = 0; i < SampleTables::kCount; ++i)
            methods[i] = i < kFirstAverageIndex ? kSnapshot : kAverage;
    }
};

// The static is created on the first call, so its methods are filled before anything can read
// them.
Shared& State()
{
    static Shared shared;
    return shared;
}

bool InRange(int index)
{
    return index >= 0 && index < SampleTables::kCount;
}

} // namespace

void SampleTables::Reset()
{
    Shared& s = State();
    s.FillMethods();
    // A limit set through SetMaxPhdSamples survives Reset; only one below kMinPhdSamples is
    // replaced by the default.
    if (s.maxPhdSamples < kMinPhdSamples)
        s.maxPhdSamples = kDefaultMaxPhdSamples;
}

int SampleTables::Interval(int index)
{
    return InRange(index) ? kIntervals[index] : -1;
}

QString SampleTables::Method(int index)
{
    return InRange(index) ? State().methods[index] : kInvalid;
}

bool SampleTables::SetMethod(int index, const QString& text)
{
    if (!InRange(index))
        return false;
    // Case is ignored: "average" is stored as "AVERAGE". Any other text, including an empty one,
    // leaves the entry as it was.
    const QString method = text.toUpper();
    if (method != kAverage && method != kSnapshot)
        return false;
    State().methods[index] = method;
    return true;
}

int SampleTables::MaxPhdSamples()
{
    return State().maxPhdSamples;
}

void SampleTables::SetMaxPhdSamples(int value)
{
    // For example, 1000 is stored as 500 and 0 is stored as 6.
    if (value > kMaxPhdSamples)
        value = kMaxPhdSamples;
    else if (value < kMinPhdSamples)
        value = kMinPhdSamples;
    State().maxPhdSamples = value;
}

} // namespace quorvel
