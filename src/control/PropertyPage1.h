#pragma once

#include "control/PropertyPageFields.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace quorvel {

// The control's design-time property page, captioned "Properties". A form designer (or the container)
// hands it the selected controls; it loads its fields from the first of them and writes them back to
// that one on apply, by property name only. Editing a field sets the changed flag, which is what lets
// the host offer Apply.
class PropertyPage1 : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Changed READ Changed WRITE SetChanged NOTIFY ChangedChanged)

public:
    static constexpr const char* kCaption = "Properties";

    explicit PropertyPage1(QWidget* parent = nullptr);

    // The controls selected in the host. Only the first is ever read or written: a page shows one set
    // of values, and writing them to every selected control would overwrite each one's own host,
    // password and tags with the first one's.
    void SetSelectedControls(const QList<QObject*>& controls);
    QList<QObject*> SelectedControls() const;
    // Changes how a property is written (a form designer records each change on its form); by default
    // QObject::setProperty.
    void SetWriter(PropertyPageFields::Writer writer) { writer_ = std::move(writer); }

    bool Changed() const { return changed_; }
    void SetChanged(bool changed);

    // What the last load or apply stopped at, for the user; empty after one that went through.
    QString Problem() const;

public slots:
    // Loads every field from the first selected control and clears the changed flag. False when it
    // stopped at a field (or nothing is selected): the fields from there on are left empty.
    bool PropertyPage_SelectionChanged();
    // Writes every field to the first selected control and clears the changed flag. False when a field
    // stopped it: the page then names that field and says why, and stays changed. After a load that did
    // not go through nothing is written, since the empty fields would overwrite the control's values.
    bool PropertyPage_ApplyChanges();

signals:
    void ChangedChanged(bool changed);

private:
    void BuildFields();
    void ShowFields();
    void TakeFields();
    void ShowProblem(const QString& text);

    QList<QPointer<QObject>> selected_;
    PropertyPageFields fields_;
    PropertyPageFields::Writer writer_ = PropertyPageFields::WriteProperty;
    // One widget per field, in table order; a field is a text box or a check box.
    std::array<QLineEdit*, PropertyPageFields::kFieldCount> edits_{};
    std::array<QCheckBox*, PropertyPageFields::kFieldCount> checks_{};
    QLabel* problem_ = nullptr;
    bool changed_ = false;
    bool loaded_ = false;
};

} // namespace quorvel
