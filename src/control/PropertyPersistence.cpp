/*
 * Maps the graph control's persisted keys to and from a PropertyBag. Read fetches each key with
 * its default through one helper, converts the stored text (integers, hex colours, flags) and
 * calls the control's setter. It stops at the first failure and turns it into a PropertyReadError
 * that carries the key. Write builds a table with one writer per key that turns values back into
 * their stored forms, and runs each writer in its own try so one failing key does not stop the
 * rest.
 */
#include "control/PropertyPersistence.h"

#include "common/AutomationError.h"
#include "control/GraphOCX.h"
#include "control/PropertyBag.h"
#include "control/PropertyReadError.h"
#include "sources/SampleTables.h"

#include <cmath>
#include <functional>
#include <limits>

namespace quorvel {

namespace {

// Automation error numbers raised for unreadable stored values: a type mismatch for text that is
// not a number, an overflow for a number outside 32 bits.
constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;
constexpr int kMaxHexDigits = 8;

AutomationError TypeMismatch() { return AutomationError(kTypeMismatch, QStringLiteral("Type mismatch")); }
AutomationError Overflow() { return AutomationError(kOverflow, QStringLiteral("Overflow")); }

// A stored 32-bit integer, as text or number; fractions round half to even.
int ReadInteger(const QVariant& value)
{
    bool ok = false;
    // Parsed as a double so that fractional text is accepted; text that is not a number, or a
    // number that is not finite, throws a type mismatch.
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw TypeMismatch();
    // nearbyint rounds in the current rounding mode, by default to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(number);
    // The range check is made on the rounded value, so 2147483647.4 is taken as 2147483647, while
    // 2147483647.5 rounds to 2147483648 and overflows.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        throw Overflow();
    return static_cast<int>(rounded);
}

// "&H" is put before the stored digits and the result read as a 32-bit number: up to eight digits,
// the top bit giving a negative value.
int ReadHexColour(const QVariant& value)
{
    const QString digits = value.toString().trimmed();
    if (digits.isEmpty())
        throw TypeMismatch();
    bool ok = false;
    // Parsed as 64 bits so that a ninth digit is seen rather than wrapped; text that is not hex,
    // or that exceeds 64 bits, clears ok.
    const qulonglong number = digits.toULongLong(&ok, 16);
    if (!ok)
        throw TypeMismatch();
    // Leading zeros keep a longer text legal: "0000000FF" has nine digits but reads as 255, while
    // "100000000" overflows.
    if (digits.size() > kMaxHexDigits && number > 0xFFFFFFFFull)
        throw Overflow();
    // Kept to 32 bits and read as signed: "808080" gives 8421504 and "FF000000" gives -16777216.
    return static_cast<int>(static_cast<quint32>(number));
}

// The inverse of ReadHexColour: -16777216 is written as "FF000000" and 0 as "0", upper case with
// no leading zeros.
QString HexColour(int colour) { return QString::number(static_cast<quint32>(colour), 16).toUpper(); }

bool IsTrueText(const QVariant& value)
{
    const QString text = value.toString().trimmed().toLower();
    // Case and surrounding blanks are ignored; any other text, "on" included, reads as false.
    return text == u"1" || text == u"true" || text == u"yes";
}

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

void PropertyPersistence::Read(GraphOCX& c, PropertyBag& bag)
{
    // Each key is read and applied on its own, so an error names the key it came from.
    const auto read = [&bag](const char* key, const QVariant& defaultValue, const auto& apply) {
        const QString name = QString::fromLatin1(key);
        try {
            // Both the bag read and the conversion with its setter call run inside the try, so a
            // failure in either is reported under this key.
            apply(bag.ReadProperty(name, defaultValue));
        } catch (const PropertyReadError&) {
            // A PropertyReadError is itself an AutomationError, so it is passed on unchanged here
            // instead of being wrapped with this key a second time.
            throw;
        } catch (const AutomationError& error) {
            throw PropertyReadError(name, error);
        }
    };
    // Keys are applied in this order, and a failure leaves every earlier key applied and no later
    // one. DataSource, read last, is set only when every other key went through.
    read("PhdHostName", QString::fromLatin1(GraphOCX::kDefaultPhdHost),
         [&](const QVariant& v) { c.SetPhdHostName(v.toString()); });
    read("PhdMinConfidence", GraphOCX::kDefaultMinConfidence,
         [&](const QVariant& v) { c.SetPhdMinConfidence(ReadInteger(v)); });
    read("PhdSampleMethod", QString::fromLatin1(GraphOCX::kDefaultSampleMethod),
         [&](const QVariant& v) { c.SetPhdSampleMethod(v.toString()); });
    read("PhdUserName", QString::fromLatin1(GraphOCX::kDefaultPhdUser),
         [&](const QVariant& v) { c.SetPhdUserName(v.toString()); });
    read("PhdPassword", QString::fromLatin1(GraphOCX::kDefaultPhdUser),
         [&](const QVariant& v) { c.SetPhdPassword(v.toString()); });
    read("HistoryWindow", QStringLiteral("30m"), [&](const QVariant& v) { c.SetHistoryWindow(v.toString()); });
    // Only the text "true", in any case, turns Simulate on; the default "False" and any other text
    // turn it off.
    read("Simulate", QStringLiteral("False"),
         [&](const QVariant& v) { c.SetSimulate(v.toString().toLower() == u"true"); });
    read("NumTags", 1, [&](const QVariant& v) { c.SetNumTags(ReadInteger(v)); });
    read("GraphFrameColour", QStringLiteral("808080"),
         [&](const QVariant& v) { c.SetGraphFrameColour(ReadHexColour(v)); });
    read("GraphBackColour", QStringLiteral("0"), [&](const QVariant& v) { c.SetGraphBackColour(ReadHexColour(v)); });
    read("GraphGridColour", QStringLiteral("202020"),
         [&](const QVariant& v) { c.SetGraphGridColour(ReadHexColour(v)); });
    // Any stored text other than "0" shows the grid.
    read("GridVisible", QStringLiteral("0"), [&](const QVariant& v) { c.SetGridVisible(v.toString() != u"0"); });
    read("MaxPhdSamples", SampleTables::kDefaultMaxPhdSamples,
         [&](const QVariant& v) { c.SetMaxPhdSamples(ReadInteger(v)); });
    read("PtDescVisible", QStringLiteral("1"), [&](const QVariant& v) { c.SetPtDescVisible(IsTrueText(v)); });
    read("TimebaseVisible", QStringLiteral("1"), [&](const QVariant& v) { c.SetTimebaseVisible(IsTrueText(v)); });
    read("DataSource", 0, [&](const QVariant& v) {
        // A value that is not a number still throws from ReadInteger; a number that names neither
        // source is ignored, and the current source is kept.
        const int source = ReadInteger(v);
        // Stored straight into the state, without the setter's side effects; only a real source is
        // taken, so a damaged bag cannot leave the control with neither source.
        if (source == GraphOCX::DataSrcPHD || source == GraphOCX::DataSrcWeb)
            c.SetDataSourceState(static_cast<GraphOCX::eDataSource>(source));
    });
}

void PropertyPersistence::Write(GraphOCX& c, PropertyBag& bag)
{
    // Each entry pairs a key with a writer that passes the bag the value in its stored form, along
    // with the same default that Read uses for that key.
    const std::pair<const char*, std::function<void()>> keys[] = {
        {"PhdHostName", [&] { bag.WriteProperty(QStringLiteral("PhdHostName"), c.PhdHostName(),
                                                QString::fromLatin1(GraphOCX::kDefaultPhdHost)); }},
        {"PhdMinConfidence", [&] { bag.WriteProperty(QStringLiteral("PhdMinConfidence"), c.PhdMinConfidence(),
                                                     GraphOCX::kDefaultMinConfidence); }},
        {"PhdSampleMethod", [&] { bag.WriteProperty(QStringLiteral("PhdSampleMethod"), c.PhdSampleMethod(),
                                                    QString::fromLatin1(GraphOCX::kDefaultSampleMethod)); }},
        {"PhdUserName", [&] { bag.WriteProperty(QStringLiteral("PhdUserName"), c.PhdUserName(),
                                                QString::fromLatin1(GraphOCX::kDefaultPhdUser)); }},
        {"PhdPassword", [&] { bag.WriteProperty(QStringLiteral("PhdPassword"), c.PhdPassword(),
                                                QString::fromLatin1(GraphOCX::kDefaultPhdUser)); }},
        {"HistoryWindow", [&] {
             const QString window = c.HistoryWindow();
             // With no history windows there is no selected window to store.
             if (window.isEmpty())
                 throw AutomationError(9, QStringLiteral("Subscript out of range"));
             bag.WriteProperty(QStringLiteral("HistoryWindow"), window, QStringLiteral("30m"));
         }},
        {"Simulate", [&] { bag.WriteProperty(QStringLiteral("Simulate"),
                                             c.Simulate() ? QStringLiteral("True") : QStringLiteral("False"),
                                             QStringLiteral("False")); }},
        {"NumTags", [&] { bag.WriteProperty(QStringLiteral("NumTags"), c.NumTags(), 1); }},
        {"GraphFrameColour", [&] { bag.WriteProperty(QStringLiteral("GraphFrameColour"), HexColour(c.GraphFrameColour()),
                                                     QStringLiteral("808080")); }},
        {"GraphBackColour", [&] { bag.WriteProperty(QStringLiteral("GraphBackColour"), HexColour(c.GraphBackColour()),
                                                    QStringLiteral("0")); }},
        {"GridVisible", [&] { bag.WriteProperty(QStringLiteral("GridVisible"), Flag(c.GridVisible()),
                                                QStringLiteral("0")); }},
        {"PtDescVisible", [&] { bag.WriteProperty(QStringLiteral("PtDescVisible"), Flag(c.PtDescVisible()),
                                                  QStringLiteral("1")); }},
        {"TimebaseVisible", [&] { bag.WriteProperty(QStringLiteral("TimebaseVisible"), Flag(c.TimebaseVisible()),
                                                    QStringLiteral("1")); }},
        {"MaxPhdSamples", [&] { bag.WriteProperty(QStringLiteral("MaxPhdSamples"), c.MaxPhdSamples(),
                                                  SampleTables::kDefaultMaxPhdSamples); }},
    };
    // Each writer runs in its own try, so a std::exception from one key's getter or bag write does
    // not keep the later keys from being written.
    for (const auto& [name, write] : keys) {
        try {
            write();
        } catch (const std::exception&) {
            // A key that cannot be saved is skipped; the rest are still written.
        }
    }
}

} // namespace quorvel
