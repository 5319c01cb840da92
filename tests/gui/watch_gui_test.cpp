// The live values in the window: "Watch" on registers selected in the grid opens the pane, the
// plot and the table follow the rounds, other work on the line goes ahead, and the exports save.
#include "gui/registers/registermodel.h"
#include "gui/registers/registersframe.h"
#include "gui/registers/registerview.h"
#include "gui/watch/trendplot.h"
#include "gui/watch/watchframe.h"
#include "core/workspace/watchtool.h"
#include "workspacebus.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QImage>
#include <QLegendMarker>
#include <QMenu>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>
#include <tuple>
#include <QValueAxis>

namespace {
// The workspace on the simulated bus with one known device on COM1, plus helpers that select
// registers and wait for rounds of the watch.
class WatchInTheWindow : public WorkspaceOnTheBus
{
protected:
    WatchInTheWindow()
    {
        TComPorts& ports = Settings->COMPorts();
        // Enters a device at address 1 with type code $00C8 as if a scan had found it. This must
        // come before InitComPorts(), which builds the tree from the ports' lists.
        ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("1=$00C8"));
        Frame->InitComPorts();
    }
    // Selects the rows of those registers in the grid.
    void selectRegisters(const QStringList& names)
    {
        auto* grid = Frame->Registers()->findChild<TRegisterView*>(QStringLiteral("vstRegisters"));
        // The cast is unchecked: it relies on the grid showing the registers through a proxy
        // model.
        auto* filter = static_cast<QSortFilterProxyModel*>(grid->model());
        TRegisterModel* model = Frame->Registers()->Model();
        grid->selectionModel()->clearSelection();
        TRegisters& regs = Frame->SelectedDevice()->Regs();
        for (int i = 0; i < regs.Count(); ++i)
            if (names.contains(regs.Items(i).Name)) {
                // Two translations are needed: from the register to its row in the source model,
                // then to the row the grid shows. A register that the filter hides maps to an
                // invalid index and isn't selected.
                const QModelIndex row =
                    filter->mapFromSource(model->index(model->RowOf(&regs.Items(i)), 0));
                // Select adds to the rows chosen so far, which is why the old selection is cleared
                // before the loop. Rows widens the single cell to its whole row.
                grid->selectionModel()->select(
                    row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
    }
    TWatchFrame* pane() const { return Form->Watch(); }
    size_t rows() const { return pane()->Tool()->Data().Rows().size(); }
    bool rowsReach(size_t n) const
    {
        // Waiting this way keeps the event loop running, so results can arrive meanwhile. It
        // returns false after 20 seconds, so callers have to assert it.
        return QTest::qWaitFor([&] { return rows() >= n; }, 20000);
    }
};
} // namespace

TEST_F(WatchInTheWindow, SelectedRegistersBecomeAPlotThatOtherWorkOnTheLineInterrupts)
{
    // A device must be selected first, since selectRegisters() takes its registers from
    // SelectedDevice().
    select(1, 0);
    QAction* watch = action("actWatch");
    EXPECT_EQ(watch->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_TRUE(Frame->Registers()->findChild<QMenu*>(QStringLiteral("pmRegs"))->actions().contains(watch));
    auto* dock = Form->findChild<QDockWidget*>(QStringLiteral("dwWatch"));
    EXPECT_FALSE(dock->isVisible());

    selectRegisters({"Measured value", "Decimal point"});
    ASSERT_TRUE(watch->isEnabled());
    watch->trigger();
    EXPECT_TRUE(dock->isVisible());
    TTrendPlot* plot = pane()->Plot();
    EXPECT_EQ(plot->SeriesCount(), 2);
    ASSERT_TRUE(rowsReach(3));
    QStringList legend;
    // Only series with a visible legend marker are collected. The exact comparison below therefore
    // also fails if a register is listed twice.
    for (QAbstractSeries* s : plot->chart()->series())
        if (!plot->chart()->legend()->markers(s).isEmpty() &&
            plot->chart()->legend()->markers(s).first()->isVisible())
            legend << s->name();
    EXPECT_EQ(legend, (QStringList{"Measured value (mV)", "Decimal point"}));
    EXPECT_GE(plot->PointCount(0), 1);
    auto* stats = pane()->findChild<QTableWidget*>(QStringLiteral("tblWatchStats"));
    ASSERT_EQ(stats->rowCount(), 2);
    EXPECT_EQ(stats->item(0, 0)->text(), QStringLiteral("Measured value"));
    EXPECT_FALSE(stats->item(0, 1)->text().isEmpty());
    EXPECT_TRUE(stats->item(0, 4)->text().endsWith(QStringLiteral(" mV"))) << "the mean has its unit";

    // The watch leaves the line to a read: the command stays enabled and the watch goes on.
    ASSERT_TRUE(action("actRead")->isEnabled());
    action("actRead")->trigger();
    // Equal counts alone would also hold at zero and zero, before the read has taken the port,
    // hence the second condition.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Busy.count() == Freed.count() && Busy.count() > 0; }, 20000));
    // Counted after the read, and two more rounds are asked for, as the first might already have
    // been under way.
    const size_t afterRead = rows();
    ASSERT_TRUE(rowsReach(afterRead + 2));

    // Pause keeps the values and reads nothing; pressed again, the watch goes on.
    auto* pause = pane()->findChild<QAbstractButton*>(QStringLiteral("btnWatchPause"));
    pause->click();
    EXPECT_EQ(pane()->Tool()->State(), TWatchTool::wsPaused);
    // The state changes with the click, but the worker ends in its own time, so the thread count
    // needs a wait.
    ASSERT_TRUE(QTest::qWaitFor([] { return TMBThreads::Instance().Count() == 0; }, 20000));
    pause->click();
    EXPECT_EQ(pane()->Tool()->State(), TWatchTool::wsPolling);
    // The argument is evaluated once, before the wait, so this asks for one round more than there
    // are now.
    ASSERT_TRUE(rowsReach(rows() + 1));
    pane()->findChild<QAbstractButton*>(QStringLiteral("btnWatchStop"))->click();
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([] { return TMBThreads::Instance().Count() == 0; }, 20000));

    // Both exports save what is shown.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("values.csv")), png = dir.filePath(QStringLiteral("plot.png"));
    // The names are in the order of the clicks below: the table first, then the picture.
    Presenter.FileNames = {csv, png};
    pane()->findChild<QAbstractButton*>(QStringLiteral("btnWatchExportCsv"))->click();
    pane()->findChild<QAbstractButton*>(QStringLiteral("btnWatchExportPng"))->click();
    QFile saved(csv);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // An exact match is possible because the watch was stopped before the export, so no round is
    // added between saving and comparing.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), pane()->Tool()->Data().Csv());
    // The picture says above the plot what was watched on which line, and when.
    const QImage picture(png);
    // A picture that failed to load would have height 0 and fail here too.
    EXPECT_GT(picture.height(), pane()->Plot()->grab().height());
    const QStringList caption = pane()->PictureCaption();
    ASSERT_EQ(caption.size(), 2);
    EXPECT_EQ(caption[0], QStringLiteral("UMX-200 (tag 0, S/N 0021P0457) at address 1 of COM1"));
    // The pattern fixes the two times and leaves open how the date before them is written.
    EXPECT_TRUE(caption[1].contains(QRegularExpression(QStringLiteral(R"(^From .* \d\d:\d\d:\d\d to \d\d:\d\d:\d\d$)"))))
        << caption[1].toStdString();
}

TEST_F(WatchInTheWindow, EveryControlOfThePaneHasAnAccessibleName)
{
    // The search goes through all levels and also returns containers and labels, so the loop picks
    // out the kinds a user operates or reads values from.
    const QList<QWidget*> controls = pane()->findChildren<QWidget*>();
    int named = 0;
    for (QWidget* w : controls) {
        if (!(qobject_cast<QAbstractButton*>(w) || qobject_cast<QSpinBox*>(w) ||
              qobject_cast<QTableWidget*>(w) || qobject_cast<TTrendPlot*>(w)))
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->accessibleName().isEmpty());
        ++named;
    }
    // Without this lower bound the test would pass even if the loop had found no control.
    EXPECT_GE(named, 9); // 5 buttons, the markers box, the period, the table and the plot
}

