/*
 * Calls the control's scriptable interface by name through Qt's meta-object system, as a script
 * host would, with arguments given as QVariants. Invoke looks up a method by name, converts each
 * argument to its declared type and reads the return value into R. Call, Define and the fixture's
 * Set/Get follow the same route. The tests cover pushing values, recognising NaN, splitting tag
 * parameters, placeholders for out-of-range indexes, setter validation, palette colours and tag
 * deletion.
 */
#include "ControlFixture.h"

#include "common/ChartDispid.h"
#include "common/Nan.h"
#include "common/Colour.h"
#include "display/LegendLine.h"
#include "tags/TagDef.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <cmath>

using namespace quorvel;

namespace {

// Calls a method by name through the meta-object surface, as a script or container would.
template <typename R>
R Invoke(QObject* target, const char* method, const QVariant& a = {}, const QVariant& b = {})
{
    // Stays value-initialised if no method matches or the invoke fails; the failure is reported
    // through the EXPECT below.
    R result{};
    bool ok = false;
    const QMetaObject* meta = target->metaObject();
    // Takes the first method whose name matches, including inherited ones; the break means no
    // later overload is tried.
    for (int i = 0; i < meta->methodCount(); ++i) {
        QMetaMethod m = meta->method(i);
        if (m.name() != method)
            continue;
        // Up to two arguments are supported; the default-constructed generic entries stand for
        // absent ones.
        QVariant args[2] = {a, b};
        const int count = m.parameterCount();
        QGenericArgument generic[2];
        QVariant converted[2];
        for (int p = 0; p < count; ++p) {
            converted[p] = args[p];
            // A QVariant parameter receives the caller's variant unchanged; any other parameter
            // receives a copy converted to the declared type.
            if (m.parameterMetaType(p) != QMetaType::fromType<QVariant>())
                converted[p].convert(m.parameterMetaType(p));
            // The arguments point into `args` and `converted`, which stay alive until invoke
            // returns.
            generic[p] = m.parameterMetaType(p) == QMetaType::fromType<QVariant>()
                             ? QGenericArgument("QVariant", &args[p])
                             : QGenericArgument(m.parameterMetaType(p).name(), converted[p].constData());
        }
        // DirectConnection runs the call synchronously, so `result` is filled when invoke returns.
        ok = m.invoke(target, Qt::DirectConnection, QGenericReturnArgument(QMetaType::fromType<R>().name(), &result),
                          generic[0], generic[1]);
        break;
    }
    EXPECT_TRUE(ok) << method;
    return result;
}

} // namespace

class Interface : public ControlTest {
protected:
    // ASSERT ends the test if the method cannot be invoked.
    void Call(const char* method) { ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), method)); }
    void Define(int index, const char* tagParameter)
    {
        // The index is passed as a QVariant because invokeMethod matches the declared parameter
        // types; the result is not checked.
        QMetaObject::invokeMethod(control.get(), "SetTagParameter", Q_ARG(QVariant, index),
                                  Q_ARG(QString, QString::fromLatin1(tagParameter)));
    }
    // Slots are 0-based here, while the interface methods take 1-based indexes.
    float Current(int slot) const { return control->CurrentValues()[slot]; }
};

TEST_F(Interface, PutValuesFillsOnlyTheSlotsItHas)
{
    Set("NumTags", 4);
    // Fills all four slots, so the shorter push below can be seen to change only the first two.
    Invoke<bool>(control.get(), "PutValues", QVariantList{1.0, 2.0, 3.0, 4.0});
    EXPECT_TRUE(Invoke<bool>(control.get(), "PutValues", QVariantList{10.0, 20.0}));
    EXPECT_FLOAT_EQ(Current(0), 10);
    EXPECT_FLOAT_EQ(Current(1), 20);
    EXPECT_FLOAT_EQ(Current(2), 3);
    EXPECT_FLOAT_EQ(Current(3), 4);
    EXPECT_TRUE(Children().tmr1sec->isActive()); // the first push starts the sampling
    // Surplus elements are ignored; a NaN is stored as the control's NaN.
    Set("NumTags", 2);
    Invoke<bool>(control.get(), "PutValues", QVariantList{std::nan(""), 5.0, 6.0});
    EXPECT_TRUE(std::isnan(Current(0)));
    EXPECT_FLOAT_EQ(Current(2), 3);
    // Not an array: nothing is stored and the call reports failure.
    EXPECT_FALSE(Invoke<bool>(control.get(), "PutValues", QVariant(7.0)));
    EXPECT_FLOAT_EQ(Current(1), 5);
}

