/*
 * Builds one widget per entry of the PropertyPageFields table and copies values between those
 * widgets and the PropertyPageFields held in fields_. A selection change loads from the first
 * selected control into fields_ and then into the widgets; apply copies the widgets back into
 * fields_ and writes them through writer_. loaded_ gates apply: it is cleared at the start of
 * every load and set only when the load went through. Problems appear in a red label that stays
 * hidden while its text is empty.
 */
#include "control/PropertyPage1.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <map>
#include <string>

namespace quorvel {

namespace {

using Kind = PropertyPageFields::Kind;

constexpr const char* kProblemName = "lblProblem";
constexpr const char* kFramePrefix = "fra";
constexpr int kFieldPrefixLength = 3; // "txt" or "chk"
// Wide enough for a history window's text or a host name without scrolling.
constexpr int kTextBoxMinWidth = 180;

// A field's caption label is named after the field: txtGridColour's is lblGridColour.
QString LabelName(const char* fieldName)
{
    return QStringLiteral("lbl") + QString::fromLatin1(fieldName).mid(kFieldPrefixLength);
}

} // namespace

PropertyPage1::PropertyPage1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PropertyPage1"));
    setWindowTitle(QString::fromLatin1(kCaption));
    BuildFields();
}

void PropertyPage1::BuildFields()
{
    auto* page = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    page->addLayout(form);
    // A frame's place on the page is where its first field comes in the table; the fields then keep
    // the table's order inside each frame and outside them.
    std::map<std::string, QFormLayout*> frames;
    // An empty frame name puts the field straight on the page; a frame's first field creates its
    // group box, added to the page's form at that point, and later fields reuse its inner form.
    auto formFor = [&](const char* frame) {
        if (*frame == '\0')
            return form;
        auto found = frames.find(frame);
        if (found != frames.end())
            return found->second;
        auto* box = new QGroupBox(QString::fromLatin1(frame), this);
        box->setObjectName(QString::fromLatin1(kFramePrefix) + QString::fromLatin1(frame));
        auto* inner = new QFormLayout(box);
        form->addRow(box);
        frames.emplace(frame, inner);
        return inner;
    };

    // Each field is chained after the one before it, so tab order follows table order across
    // frames.
    QWidget* previous = nullptr;
    for (int i = 0; i < PropertyPageFields::kFieldCount; ++i) {
        const auto& f = PropertyPageFields::Table()[static_cast<std::size_t>(i)];
        QFormLayout* target = formFor(f.frame);
        QWidget* field = nullptr;
        if (f.kind == Kind::Check) {
            auto* check = new QCheckBox(QString::fromLatin1(f.caption), this);
            // QCheckBox emits clicked for the user's clicks and not for setChecked, so ShowFields
            // does not mark the page changed.
            connect(check, &QCheckBox::clicked, this, [this] { SetChanged(true); });
            // Each slot gets a widget in exactly one of checks_ and edits_; the other stays null,
            // which ShowFields, TakeFields and apply use to tell the two kinds apart.
            checks_[static_cast<std::size_t>(i)] = check;
            target->addRow(check);
            field = check;
        } else {
            auto* edit = new QLineEdit(this);
            edit->setMinimumWidth(kTextBoxMinWidth);
            // Only the user's typing marks the page changed; loading the fields does not.
            connect(edit, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
            edits_[static_cast<std::size_t>(i)] = edit;
            auto* label = new QLabel(QString::fromLatin1(f.caption), this);
            label->setObjectName(LabelName(f.name));
            label->setBuddy(edit);
            target->addRow(label, edit);
            field = edit;
        }
        field->setObjectName(QString::fromLatin1(f.name));
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    // The password is a secret of the historian account: whoever looks over the designer's shoulder
    // should not read it off the page.
    edits_[static_cast<std::size_t>(PropertyPageFields::IndexOf(QStringLiteral("txtPhdPassword")))]->setEchoMode(
        QLineEdit::Password);

    // Hidden until ShowProblem gives it text.
    problem_ = new QLabel(this);
    problem_->setObjectName(QString::fromLatin1(kProblemName));
    problem_->setWordWrap(true);
    QPalette red = problem_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    problem_->setPalette(red);
    problem_->hide();
    page->addWidget(problem_);
    page->addStretch();
}

void PropertyPage1::SetSelectedControls(const QList<QObject*>& controls)
{
    // QPointer entries become null when a control is destroyed, and a null first entry is then
    // treated as nothing selected.
    selected_.clear();
    for (QObject* control : controls)
        selected_.append(control);
}

QList<QObject*> PropertyPage1::SelectedControls() const
{
    QList<QObject*> controls;
    // A destroyed control comes back as a null pointer.
    for (const auto& control : selected_)
        controls.append(control.data());
    return controls;
}

void PropertyPage1::SetChanged(bool changed)
{
    // ChangedChanged is emitted only on a real change, so repeated SetChanged(false) calls are
    // silent.
    if (changed_ == changed)
        return;
    changed_ = changed;
    emit ChangedChanged(changed_);
}

QString PropertyPage1::Problem() const { return problem_->text(); }

bool PropertyPage1::PropertyPage_SelectionChanged()
{
    // Cleared first so that apply stays blocked unless this load goes through.
    loaded_ = false;
    QObject* first = selected_.isEmpty() ? nullptr : selected_.first().data();
    if (!first) {
        // The fields are emptied and shown, so no earlier control's values stay on the page.
        fields_.Clear();
        ShowFields();
        ShowProblem(QStringLiteral("No control is selected."));
        SetChanged(false);
        return false;
    }
    // Load clears every field first, so a load that stops keeps nothing of the control shown before.
    const PropertyPageFields::Outcome outcome = fields_.Load(*first);
    ShowFields();
    // After ShowFields, so the page counts as unchanged once the loaded values are on screen.
    SetChanged(false);
    loaded_ = outcome.Ok();
    ShowProblem(loaded_ ? QString()
                        : QStringLiteral("Could not load %1. The fields from it on are empty, and Apply writes "
                                         "nothing until the control loads.")
                              .arg(outcome.Message()));
    return loaded_;
}

bool PropertyPage1::PropertyPage_ApplyChanges()
{
    QObject* first = selected_.isEmpty() ? nullptr : selected_.first().data();
    if (!first) {
        ShowProblem(QStringLiteral("Nothing was applied: no control is selected."));
        return false;
    }
    if (!loaded_) {
        ShowProblem(QStringLiteral("Nothing was applied: the fields were not loaded from the control."));
        return false;
    }
    // Only fields_ is applied, so the widgets' current state must be copied into it first.
    TakeFields();
    const PropertyPageFields::Outcome outcome = fields_.Apply(*first, writer_);
    if (!outcome.Ok()) {
        ShowProblem(QStringLiteral("Stopped at %1. The fields before it were applied; it and the fields "
                                   "after it were not.")
                        .arg(outcome.Message()));
        // outcome.field is the slot of the field that stopped apply; focus goes to its widget, and
        // the page stays changed.
        const auto slot = static_cast<std::size_t>(outcome.field);
        if (edits_[slot])
            edits_[slot]->setFocus();
        else
            checks_[slot]->setFocus();
        return false;
    }
    ShowProblem(QString());
    SetChanged(false);
    return true;
}

void PropertyPage1::ShowFields()
{
    for (int i = 0; i < PropertyPageFields::kFieldCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // A null text box means the slot holds a check box.
        if (edits_[slot])
            edits_[slot]->setText(fields_.Text(i));
        else
            checks_[slot]->setChecked(fields_.Ticked(i));
    }
}

void PropertyPage1::TakeFields()
{
    for (int i = 0; i < PropertyPageFields::kFieldCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (edits_[slot])
            fields_.SetText(i, edits_[slot]->text());
        else
            fields_.SetTicked(i, checks_[slot]->isChecked());
    }
}

void PropertyPage1::ShowProblem(const QString& text)
{
    // Empty text hides the label, so a load or apply that goes through removes an earlier message.
    problem_->setText(text);
    problem_->setVisible(!text.isEmpty());
}

} // namespace quorvel
