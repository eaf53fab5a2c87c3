#pragma once

#include <QString>
#include <stdexcept>

namespace quorvel {

// How outside components (the historian, the web fetch) report a failure: a number and a text.
// Procedures that trap errors catch it and show the description on the status line.
class AutomationError : public std::runtime_error {
public:
    AutomationError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description)
    {
    }

    // The text a status line shows for any failure: an automation error's description, or what a
    // standard exception (out of memory, a component's own) says.
    static QString DescriptionOf(const std::exception& error)
    {
        if (const auto* automation = dynamic_cast<const AutomationError*>(&error))
            return automation->Description();
        return QString::fromLocal8Bit(error.what());
    }

    int Number() const { return number_; }
    const QString& Description() const { return description_; }

private:
    int number_;
    QString description_;
};

} // namespace quorvel
