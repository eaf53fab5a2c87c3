#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QJSEngine;

namespace quorvel {

class GraphOCX;
class ScriptCall;

// The `host` a script sees: the container's side of the control, with the clock, the timers, real
// clicks, the chart's call record, screenshots and the property file.
class ScriptHost : public QObject {
    Q_OBJECT
public:
    ScriptHost(GraphOCX& control, QJSEngine& engine);
    ~ScriptHost() override;
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    Q_INVOKABLE QObject* child(const QString& name) const;
    Q_INVOKABLE bool pinClock(const QString& localTime);
    Q_INVOKABLE void advance(double seconds);
    Q_INVOKABLE void unpinClock();
    Q_INVOKABLE void tick();
    Q_INVOKABLE void connectTimer();
    Q_INVOKABLE bool click(const QString& name);
    // A mouse event on the chart, kind "down", "move" or "up", at (x, y) in the chart's event coordinates
    // (twips from its top left), delivered as the window system delivers one: the left button is held
    // from "down" to "up", so a "move" in between is a drag. `with` names keys held and the button, joined
    // by "+": "shift", "ctrl", "alt", and "middle" for the middle button instead of the left one.
    Q_INVOKABLE bool mouse(const QString& kind, double x, double y, const QString& with = QString());
    // A key pressed on the focused chart, named as a key sequence names it ("Left", "Right", "Home", "End",
    // "PgUp", "PgDown", "Esc").
    Q_INVOKABLE bool key(const QString& name);
    Q_INVOKABLE QVariantList chartCalls();
    // screenshot, saveProperties and loadProperties return true, or throw a script error naming the
    // call, the file and why (for loadProperties also a value that stopped the reading).
    Q_INVOKABLE bool screenshot(const QString& file);
    // The control's shown range as CSV (ShownRangeCsv) written to a file.
    Q_INVOKABLE bool exportCsv(const QString& file);
    Q_INVOKABLE void resize(int width, int height);
    Q_INVOKABLE bool saveProperties(const QString& file);
    Q_INVOKABLE bool loadProperties(const QString& file);
    // Serves `progId` by a script object with the historian component's members, or by a function that
    // makes one for each creation; served until the script host ends.
    Q_INVOKABLE void registerComponent(const QString& progId, const QJSValue& object);
    Q_INVOKABLE void log(const QString& text);
    Q_INVOKABLE void exit(int code);

    bool ExitRequested() const { return exitRequested_; }
    int ExitCode() const { return exitCode_; }

private:
    bool Fail(const QString& call, const QString& file, const QString& why);

    GraphOCX& control_;
    QJSEngine& engine_;
    std::shared_ptr<const ScriptCall> call_;
    QStringList registered_;
    // The button pressed by the last "down", held until "up".
    Qt::MouseButton heldButton_ = Qt::NoButton;
    bool exitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace quorvel
