#include "ScriptHost.h"

#include "PngFile.h"
#include "TextFile.h"
#include "ScriptCall.h"
#include "ScriptComponent.h"

#include "common/AutomationError.h"
#include "common/Clock.h"
#include "common/Twips.h"
#include "control/GraphOCX.h"
#include "control/IniPropertyBag.h"
#include "chart/FlpGrf.h"
#include "sources/ComponentRegistry.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTextStream>
#include <QTimer>
#include <cmath>

namespace quorvel {

ScriptHost::ScriptHost(GraphOCX& control, QJSEngine& engine)
    : control_(control), engine_(engine), call_(std::make_shared<ScriptCall>(engine))
{
    // A chart call the chart refuses ends up as the script's error, not as an exception through the engine.
    control_.Chart().SetFailureHandler([this](const AutomationError& error) {
        engine_.throwError(QJSValue::RangeError, error.Description());
    });
}

ScriptHost::~ScriptHost()
{
    control_.Chart().SetFailureHandler({});
    // The registry outlives the script; a component the control already holds stays usable, as the
    // engine outlives the control.
    for (const QString& progId : registered_)
        ComponentRegistry::Instance().Unregister(progId);
}

void ScriptHost::registerComponent(const QString& progId, const QJSValue& object)
{
    if (progId.trimmed().isEmpty() || !object.isObject()) {
        engine_.throwError(QJSValue::TypeError,
                           QStringLiteral("registerComponent: needs a ProgID and an object or a function"));
        return;
    }
    ComponentRegistry::Instance().Register(
        progId, [call = call_, object, progId]() -> std::unique_ptr<PhdComponent> {
            const QJSValue served = object.isCallable() ? call->Invoke(object) : object;
            if (!served.isObject())
                throw AutomationError(ComponentRegistry::kCannotCreateObject,
                                      QStringLiteral("Cannot create component: %1 (the script gave no object)")
                                          .arg(progId));
            return std::make_unique<ScriptComponent>(call, served);
        });
    registered_.append(progId);
}

QObject* ScriptHost::child(const QString& name) const
{
    QObject* found = control_.findChild<QObject*>(name);
    if (found)
        QJSEngine::setObjectOwnership(found, QJSEngine::CppOwnership);
    return found;
}

bool ScriptHost::pinClock(const QString& localTime)
{
    Date at;
    if (!Date::Parse(localTime, at) || !Clock::Pin(at)) {
        engine_.throwError(QJSValue::RangeError, QStringLiteral("pinClock: not a local time: ") + localTime);
        return false;
    }
    return true;
}

// A script's argument arrives as a double: undefined, a text that is not a number and NaN all read as
// NaN, and the clock refuses them with the infinities.
void ScriptHost::advance(double seconds)
{
    if (!Clock::Advance(seconds))
        engine_.throwError(QJSValue::RangeError,
                           QStringLiteral("advance: not a finite number of seconds within the years 100-9999: ") +
                               QString::number(seconds));
}

void ScriptHost::unpinClock() { Clock::Unpin(); }

void ScriptHost::tick()
{
    if (!Clock::Advance(1)) {
        engine_.throwError(QJSValue::RangeError, QStringLiteral("tick: the clock is at the end of the year 9999"));
        return;
    }
    control_.tmr1sec_Timer();
}

void ScriptHost::connectTimer() { control_.tmrPHDConnect_Timer(); }

bool ScriptHost::click(const QString& name)
{
    auto* widget = control_.findChild<QWidget*>(name);
    if (!widget) {
        engine_.throwError(QJSValue::ReferenceError, QStringLiteral("click: no child named ") + name);
        return false;
    }
    // A press and a release of the left button at the child's centre, delivered as the window system
    // would deliver them, so a button turns them into clicked() exactly as for an operator's click.
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    return true;
}

bool ScriptHost::mouse(const QString& kind, double x, double y, const QString& with)
{
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    Qt::MouseButton pressed = Qt::LeftButton;
    for (const QString& part : with.split(u'+', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed().toLower();
        if (name == QStringLiteral("shift"))
            modifiers |= Qt::ShiftModifier;
        else if (name == QStringLiteral("ctrl"))
            modifiers |= Qt::ControlModifier;
        else if (name == QStringLiteral("alt"))
            modifiers |= Qt::AltModifier;
        else if (name == QStringLiteral("middle"))
            pressed = Qt::MiddleButton;
        else {
            engine_.throwError(QJSValue::TypeError,
                               QStringLiteral("mouse: \"%1\" is not \"shift\", \"ctrl\", \"alt\" or \"middle\"").arg(part));
            return false;
        }
    }
    QEvent::Type type = QEvent::None;
    if (kind == QStringLiteral("down"))
        type = QEvent::MouseButtonPress;
    else if (kind == QStringLiteral("move"))
        type = QEvent::MouseMove;
    else if (kind == QStringLiteral("up"))
        type = QEvent::MouseButtonRelease;
    if (type == QEvent::None) {
        engine_.throwError(QJSValue::TypeError, QStringLiteral("mouse: the kind is \"down\", \"move\" or \"up\", not ") + kind);
        return false;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        engine_.throwError(QJSValue::RangeError, QStringLiteral("mouse: the position is two finite numbers of twips"));
        return false;
    }
    FlpGrf& chart = control_.Chart();
    const QPointF local(x / Twips::PerPixelX(chart), y / Twips::PerPixelY(chart));
    if (type == QEvent::MouseButtonPress)
        heldButton_ = pressed;
    // A release lets go of the button the press took (an "up" with no "down" before it, of the one named).
    Qt::MouseButton button = heldButton_ != Qt::NoButton ? heldButton_ : pressed;
    if (type == QEvent::MouseMove)
        button = Qt::NoButton;
    if (type == QEvent::MouseButtonRelease)
        heldButton_ = Qt::NoButton;
    QMouseEvent event(type, local, chart.mapToGlobal(local), button, heldButton_, modifiers);
    QCoreApplication::sendEvent(&chart, &event);
    return true;
}

bool ScriptHost::key(const QString& name)
{
    const QKeySequence sequence = QKeySequence::fromString(name);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        engine_.throwError(QJSValue::TypeError, QStringLiteral("key: \"%1\" names no single key").arg(name));
        return false;
    }
    const QKeyCombination combination = sequence[0];
    FlpGrf& chart = control_.Chart();
    chart.setFocus();
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(&chart, &press);
    QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(&chart, &release);
    return true;
}

QVariantList ScriptHost::chartCalls()
{
    QVariantList calls;
    for (const ChartCall& call : control_.Chart().TakeCalls()) {
        QVariantMap entry;
        entry.insert(QStringLiteral("kind"), call.kind);
        entry.insert(QStringLiteral("dispid"), call.dispid);
        entry.insert(QStringLiteral("args"), call.args);
        calls.append(entry);
    }
    return calls;
}

bool ScriptHost::screenshot(const QString& file)
{
    QCoreApplication::processEvents();
    QString error;
    if (!PngFile::Save(control_.grab().toImage(), file, error))
        return Fail(QStringLiteral("screenshot"), file, QStringLiteral("cannot write it: ") + error);
    return true;
}

bool ScriptHost::exportCsv(const QString& file)
{
    QString error;
    if (!TextFile::Save(control_.ShownRangeCsv(), file, error))
        return Fail(QStringLiteral("exportCsv"), file, QStringLiteral("cannot write it: ") + error);
    return true;
}

// The container's window is a fixed size; a script that looks at the control on another screen sets it.
void ScriptHost::resize(int width, int height)
{
    control_.resize(width, height);
    QCoreApplication::processEvents();
}

bool ScriptHost::saveProperties(const QString& file)
{
    IniPropertyBag bag(file);
    // Lines the control does not own are kept: the file is read first, and only a missing one is new.
    if (bag.Load() == IniPropertyBag::LoadResult::Unreadable)
        return Fail(QStringLiteral("saveProperties"), file, QStringLiteral("cannot write it: ") + bag.ErrorString());
    control_.UserControl_WriteProperties(bag);
    if (!bag.Save())
        return Fail(QStringLiteral("saveProperties"), file, QStringLiteral("cannot write it: ") + bag.ErrorString());
    return true;
}

bool ScriptHost::loadProperties(const QString& file)
{
    IniPropertyBag bag(file);
    switch (bag.Load()) {
    case IniPropertyBag::LoadResult::Missing:
        return Fail(QStringLiteral("loadProperties"), file, QStringLiteral("cannot read it: no such file"));
    case IniPropertyBag::LoadResult::Unreadable:
        return Fail(QStringLiteral("loadProperties"), file, QStringLiteral("cannot read it: ") + bag.ErrorString());
    case IniPropertyBag::LoadResult::Loaded:
        break;
    }
    control_.UserControl_ReadProperties(bag);
    if (control_.ReadPropertiesStopped()) {
        const QString key = control_.ReadStoppedAtKey();
        return Fail(QStringLiteral("loadProperties"), file,
                    (key.isEmpty() ? QStringLiteral("reading stopped") : QStringLiteral("reading stopped at the key ") + key) +
                        QStringLiteral(" (") + control_.StatusText() + u')');
    }
    return true;
}

// A failed container call is a script error naming the call and the file: a script that does not
// catch it ends with a non-zero status, so a failure is never taken for success.
bool ScriptHost::Fail(const QString& call, const QString& file, const QString& why)
{
    engine_.throwError(QJSValue::GenericError, call + QStringLiteral(": ") + file + QStringLiteral(": ") + why);
    return false;
}

void ScriptHost::log(const QString& text)
{
    QTextStream out(stdout);
    out << text << Qt::endl;
}

void ScriptHost::exit(int code)
{
    exitRequested_ = true;
    exitCode_ = code;
    // Stops the script where it stands; the runner reads the code afterwards.
    engine_.setInterrupted(true);
}

} // namespace quorvel