// Rounds the device left unanswered break the plotted line, followed and zoomed in; rounds that
// leave the history take their piece with them.
TEST(TrendPlot, TheLineBreaksAcrossUnansweredRounds)
{
    // The 40 bounds the history in rounds; the last part of the test depends on it.
    TWatchData data({{1, QStringLiteral("Level"), QStringLiteral("V"), 1}}, 40);
    TTrendPlot plot;
    plot.resize(800, 400);
    plot.show();
    plot.SetColumns(data.Columns);
    // Rounds 10 to 14 have no value. That leaves 30 - 5 = 25 points in two pieces, rounds 0 to 9
    // and 15 to 29.
    for (int i = 0; i < 30; ++i)
        data.Append({i * 100, {i >= 10 && i < 15 ? NAN : double(i % 7)}});
    plot.Refresh(data);
    EXPECT_EQ(plot.PieceCount(0), 2);
    EXPECT_EQ(plot.PointCount(0), 25);
    QCoreApplication::processEvents();
    QStringList legend;
    // The two pieces must still share a single legend entry.
    for (QAbstractSeries* s : plot.chart()->series())
        for (QLegendMarker* m : plot.chart()->legend()->markers(s))
            if (m->isVisible())
                legend << s->name();
    EXPECT_EQ(legend, QStringList{"Level (V)"});

    // The middle of the plot, where the gap is.
    const QRectF area = plot.chart()->plotArea();
    // Zooms to the middle half of the width. The rounds span 0 to 2.9 s, so this is roughly 0.7 to
    // 2.2 s, with the gap at 1.0 to 1.4 s inside.
    plot.chart()->zoomIn(QRectF(area.left() + area.width() / 4, area.top(), area.width() / 2, area.height()));
    plot.Refresh(data);
    EXPECT_EQ(plot.PieceCount(0), 2);
    plot.ResetZoom();

    // 52 rounds were added in all and 40 are kept, 12 to 51. Rounds 12 to 14 are still empty, but
    // no point is left before them, so one piece remains.
    for (int i = 30; i < 52; ++i) // the rounds before the gap leave
        data.Append({i * 100, {double(i % 7)}});
    plot.Refresh(data);
    EXPECT_EQ(plot.PieceCount(0), 1);
}

