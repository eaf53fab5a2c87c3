/*
 * Shows Qt's standard dialogs for the container's questions: picking a file to open or save,
 * asking for one line of text, and reporting a problem.
 */
#include "DialogPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace quorvel {

QString DialogPrompts::OpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    // An empty directory lets the dialog start where it chooses; the result is empty when the user
    // cancels.
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString DialogPrompts::SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                    const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

std::optional<QString> DialogPrompts::Text(QWidget* parent, const QString& caption, const QString& label,
                                           const QString& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, text, &ok);
    // Cancelling gives no value at all, so an empty answer the user accepted stays distinct from a
    // cancel.
    if (!ok)
        return std::nullopt;
    return answer;
}

void DialogPrompts::Problem(QWidget* parent, const QString& text)
{
    // Every problem is a warning box under the application's title.
    QMessageBox::warning(parent, QStringLiteral("Quorvel Trend"), text);
}

} // namespace quorvel
