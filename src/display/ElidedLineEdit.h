#pragma once

#include <QLineEdit>

namespace quorvel {

// A read-only row box for names, descriptions and units. A text wider than the box keeps its start,
// where a tag name says which loop it is, and ends in "…"; a plain line edit would scroll to the end and
// hide that start. The full text is always the box's tool tip. text() stays the whole text, so everything
// that reads the box by name still reads what was written.
class ElidedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ElidedLineEdit(QWidget* parent = nullptr);

    // The text as drawn: the whole text when it fits, else its start followed by "…".
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect() const;
};

} // namespace quorvel
