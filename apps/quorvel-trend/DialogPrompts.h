/*
 * Answers the container's prompts with Qt's modal dialogs, one method per question.
 */
#pragma once

#include "TrendPrompts.h"

namespace quorvel {

// The container's questions as Qt's standard dialogs.
class DialogPrompts : public TrendPrompts {
public:
    // An empty name means the user cancelled; the same holds for SaveFileName.
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override;
    std::optional<QString> Text(QWidget* parent, const QString& caption, const QString& label,
                                const QString& text) override;
    void Problem(QWidget* parent, const QString& text) override;
};

} // namespace quorvel
