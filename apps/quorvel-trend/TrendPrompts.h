#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace quorvel {

// What the container's menus ask the user: a file to open or to save to, a line of text, and the
// report of a failure. The window asks through this, so its menus run without modal dialogs in tests.
class TrendPrompts {
public:
    virtual ~TrendPrompts() = default;
    // An empty name when the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter) = 0;
    // Nothing when the user cancelled.
    virtual std::optional<QString> Text(QWidget* parent, const QString& caption, const QString& label,
                                        const QString& text) = 0;
    virtual void Problem(QWidget* parent, const QString& text) = 0;
};

} // namespace quorvel
