#include "sources/WindowSteps.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

struct StepCase {
    int windowMinutes;
    int divisions;
    const char* small;
    const char* large;
};

const StepCase kStepCases[] = {
    // The three windows an operator meets most: an hour, a week and a month of days.
    {60, 5, "12n", "60n"},
    {10080, 5, "34h", "7d"},   // 33.6 hours rounds to 34
    {43200, 5, "6d", "30d"},   // 144 hours is past four days, so the division is counted in days
    // Below five minutes the small step is in seconds.
    {1, 4, "15s", "1n"},
    {1, 8, "8s", "1n"},        // 7.5 s: halves go to even
    {3, 4, "45s", "3n"},
    {4, 5, "48s", "4n"},
    // Five minutes to two hours: both steps in minutes.
    {5, 2, "2n", "5n"},        // 2.5 to the even 2
    {30, 5, "6n", "30n"},
    {120, 5, "24n", "120n"},
    // Past two hours up to a day: the large step in hours.
    {121, 4, "30n", "2h"},
    {150, 4, "38n", "2h"},     // 37.5 up to the even 38; 2.5 hours down to the even 2
    {480, 5, "96n", "8h"},
    {1440, 4, "360n", "24h"},
    // Past a day: a fifth of the window's hours, or days per division once that passes 96 hours.
    {1441, 4, "5h", "1d"},
    {2160, 4, "7h", "2d"},     // 36 hours: 7.2 hours; 1.5 days to the even 2
    {28800, 5, "96h", "20d"},  // exactly 96 hours stays in hours
    {28830, 5, "96h", "20d"},  // 96.1 hours reads as 96
    {28980, 5, "4d", "20d"},   // 96.6 hours reads as 97: days
    // Month windows count 32-day months.
    {46080, 5, "6d", "32d"},
    {92160, 5, "13d", "64d"},
    // Divisions below one count as one.
    {60, 0, "60n", "60n"},
    {3, -2, "180s", "3n"},
};

} // namespace

TEST(WindowSteps, StepTextsFollowTheWindowLength)
{
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(QStringLiteral("W %1, D %2").arg(c.windowMinutes).arg(c.divisions).toStdString());
        EXPECT_EQ(WindowSteps::Small(c.windowMinutes, c.divisions).Text(), QString::fromUtf8(c.small));
        EXPECT_EQ(WindowSteps::Large(c.windowMinutes).Text(), QString::fromUtf8(c.large));
    }
}

namespace {

struct ButtonCase {
    int windowMinutes;
    int divisions;
    const char* left;       // cmdLeft's tag and tip
    const char* leftTip;
    const char* right;      // cmdRight's
    const char* rightTip;
    const char* largeLeft;  // cmdLargeLeft's
    const char* largeLeftTip;
    const char* largeRight; // cmdLargeRight's
    const char* largeRightTip;
};

const ButtonCase kButtonCases[] = {
    {60, 5, "-12n", " -12 min", "+12n", " +12 min", "-60n", " -60 min", "+60n", " +60 min"},
    {10080, 5, "-34h", " -34 hrs", "+34h", " +34 hrs", "-7d", " -7 days", "+7d", " +7 days"},
    {43200, 5, "-6d", " -6 days", "+6d", " +6 days", "-30d", " -30 days", "+30d", " +30 days"},
    {3, 4, "-45s", " -45 sec", "+45s", " +45 sec", "-3n", " -3 min", "+3n", " +3 min"},
};

} // namespace

TEST(WindowSteps, ButtonTagsAndToolTips)
{
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(QStringLiteral("W %1, D %2").arg(c.windowMinutes).arg(c.divisions).toStdString());
        const WindowStep small = WindowSteps::Small(c.windowMinutes, c.divisions);
        const WindowStep large = WindowSteps::Large(c.windowMinutes);
        const std::pair<QString, const char*> buttons[] = {
            {WindowSteps::Tag(u'-', small), c.left},
            {WindowSteps::Tag(u'+', small), c.right},
            {WindowSteps::Tag(u'-', large), c.largeLeft},
            {WindowSteps::Tag(u'+', large), c.largeRight},
        };
        const char* tips[] = {c.leftTip, c.rightTip, c.largeLeftTip, c.largeRightTip};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i].first, QString::fromUtf8(buttons[i].second));
            EXPECT_EQ(WindowSteps::ToolTip(buttons[i].first), QString::fromUtf8(tips[i]));
        }
    }
}

TEST(WindowSteps, ToolTipNamesOnlyTheFourStepUnits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"+8s", " +8 sec"},
        {"-96n", " -96 min"},
        {"+10h", " +10 hrs"},
        {"-13d", " -13 days"},
        // A month or any other letter is not a step unit; neither is an upper-case one.
        {"+2m", ""},
        {"+2M", ""},
        {"-5N", ""},
        {"+12", ""},
        {"", ""},
    };
    for (const auto& [tag, tip] : cases) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(WindowSteps::ToolTip(QString::fromUtf8(tag)), QString::fromUtf8(tip));
    }
}