TEST(TrendPlot, AxesTickAtRoundStepsInTheUsersNumbers)
{
    // The step is the smallest of 1, 2 or 5 times a power of ten that needs no more than the given
    // number of steps. 31.4 / 8 = 3.9 goes up to 5, and 31.4 / 2 = 15.7 up to 20. An empty span
    // gives 1.
    for (const auto& [span, ticks, step] : {std::tuple{31.4, 8, 5.0}, {31.4, 2, 20.0}, {1.0, 10, 0.1},
                                            {0.0173, 5, 0.005}, {250.0, 5, 50.0}, {10.0, 5, 2.0}, {0.0, 5, 1.0}})
        EXPECT_DOUBLE_EQ(TTrendPlot::RoundStep(span, ticks), step) << span << "/" << ticks;
    EXPECT_EQ(TTrendPlot::StepDecimals(5.0), 0);
    EXPECT_EQ(TTrendPlot::StepDecimals(0.5), 1);
    EXPECT_EQ(TTrendPlot::StepDecimals(0.005), 3);

    const QLocale before;
    // German is the default only while the plot is built, so the decimal comma expected below
    // shows that the plot took its locale then. Restoring it before the first check keeps a
    // failure from leaving it set for other tests.
    QLocale::setDefault(QLocale(QLocale::German));
    TWatchData data({{1, QStringLiteral("Level"), QStringLiteral("V"), 1}});
    for (int i = 0; i < 315; ++i) // 31.4 s, the values 1.000 to 1.157
        data.Append({i * 100, {1.0 + i * 0.0005}});
    TTrendPlot plot;
    QLocale::setDefault(before);
    plot.resize(800, 400);
    plot.show();
    plot.SetColumns(data.Columns);
    plot.Refresh(data);
    QCoreApplication::processEvents();
    EXPECT_EQ(plot.chart()->locale().decimalPoint(), QStringLiteral(","));
    EXPECT_TRUE(plot.chart()->localizeNumbers());
    for (QAbstractAxis* a : plot.chart()->axes()) {
        auto* axis = qobject_cast<QValueAxis*>(a);
        ASSERT_NE(axis, nullptr);
        SCOPED_TRACE(axis->titleText().toStdString());
        EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
        // Anchored at zero, the ticks fall on multiples of the step, such as 0, 5 and 10, wherever
        // the visible range begins.
        EXPECT_EQ(axis->tickAnchor(), 0.0);
        // Divides out the power of ten: 0.05 / 0.01 = 5. The comparison below allows for rounding
        // in that division.
        const double mantissa = axis->tickInterval() / std::pow(10.0, std::floor(std::log10(axis->tickInterval())));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
            << axis->tickInterval();
        EXPECT_LE((axis->max() - axis->min()) / axis->tickInterval(), 20);
        // The labels have just the decimals the step needs: a step of 0.05 gives "%.2f".
        EXPECT_EQ(axis->labelFormat(), QStringLiteral("%.%1f").arg(TTrendPlot::StepDecimals(axis->tickInterval())));
    }
}
