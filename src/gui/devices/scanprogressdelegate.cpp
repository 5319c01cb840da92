/*
 * Lays a percentage bar over an item cell whenever the model supplies scan progress for that
 * index, and leaves other cells as the base delegate draws them.
 */
#include "gui/devices/scanprogressdelegate.h"
#include "gui/devices/devicetreemodel.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionProgressBar>

void TScanProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant progress = index.data(TDeviceTreeModel::ScanProgressRole);
    if (!progress.isValid())
        return;
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(2, 3, -2, -3);
    bar.minimum = 0;
    bar.maximum = 100;
    // Rounded first, then clamped: 99.6 shows as 100%, and 100.7 rounds to 101 and is held at 100.
    bar.progress = qBound(0, qRound(progress.toDouble()), 100);
    bar.text = QStringLiteral("%1%").arg(bar.progress);
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    bar.state = option.state | QStyle::State_Horizontal;
    bar.palette = option.palette;
    bar.fontMetrics = option.fontMetrics;
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
}
