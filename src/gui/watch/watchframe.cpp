/*
 * Puts the controls, the trend plot and a table of statistics around a watch tool that does the
 * reading. Watch() hands the registers to the tool; its Started signal then sets up the lines and
 * table rows, and each new row asks for a redraw, which a single-shot timer holds to a limited
 * rate. The plot and the table both read the tool's data, and nothing is copied here. The state
 * text and the enabled buttons are derived anew from the tool whenever it reports a change.
 */
#include "gui/watch/watchframe.h"
#include "core/app/userquestions.h"
#include "gui/base/actionstate.h"
#include "gui/base/saveimage.h"
#include "gui/watch/trendplot.h"
#include "core/workspace/watchtool.h"
#include "core/modbus/comports.h"
#include "core/model/device.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The accessible name is the text without the mnemonic sign and the dots: "Export CSV..." is
// announced as "Export CSV".
QPushButton* button(const char* name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    b->setToolTip(hint);
    return b;
}

// Ten pictures a second are as many as the eye follows, and leave the window's time to the user.
constexpr int redrawMs = 100;

// The order has to match the header labels given to the table in the constructor; scCount is the
// number of columns.
enum TStatsColumn
{
    scRegister,
    scLast,
    scMin,
    scMax,
    scMean,
    scCount
};
} // namespace

