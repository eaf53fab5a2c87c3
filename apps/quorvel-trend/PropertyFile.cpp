/*
 * Moves the control's persisted keys between an INI property bag and the control, and turns the
 * bag's failures into text for the container.
 */
#include "PropertyFile.h"

#include "control/GraphOCX.h"
#include "control/IniPropertyBag.h"

namespace quorvel {

namespace {

// Text for a partial read: the key the control stopped at, when it names one, and the control's
// status text.
QString StoppedAt(const GraphOCX& control)
{
    const QString key = control.ReadStoppedAtKey();
    return key.isEmpty() ? QStringLiteral("reading it stopped (%1)").arg(control.StatusText())
                         : QStringLiteral("reading it stopped at the key %1 (%2)").arg(key, control.StatusText());
}

} // namespace

bool PropertyFile::Read(GraphOCX& control, const QString& file, QString& error, QString& keptBecause)
{
    IniPropertyBag bag(file);
    // Only an unreadable file fails; a missing one goes on to the read with an empty bag.
    if (bag.Load() == IniPropertyBag::LoadResult::Unreadable) {
        error = QStringLiteral("cannot read the property file %1: %2").arg(file, bag.ErrorString());
        return false;
    }
    control.UserControl_ReadProperties(bag);
    // Empty when the control read the whole file.
    keptBecause = control.ReadPropertiesStopped() ? StoppedAt(control) : QString();
    return true;
}

bool PropertyFile::Write(GraphOCX& control, const QString& file, QString& error)
{
    IniPropertyBag bag(file);
    // Read again: lines the control does not own are kept as they are now, not as they were at start.
    if (bag.Load() == IniPropertyBag::LoadResult::Unreadable) {
        error = QStringLiteral("could not write %1: cannot read it: %2").arg(file, bag.ErrorString());
        return false;
    }
    // The control's keys are written over the freshly loaded lines, so the save keeps the rest.
    control.UserControl_WriteProperties(bag);
    if (!bag.Save()) {
        error = QStringLiteral("could not write %1: %2").arg(file, bag.ErrorString());
        return false;
    }
    return true;
}

} // namespace quorvel
