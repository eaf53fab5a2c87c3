/*
 * Keeps the simulated historian's tag list as owned items in the order they were added. Add splits
 * a tag-parameter text at its last dot, checks the name and parameter, and stores a new item only
 * when Find sees no item with the same normalized key. Find builds that key with KeyOf for both
 * the query and each stored item and scans the list from the start. Every public member first
 * checks the logged-on flag set through SetLoggedOn.
 */
#include "sources/PhdSimulatorTags.h"

#include "sources/PhdSimulatorError.h"

#include <QStringList>

namespace quorvel {

namespace {

bool IsKnownParameter(const QString& parameter)
{
    // The empty entry lets a bare tag name, which Add gives an empty parameter, pass the check.
    static const QStringList known = {QString(), QStringLiteral("PV"), QStringLiteral("SP"), QStringLiteral("OP"),
                                      QStringLiteral("OUT"), QStringLiteral("MV")};
    return known.contains(parameter, Qt::CaseInsensitive);
}

// Only the last dot splits, so "A.B.PV" gives the name "A.B" and the parameter "PV".
QString TagNameOf(const QString& text) { return text.section(u'.', 0, -2).trimmed(); }
QString ParameterOf(const QString& text) { return text.section(u'.', -1).trimmed(); }

// The name and parameter trimmed on both sides of the dot, so " fic101 . pv " is FIC101.PV.
QString KeyOf(const QString& tagParameter)
{
    const QString text = tagParameter.trimmed();
    // A dotless text keys as "NAME.", the same key a stored item with an empty parameter gets, so
    // "FIC101" and "fic101." find each other.
    if (!text.contains(u'.'))
        return text.toUpper() + u'.';
    return (TagNameOf(text) + u'.' + ParameterOf(text)).toUpper();
}

} // namespace

void PhdSimulatorTags::RequireLoggedOn() const
{
    if (!loggedOn_)
        throw AutomationError(PhdSimulatorError::kNotLoggedOn, QStringLiteral("Not logged on to the historian"));
}

PhdSimulatorTagItem* PhdSimulatorTags::Find(const QString& tagParameter) const
{
    const QString key = KeyOf(tagParameter);
    for (const auto& item : items_) {
        if (KeyOf(item->TagName() + u'.' + item->Parameter()) == key)
            return item.get();
    }
    return nullptr;
}

void PhdSimulatorTags::removeAll()
{
    RequireLoggedOn();
    // Clearing destroys the items, so pointers handed out by Item no longer point to them.
    items_.clear();
}

void PhdSimulatorTags::Add(const QString& tagParameter)
{
    RequireLoggedOn();
    const QString text = tagParameter.trimmed();
    // A text without a dot is a tag name alone, read as its measurement.
    const QString name = text.contains(u'.') ? TagNameOf(text) : text;
    const QString parameter = text.contains(u'.') ? ParameterOf(text) : QString();
    if (name.isEmpty() || !IsKnownParameter(parameter))
        throw AutomationError(PhdSimulatorError::kUnknownTag, QStringLiteral("Unknown tag: \"%1\"").arg(tagParameter));
    // A duplicate text is ignored, and the first registration keeps the case it was added with.
    if (Find(text) == nullptr)
        items_.push_back(std::make_unique<PhdSimulatorTagItem>(name, parameter));
}

int PhdSimulatorTags::Count()
{
    RequireLoggedOn();
    return static_cast<int>(items_.size());
}

PhdTagItem* PhdSimulatorTags::Item(const QString& tagParameter)
{
    RequireLoggedOn();
    PhdSimulatorTagItem* item = Find(tagParameter);
    if (item == nullptr)
        throw AutomationError(PhdSimulatorError::kTagNotRegistered,
                              QStringLiteral("Tag not registered: \"%1\"").arg(tagParameter));
    return item;
}

} // namespace quorvel