TWatchFrame::TWatchFrame(TAppSettings& settings, TActionStateController& actions,
                         TUserQuestions& questions, QWidget* parent)
    : QWidget(parent), FQuestions(questions),
      FTool(new TWatchTool(settings, actions.Ports(), questions, this)), FPlot(new TTrendPlot)
{
    setObjectName(QStringLiteral("WatchFrame"));
    setAccessibleName(tr("Live values"));

    auto* periodLabel = new QLabel(tr("Period:"));
    FPeriod = new QSpinBox;
    FPeriod->setObjectName(QStringLiteral("spnWatchPeriod"));
    FPeriod->setAccessibleName(tr("Period in milliseconds"));
    FPeriod->setRange(10, 3600000);
    FPeriod->setSingleStep(50);
    FPeriod->setSuffix(tr(" ms"));
    FPeriod->setValue(TWatchTool::DefaultPeriodMs);
    FPeriod->setToolTip(tr("A round of reads every period, or as fast as the device answers"));
    periodLabel->setBuddy(FPeriod);
    // editingFinished comes when the user presses Enter or leaves the box, so the half-typed 5 and
    // 50 on the way to 500 do not reach the tool. ShowState() follows because its text quotes the
    // period.
    connect(FPeriod, &QSpinBox::editingFinished, this,
            [this] {
                FTool->SetPeriodMs(FPeriod->value());
                ShowState();
            });

    FPause = button("btnWatchPause", tr("Pause"), tr("Stops reading for a while; the values stay"));
    FPause->setCheckable(true);
    // This answers every change of the button's state, also one made by code, which is why
    // ShowState() blocks its signals when it sets the button.
    connect(FPause, &QPushButton::toggled, this, [this](bool paused) {
        if (paused)
            FTool->Pause();
        else
            FTool->Resume();
    });
    FStop = button("btnWatchStop", tr("Stop"), tr("Ends the watch; the values stay for export"));
    connect(FStop, &QPushButton::clicked, FTool, &TWatchTool::Stop);
    FMarkers = new QCheckBox(tr("Min/max/mean"));
    FMarkers->setObjectName(QStringLiteral("chkWatchMarkers"));
    FMarkers->setAccessibleName(tr("Show smallest, largest and mean values"));
    FMarkers->setChecked(FPlot->MarkersVisible());
    connect(FMarkers, &QCheckBox::toggled, FPlot, &TTrendPlot::SetMarkersVisible);
    FZoomReset = button("btnWatchZoomReset", tr("Whole watch"),
                        tr("Shows the whole watch again and follows the newest values\n"
                           "(drag a rectangle on the plot to zoom in, right-click to zoom out)"));
    // Refreshing at once redraws the lines for the whole watch. Waiting for the next row would not
    // do, as none comes once the watch is stopped or paused.
    connect(FZoomReset, &QPushButton::clicked, this, [this] {
        FPlot->ResetZoom();
        Refresh();
    });
    FCsv = button("btnWatchExportCsv", tr("Export CSV..."), tr("Saves the values as a CSV file"));
    connect(FCsv, &QPushButton::clicked, FTool, &TWatchTool::ExportCsv);
    FPng = button("btnWatchExportPng", tr("Export PNG..."), tr("Saves the plot as a picture"));
    connect(FPng, &QPushButton::clicked, this, &TWatchFrame::ExportPng);
    FState = new QLabel;
    FState->setObjectName(QStringLiteral("lblWatchState"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(periodLabel);
    bar->addWidget(FPeriod);
    for (QWidget* w : std::initializer_list<QWidget*>{FPause, FStop, FMarkers, FZoomReset, FCsv, FPng})
        bar->addWidget(w);
    bar->addStretch(1);

    FStats = new QTableWidget(0, scCount);
    FStats->setObjectName(QStringLiteral("tblWatchStats"));
    FStats->setAccessibleName(tr("Values of the watched registers"));
    FStats->setHorizontalHeaderLabels(
        {tr("Register"), tr("Last"), tr("Smallest"), tr("Largest"), tr("Mean")});
    FStats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FStats->verticalHeader()->hide();
    FStats->horizontalHeader()->setStretchLastSection(true);
    FStats->horizontalHeader()->setSectionResizeMode(scRegister, QHeaderView::Stretch);
    // The button in the table's corner has no text, so a screen reader needs a name for it. The
    // table creates it itself, and it can be reached only as a child.
    for (QAbstractButton* corner : FStats->findChildren<QAbstractButton*>())
        corner->setAccessibleName(tr("Select all"));

    auto* plotAndStats = new QSplitter(Qt::Vertical);
    plotAndStats->setObjectName(QStringLiteral("splWatch"));
    plotAndStats->setChildrenCollapsible(false);
    plotAndStats->addWidget(FPlot);
    plotAndStats->addWidget(FStats);
    plotAndStats->setStretchFactor(0, 1);
    // The plot is what the pane is for: it keeps a readable height, the table gives way first
    // (a laptop's screen holds the window with the pane and the log open).
    FPlot->setMinimumHeight(120);
    // Keeps the header and about two lines of text visible when the table gives way.
    FStats->setMinimumHeight(FStats->horizontalHeader()->sizeHint().height() + 2 * FStats->fontMetrics().height());
    // The splitter shares out its height in this proportion but respects the minimum heights, so
    // the table starts at its minimum and the plot takes the rest.
    plotAndStats->setSizes({3000, 1});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(FState);
    layout->addWidget(plotAndStats, 1);

    connect(FTool, &TWatchTool::Started, this, &TWatchFrame::Started);
    FRedraw = new QTimer(this);
    FRedraw->setSingleShot(true);
    connect(FRedraw, &QTimer::timeout, this, &TWatchFrame::Refresh);
    connect(FTool, &TWatchTool::RowAdded, this, &TWatchFrame::RowAdded);
    connect(FTool, &TWatchTool::StateChanged, this, &TWatchFrame::ShowState);
    connect(FTool, &TWatchTool::StatusMessage, this, &TWatchFrame::StatusMessage);
    connect(FTool, &TWatchTool::AnsweringChanged, this, &TWatchFrame::ShowState);
    // Sets the first text and disables the buttons that need a watch. It touches all of these
    // widgets, so it stays after their creation.
    ShowState();
}

// The period is read from the box at this moment. The display is not touched here: Started() sets
// it up when the tool signals a start.
void TWatchFrame::Watch(const std::shared_ptr<TDevice>& device,
                        const std::vector<TRegister*>& regs)
{
    if (!FTool->Watch(device, regs, FPeriod->value()))
        emit StatusMessage(tr("None of the selected registers can be watched"));
}

void TWatchFrame::Started()
{
    const TWatchData& data = FTool->Data();
    FPlot->SetColumns(data.Columns);
    FStats->setRowCount(int(data.Columns.size()));
    // Refresh() writes into the items without checking for null, so every cell must have one
    // before it is called. setItem() deletes the item an earlier watch left in the cell.
    for (int r = 0; r < FStats->rowCount(); ++r)
        for (int c = 0; c < scCount; ++c)
            FStats->setItem(r, c, new QTableWidgetItem);
    Refresh();
}

// A redraw already waiting will show this row too, so rows arriving meanwhile cost nothing more.
// With the last redraw 30 ms ago the timer waits 70 ms; after 250 ms, or before any redraw, it
// waits 0 and fires as soon as the event loop is free.
void TWatchFrame::RowAdded()
{
    if (FRedraw->isActive())
        return;
    const qint64 since = FLastRedraw.isValid() ? FLastRedraw.elapsed() : redrawMs;
    FRedraw->start(int(std::max<qint64>(0, redrawMs - since)));
}

void TWatchFrame::Refresh()
{
    // Refresh() is also called directly, and then it covers any redraw still waiting. Restarting
    // the clock here spaces the next one from this drawing, whoever asked for it.
    FRedraw->stop();
    FLastRedraw.start();
    const TWatchData& data = FTool->Data();
    FPlot->Refresh(data);
    // Numbers as the grid writes them: the user's decimal separator, no grouping.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The table's rows are made in Started(); the second condition keeps the loop from asking for
    // items of rows that do not exist.
    for (size_t i = 0; i < data.Columns.size() && int(i) < FStats->rowCount(); ++i) {
        const TWatchColumn& c = data.Columns[i];
        const TWatchStats s = data.Stats(i);
        // Gives an empty text while no value was counted, since the statistics then hold nothing
        // to show. With one decimal and the unit V, 23.456 becomes "23.5 V", written with the
        // user's separator.
        const auto number = [&](double v) {
            return s.Count == 0 ? QString()
                                : locale.toString(v, 'f', c.Decimals) +
                                      (c.Unit.isEmpty() ? QString() : QLatin1Char(' ') + c.Unit);
        };
        const int row = int(i);
        FStats->item(row, scRegister)->setText(c.Name);
        // Looks at the newest row itself: a register missing from it, or holding a non-finite
        // value there, is shown as not read, even though earlier rounds have filled its other
        // columns.
        const bool lastRead = !data.Rows().empty() && i < data.Rows().back().Values.size() &&
                              std::isfinite(data.Rows().back().Values[i]);
        FStats->item(row, scLast)->setText(lastRead ? number(s.Last) : tr("not read"));
        FStats->item(row, scMin)->setText(number(s.Min));
        FStats->item(row, scMax)->setText(number(s.Max));
        // Two more decimals: a mean lies between the steps the device shows.
        FStats->item(row, scMean)->setText(
            s.Count == 0 ? QString()
                         : locale.toString(s.Mean, 'f', c.Decimals + 2) +
                               (c.Unit.isEmpty() ? QString() : QLatin1Char(' ') + c.Unit));
    }
}

// Works from the tool's state alone and can be called as often as needed. Pause and Stop need a
// watch that has not ended, while the exports and the zoom button need only columns, so they stay
// usable after a stop.
void TWatchFrame::ShowState()
{
    const TWatchTool::TState state = FTool->State();
    const bool watching = state != TWatchTool::wsStopped;
    switch (state) {
    case TWatchTool::wsStopped:
        FState->setText(FTool->Data().Columns.empty() ? tr("Choose registers in the grid and "
                                                           "watch them (context menu or Ctrl+L).")
                                                      : tr("Stopped."));
        break;
    case TWatchTool::wsPolling:
        // The silence is shown in seconds with one decimal: 12345 ms reads as 12.3, in the user's
        // notation.
        FState->setText(FTool->Answering()
                            ? tr("Reading every %1 ms.").arg(FTool->PeriodMs())
                            : tr("The device does not answer since %1 s; trying every %2 ms.")
                                  .arg(QLocale().toString(double(FTool->SilentSinceMs()) / 1000.0, 'f', 1))
                                  .arg(FTool->PeriodMs()));
        break;
    case TWatchTool::wsWaiting:
        FState->setText(tr("Waiting while other work uses the line."));
        break;
    case TWatchTool::wsPaused:
        FState->setText(tr("Paused."));
        break;
    }
    FState->setAccessibleName(FState->text());
    {
        // The button must mirror a state the tool reached by itself. Without the blocker
        // setChecked() would emit toggled, and the handler would call Pause() or Resume() on the
        // tool again.
        const QSignalBlocker quiet(FPause);
        FPause->setChecked(state == TWatchTool::wsPaused);
    }
    FPause->setEnabled(watching);
    FStop->setEnabled(watching);
    const bool data = !FTool->Data().Columns.empty();
    FCsv->setEnabled(data);
    FPng->setEnabled(data);
    FZoomReset->setEnabled(data);
}

// Gives up to two lines, the device and the time span. Without a device the list is empty and the
// picture gets no band; without rows or a valid start the second line is left out.
QStringList TWatchFrame::PictureCaption() const
{
    const std::shared_ptr<TDevice> device = FTool->Device();
    const TWatchData& data = FTool->Data();
    if (!device)
        return {};
    // The port is two levels above the device, and either level may be missing; the port's name is
    // then left empty.
    const TComPortItem* port = device->Parent() ? device->Parent()->Parent() : nullptr;
    QStringList caption{tr("%1 at address %2 of %3")
                            .arg(device->NameAndMarks(true))
                            .arg(device->FAddress)
                            .arg(port ? port->Name() : QString())};
    if (data.Start.isValid() && !data.Rows().empty()) {
        // Row times count in milliseconds from the start of the watch. With a start at 14:00:00, a
        // last row at 90500 ms gives 14:01:30.
        const QDateTime from = data.Start.addMSecs(data.Rows().front().TimeMs);
        const QDateTime to = data.Start.addMSecs(data.Rows().back().TimeMs);
        // To the second: a watch may last a minute.
        const auto text = [](const QDateTime& t, bool withDate) {
            const QString time = t.time().toString(QStringLiteral("HH:mm:ss"));
            return withDate ? QLocale().toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ') + time : time;
        };
        // The end carries a date only when the watch ran past midnight, as the start already shows
        // the day.
        caption << tr("From %1 to %2").arg(text(from, true), text(to, from.date() != to.date()));
    }
    return caption;
}

void TWatchFrame::ExportPng()
{
    const QString path = FQuestions.AskFileName(true, QStringLiteral("LiveValues.png"),
                                                tr("PNG image (*.png);;All files (*)"));
    // An empty path means that no file was chosen, so the export ends without a message.
    if (path.isEmpty())
        return;
    // SaveImageFile() returns the reason of a failure, and an empty text means success. The
    // picture is taken only after the file question was answered, so it shows the plot as it is
    // then.
    if (const QString why = SaveImageFile(path, FPlot->Picture(PictureCaption()), "PNG"); !why.isEmpty()) {
        FQuestions.Tell(PlainTextHtml(tr("The plot could not be saved to %1: %2")
                                          .arg(QDir::toNativeSeparators(path), why)),
                        diError);
        return;
    }
    emit StatusMessage(tr("Plot saved as %1").arg(QDir::toNativeSeparators(path)));
}