TEST_F(Interface, PutValueStringsStoresNumbersAndNaN)
{
    Set("NumTags", 4);
    // Numeric text is read with its surrounding spaces; other text and the empty string store NaN.
    // Unlike PutValues, this push does not start the 1 s tick.
    EXPECT_TRUE(Invoke<bool>(control.get(), "PutValueStrings", QStringList{"  12.5 ", "pump tripped", ""}));
    EXPECT_FLOAT_EQ(Current(0), 12.5f);
    EXPECT_TRUE(std::isnan(Current(1)));
    EXPECT_TRUE(std::isnan(Current(2)));
    EXPECT_FALSE(Children().tmr1sec->isActive());
}

TEST_F(Interface, PutValuesVarReadsNumbersAndStopsAtUnreadableElements)
{
    Set("NumTags", 4);
    EXPECT_TRUE(Invoke<bool>(control.get(), "PutValuesVar", QVariantList{1.5, "2.5", "n/a", QVariant()}));
    EXPECT_FLOAT_EQ(Current(0), 1.5f);
    EXPECT_FLOAT_EQ(Current(1), 2.5f);
    EXPECT_TRUE(std::isnan(Current(2)));
    EXPECT_TRUE(std::isnan(Current(3)));
    // The nested list is unreadable: 9 is stored before it, the 7 after it never reaches slot 2,
    // and the call returns false.
    EXPECT_FALSE(Invoke<bool>(control.get(), "PutValuesVar", QVariantList{9.0, QVariantList{1, 2}, 7.0}));
    EXPECT_FLOAT_EQ(Current(0), 9.0f); // what came before the unreadable element stays
    EXPECT_TRUE(std::isnan(Current(2)));
    EXPECT_FALSE(Invoke<bool>(control.get(), "PutValuesVar", QVariant("not an array")));
}

TEST_F(Interface, IsNaNTellsTheControlsNaNFromOtherValues)
{
    struct Case { QVariant value; bool nan; };
    // Strings that begin with dashes, possibly after a space, and the control's own NaN property
    // count as NaN; a double NaN does not.
    const Case cases[] = {
        {QString("--"), true},          {QString(" ---"), true},   {QString("pump"), false},
        {QString(""), false},           {QString("12.5"), false},  {QVariant(std::nan("")), false},
        {Get("NaN"), true},             {QVariant(1.0f), false},   {QVariant(3), false},
    };
    // Confirms that the NaN property is a float, so that case checks the float form.
    ASSERT_EQ(Get("NaN").metaType(), QMetaType::fromType<float>());
    for (const Case& c : cases)
        EXPECT_EQ(Invoke<bool>(control.get(), "IsNaN", c.value), c.nan) << c.value.toString().toStdString();
}

TEST_F(Interface, TagParameterSplitsAtTheFirstDot)
{
    Set("NumTags", 2);
    // Splits at the first dot only: the name is "FIC101" and the parameter "PV.RAW".
    Define(1, "FIC101.PV.RAW");
    auto* tag = qobject_cast<TagDef*>(Invoke<QObject*>(control.get(), "Point", 1));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Name(), "FIC101");
    EXPECT_EQ(tag->Parameter(), "PV.RAW");
    EXPECT_TRUE(tag->IsValidTag());
    // Each invalid form replaces a valid tag: a trailing dot, a leading dot or no dot at all
    // leaves the slot invalid and reading as ".".
    for (const char* invalid : {"FIC101.", ".PV", "FIC101"}) {
        Define(1, "FIC101.PV");
        Define(1, invalid);
        EXPECT_FALSE(tag->IsValidTag()) << invalid;
        EXPECT_EQ(Invoke<QString>(control.get(), "TagParameter", 1), ".") << invalid;
    }
    // Index 3 is beyond NumTags 2, so the call is ignored and the placeholder "---" comes back.
    Define(3, "TIC310.PV"); // beyond NumTags: ignored
    EXPECT_EQ(Invoke<QString>(control.get(), "TagParameter", 3), "---");
}

TEST_F(Interface, OutOfRangeIndexesGivePlaceholders)
{
    // Indexes are 1-based, so 0 and −1 are out of range as well. Placeholders: "---" for text, −1
    // for numbers, 0 for colour, null for Point and "Invalid" for the method.
    EXPECT_EQ(Invoke<QString>(control.get(), "PtDesc", 9), "---");
    EXPECT_EQ(Invoke<QString>(control.get(), "EuDesc", 0), "---");
    EXPECT_EQ(Invoke<int>(control.get(), "NumDecimals", 5), -1);
    EXPECT_FLOAT_EQ(Invoke<float>(control.get(), "PVEUHI", 2), -1.0f);
    EXPECT_FLOAT_EQ(Invoke<float>(control.get(), "PVEULO", -1), -1.0f);
    EXPECT_EQ(Invoke<int>(control.get(), "TraceColour", 0), 0);
    EXPECT_EQ(Invoke<QObject*>(control.get(), "Point", 5), nullptr);
    EXPECT_EQ(Invoke<int>(control.get(), "ConfigSampleInterval", 14), -1);
    EXPECT_EQ(Invoke<QString>(control.get(), "ConfigSampleMethod", -1), "Invalid");
}

