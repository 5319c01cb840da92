/*
 * Answers tooltip events of widgets that have a hint of their own, and leaves other events to Qt.
 */
#include "gui/app/hinttimings.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

bool THintTimings::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Views give hints per item; those keep Qt's handling.
    if (widget->toolTip().isEmpty())
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget,
                       QRect(), DisplayMs);
    // Consumes the event; otherwise Qt would show the hint again with its own duration.
    return true;
}
