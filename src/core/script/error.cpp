/*
 * Builds the display text of a script error, translated through Qt.
 */
#include "core/script/error.h"

QString TScriptError::Text() const
{
    if (Unit.isEmpty())
        return tr("Error on line %1 : %2").arg(Line).arg(Message);
    return tr("Error in unit '%1' on line %2 : %3").arg(Unit).arg(Line).arg(Message);
}