TEST_F(Interface, DescriptionsShowOnlyForValidTags)
{
    Set("NumTags", 2);
    Define(1, "FIC101.PV");
    QMetaObject::invokeMethod(control.get(), "SetPtDesc", Q_ARG(QVariant, 1), Q_ARG(QString, "Feed flow"));
    QMetaObject::invokeMethod(control.get(), "SetEuDesc", Q_ARG(QVariant, 1), Q_ARG(QString, "m3/h"));
    EXPECT_EQ(Children().txtPtDesc[0]->text(), "Feed flow");
    EXPECT_EQ(Children().txtEu[0]->text(), "m3/h");
    QMetaObject::invokeMethod(control.get(), "SetPtDesc", Q_ARG(QVariant, 1), Q_ARG(QString, ""));
    // Empty text is ignored, and the stored description stays.
    EXPECT_EQ(Invoke<QString>(control.get(), "PtDesc", 1), "Feed flow"); // empty text changes nothing
    Children().txtPtDesc[1]->setText("stale");
    QMetaObject::invokeMethod(control.get(), "SetPtDesc", Q_ARG(QVariant, 2), Q_ARG(QString, "Level"));
    // Setting a description on a slot with no valid tag empties its box and reads back as "".
    EXPECT_EQ(Children().txtPtDesc[1]->text(), ""); // slot 2 holds no tag: its box is emptied
    EXPECT_EQ(Invoke<QString>(control.get(), "PtDesc", 2), "");
}

TEST_F(Interface, RangeSetterReplotsOnlyOnChange)
{
    Define(1, "FIC101.PV");
    // Two decimals makes the range box show "200.00".
    QMetaObject::invokeMethod(control.get(), "SetNumDecimals", Q_ARG(QVariant, 1), Q_ARG(QVariant, 2));
    QMetaObject::invokeMethod(control.get(), "SetPVEUHI", Q_ARG(QVariant, 1), Q_ARG(QVariant, 200.0f));
    EXPECT_EQ(Children().txtEUHI[0]->text(), "200.00");
    control->Chart().TakeCalls();
    Children().txtEUHI[0]->setText("edited");
    // An unchanged value still rewrites the edited box but sends no kTraceCount call, which marks
    // a re-plot.
    QMetaObject::invokeMethod(control.get(), "SetPVEUHI", Q_ARG(QVariant, 1), Q_ARG(QVariant, 200.0f));
    EXPECT_EQ(Children().txtEUHI[0]->text(), "200.00"); // the box is rewritten...
    for (const ChartCall& call : control->Chart().TakeCalls())
        EXPECT_NE(call.dispid, ChartDispid::kTraceCount) << "no re-plot for an unchanged value";
    // A changed low limit does re-plot.
    QMetaObject::invokeMethod(control.get(), "SetPVEULO", Q_ARG(QVariant, 1), Q_ARG(QVariant, 20.0f));
    bool replotted = false;
    for (const ChartCall& call : control->Chart().TakeCalls())
        replotted = replotted || call.dispid == ChartDispid::kTraceCount;
    EXPECT_TRUE(replotted);
    EXPECT_EQ(Children().txtEULO[0]->text(), "20.00");
}

TEST_F(Interface, NumTagsSetTwiceStillSelectsTheLastRightAxisButton)
{
    QSignalSpy changed(control.get(), &GraphOCX::PropertyChanged);
    Set("NumTags", 3);
    // The right-axis button defaults to the last slot, 0-based 2 for three tags.
    EXPECT_EQ(control->RightAxisTag(), 2);
    Children().optAxisRight[0]->setChecked(true);
    Set("NumTags", 3);
    EXPECT_TRUE(Children().optAxisRight[2]->isChecked());
    // 0 is rejected and NumTags stays 3, yet the last slot's button is selected again; three calls
    // give three PropertyChanged signals, the first named NumTags.
    Set("NumTags", 0); // ignored, but the last slot's button is selected again
    EXPECT_EQ(Get("NumTags").toInt(), 3);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).toString(), "NumTags");
}

