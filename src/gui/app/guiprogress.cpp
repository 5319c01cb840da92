/*
 * Draws worker progress as QProgressBar widgets that callers hold as plain QObject pointers. The
 * two setters cast the pointer back and ignore null or an object of another type.
 */
#include "gui/app/guiprogress.h"

#include <QColor>
#include <QProgressBar>
#include <QWidget>

namespace {
QString rgb(quint32 color)
{
    return QColor::fromRgb(color).name();
}

// The bar's gradient and text colours as the worker asked for them.
QString barStyle(const TProgressAppear& appear)
{
    return QStringLiteral(
               "QProgressBar { color: %1; text-align: center; }"
               "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
               " stop:0 %2, stop:1 %3); }")
        .arg(rgb(appear.ValueColor), rgb(appear.ColorFrom), rgb(appear.ColorTo));
}
} // namespace

QObject* TGuiProgress::CreateBar(TModbusThr*, QObject* parent, const TProgressAppear& appear)
{
    auto* host = qobject_cast<QWidget*>(parent);
    if (!host)
        return nullptr;
    auto* bar = new QProgressBar(host);
    // Steps of a tenth of a percent: 45.67 becomes qRound(456.7) = 457, and the text shows 45%.
    bar->setRange(0, 1000);
    bar->setTextVisible(appear.ValueVisible);
    bar->setFormat(QStringLiteral("%p%"));
    bar->setStyleSheet(barStyle(appear));
    bar->setGeometry(host->rect());
    // A child added to a widget that is already visible stays hidden until it is shown.
    bar->show();
    return bar;
}

void TGuiProgress::SetPosition(QObject* bar, double percent)
{
    if (auto* b = qobject_cast<QProgressBar*>(bar))
        b->setValue(qBound(0, qRound(percent * 10), 1000));
}

void TGuiProgress::SetRect(QObject* bar, int left, int top, int width, int height)
{
    if (auto* b = qobject_cast<QProgressBar*>(bar))
        b->setGeometry(left, top, width, height);
}

void TGuiProgress::RemoveBar(QObject* bar)
{
    // Deletion waits for the event loop, so events being handled for the bar can finish first.
    if (bar)
        bar->deleteLater();
}