TEST_F(Interface, SettersValidateSilently)
{
    // Method names are stored uppercased; "MAX" is rejected, and AVERAGE stays.
    QMetaObject::invokeMethod(control.get(), "SetConfigSampleMethod", Q_ARG(QVariant, 3), Q_ARG(QString, "average"));
    EXPECT_EQ(Invoke<QString>(control.get(), "ConfigSampleMethod", 3), "AVERAGE");
    QMetaObject::invokeMethod(control.get(), "SetConfigSampleMethod", Q_ARG(QVariant, 3), Q_ARG(QString, "MAX"));
    EXPECT_EQ(Invoke<QString>(control.get(), "ConfigSampleMethod", 3), "AVERAGE");
    Set("DataSource", 2);
    EXPECT_EQ(Get("DataSource").toInt(), GraphOCX::DataSrcPHD);
    // MaxPhdSamples is clamped into 6..500, confidence is capped at 100, and UpdateSecs is raised
    // to 0.
    Set("MaxPhdSamples", 1000);
    EXPECT_EQ(Get("MaxPhdSamples").toInt(), 500);
    Set("MaxPhdSamples", 0);
    EXPECT_EQ(Get("MaxPhdSamples").toInt(), 6);
    Set("PhdMinConfidence", 101);
    EXPECT_EQ(Get("PhdMinConfidence").toInt(), 100);
    // An empty host name falls back to kDefaultPhdHost.
    Set("PhdHostName", "");
    EXPECT_EQ(Get("PhdHostName").toString(), QString::fromLatin1(GraphOCX::kDefaultPhdHost));
    Set("UpdateSecs", -5);
    EXPECT_EQ(Get("UpdateSecs").toInt(), 0);
    // Spaces are removed before matching a window, and a window that is not in the list leaves the
    // current one.
    Set("HistoryWindow", "3 0 m");
    EXPECT_EQ(Get("HistoryWindow").toString(), "30m");
    Set("HistoryWindow", "13m"); // no such window: nothing changes
    EXPECT_EQ(Get("HistoryWindow").toString(), "30m");
    Set("MaxPhdSamples", 250);
}

TEST_F(Interface, DataSourceStartsAndStopsTheConnectTimer)
{
    // Every switch of the data source starts or stops the connect timer at once.
    Set("DataSource", GraphOCX::DataSrcWeb);
    EXPECT_FALSE(Children().tmrPHDConnect->isActive());
    Set("DataSource", GraphOCX::DataSrcPHD);
    EXPECT_TRUE(Children().tmrPHDConnect->isActive());
    Set("DataSource", GraphOCX::DataSrcWeb);
    EXPECT_FALSE(Children().tmrPHDConnect->isActive());
}

TEST_F(Interface, ColoursGoThroughThePalette)
{
    Set("GraphFrameColour", 0x808080);
    EXPECT_EQ(Get("GraphFrameColour").toInt(), 0x808080);
    // Frame and grid colours snap to the nearest palette entry, while the back colour is stored
    // exactly as given.
    Set("GraphGridColour", 0x212121); // not in the palette: the nearest entry
    EXPECT_EQ(Get("GraphGridColour").toInt(), 0x202020);
    Set("GraphBackColour", 0x123456); // kept as given
    EXPECT_EQ(Get("GraphBackColour").toInt(), 0x123456);
    // A trace colour taken from the palette is stored and applied both to the slot's value text
    // and to its legend line.
    const int paletteColour = static_cast<int>(control->Chart().Palette().ColourOf(13));
    QMetaObject::invokeMethod(control.get(), "SetTraceColour", Q_ARG(QVariant, 1), Q_ARG(QVariant, paletteColour));
    EXPECT_EQ(Invoke<int>(control.get(), "TraceColour", 1), paletteColour);
    EXPECT_EQ(Children().txtValue[0]->palette().color(QPalette::Text),
              Colour::ToQColor(static_cast<std::uint32_t>(paletteColour)));
    EXPECT_EQ(Children().lineLegend[0]->BorderColour(), Colour::ToQColor(static_cast<std::uint32_t>(paletteColour)));
}

TEST_F(Interface, DeleteTagClearsTheSlotAndRescales)
{
    Set("NumTags", 2);
    Define(1, "FIC101.PV");
    Define(2, "LIC205.PV");
    Connect();
    Call("DefineTags");
    EXPECT_EQ(Children().txtTag[1]->text(), "LIC205");
    QSignalSpy deleted(control.get(), &GraphOCX::TagDeleted);
    // DelTag clears the slot's box, drops the valid count to 1 and disables its point button.
    EXPECT_TRUE(Invoke<bool>(control.get(), "DelTag", 2));
    EXPECT_EQ(Children().txtTag[1]->text(), "");
    EXPECT_EQ(control->ValidTagCount(), 1);
    EXPECT_FALSE(Children().optPoint[1]->isEnabled());
    // TagDeleted is not emitted when the host itself deletes a tag.
    EXPECT_EQ(deleted.count(), 0); // the host deleted it: no event
    // An index beyond the tags still returns true.
    EXPECT_TRUE(Invoke<bool>(control.get(), "DelTag", 7));
}
