/*
 * Builds the panel that lists captured bus frames, filters them, sums them up in a line of
 * statistics and saves them. The frames stay in FModel; FFilter stands between it and the table,
 * so the line, address and kind controls change only what is shown. Each Updated signal of the
 * model adds new lines to the line box, refreshes the statistics and scrolls if wanted. Listening
 * goes through FListenTool, whose Started and Ended signals set the button's caption and the port
 * box. Save writes either the filtered rows or everything the model holds.
 */
#include "gui/capture/trafficframe.h"
#include "core/app/userquestions.h"
#include "gui/base/logtable.h"
#include "gui/capture/trafficmodel.h"
#include "core/capture/tracefile.h"
#include "core/modbus/comports.h"
#include "core/workspace/listentool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The model, ports, listening tool and questions are held by reference and must outlive the frame.
TTrafficFrame::TTrafficFrame(TTrafficModel& model, TComPorts& ports, TListenTool& listen,
                             TUserQuestions& questions,
                             QWidget* parent)
    : QWidget(parent), FModel(model), FPorts(ports), FListenTool(listen), FQuestions(questions)
{
    setObjectName(QStringLiteral("TrafficFrame"));
    FFilter = new TTrafficFilter(this);
    FFilter->setSourceModel(&FModel);

    FLine = new QComboBox(this);
    FLine->setObjectName(QStringLiteral("cbTrafficLine"));
    FLine->setAccessibleName(tr("Line"));
    // The empty string as item data stands for every line; ShowStatistics tests for it.
    FLine->addItem(tr("All lines"), QString());
    FLine->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FAddress = new QSpinBox(this);
    FAddress->setObjectName(QStringLiteral("seTrafficAddress"));
    FAddress->setAccessibleName(tr("Address"));
    // The range starts one below the lowest address: a spin box shows its special text at the
    // minimum, so -1 reads "All addresses" and 0 stays a normal choice.
    FAddress->setRange(-1, 255);
    FAddress->setValue(-1);
    FAddress->setSpecialValueText(tr("All addresses"));
    // Stepping down past 0 is hard to find: one click shows every address again.
    auto* allAddresses = new QToolButton(this);
    allAddresses->setObjectName(QStringLiteral("btnTrafficAllAddresses"));
    allAddresses->setText(QStringLiteral("\u2715"));
    allAddresses->setToolTip(tr("Show every address"));
    allAddresses->setAccessibleName(tr("Show every address"));
    // Matches the starting value of -1; from then on the valueChanged handler below keeps the
    // button in step.
    allAddresses->setEnabled(false);
    connect(allAddresses, &QToolButton::clicked, this, [this] { FAddress->setValue(-1); });
    FKind = new QComboBox(this);
    FKind->setObjectName(QStringLiteral("cbTrafficKind"));
    FKind->setAccessibleName(tr("Frames"));
    FKind->addItem(tr("All frames"), int(TTrafficFilter::TKind::All));
    FKind->addItem(tr("Requests"), int(TTrafficFilter::TKind::Requests));
    FKind->addItem(tr("Answers"), int(TTrafficFilter::TKind::Answers));
    FKind->addItem(tr("Errors and timeouts"), int(TTrafficFilter::TKind::Errors));
    FKind->addItem(tr("Thrown away"), int(TTrafficFilter::TKind::Discarded));
    auto* pause = new QCheckBox(tr("Pause"), this);
    pause->setObjectName(QStringLiteral("chbTrafficPause"));
    // Named apart from the live values' Pause and the event log's Autoscroll.
    pause->setAccessibleName(tr("Pause the traffic"));
    FAutoscroll = new QCheckBox(tr("Autoscroll"), this);
    FAutoscroll->setObjectName(QStringLiteral("chbTrafficAutoscroll"));
    FAutoscroll->setAccessibleName(tr("Follow the newest frames"));
    FAutoscroll->setChecked(true);
    auto* clear = new QPushButton(tr("Clear"), this);
    clear->setObjectName(QStringLiteral("btnTrafficClear"));
    auto* save = new QPushButton(tr("Save..."), this);
    save->setObjectName(QStringLiteral("btnTrafficSave"));
    // Listening to a line that another master drives: the program sends nothing on it.
    FListenPort = new QComboBox(this);
    FListenPort->setObjectName(QStringLiteral("cbListenPort"));
    FListenPort->setAccessibleName(tr("Line to listen to"));
    FListen = new QPushButton(tr("Listen"), this);
    FListen->setObjectName(QStringLiteral("btnListen"));
    FListen->setToolTip(tr("Hear the frames of another master on this serial line, sending "
                           "nothing"));
    FStatistics = new QLabel(this);
    FStatistics->setObjectName(QStringLiteral("lblTrafficStats"));
    FStatistics->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FStatistics->setWordWrap(true);

    FList = new QTableView(this);
    FList->setObjectName(QStringLiteral("tvTraffic"));
    FList->setAccessibleName(tr("Traffic"));
    // The model has to be set before the widths, because the header has no sections to resize
    // without one.
    FList->setModel(FFilter);
    // Known column widths, too, keep insertions cheap.
    SetUpLogTable(FList);
    QHeaderView* header = FList->horizontalHeader();
    const QFontMetrics metrics(FList->font());
    const int padding = 2 * metrics.averageCharWidth() + 8;
    // Takes the wider of the sample and the column's heading and adds the padding. With a sample
    // of 70 pixels, a heading of 40 and an average character of 7, the padding is 22 and the
    // column 92.
    auto fit = [&](int column, const QString& sample) {
        header->resizeSection(column, qMax(metrics.horizontalAdvance(sample),
                                           metrics.horizontalAdvance(FModel.headerData(
                                               column, Qt::Horizontal).toString())) + padding);
    };
    fit(TTrafficModel::colTime, QStringLiteral("00:00:00.000"));
    fit(TTrafficModel::colLine, QStringLiteral("COM10"));
    fit(TTrafficModel::colAddress, QStringLiteral("255"));
    fit(TTrafficModel::colDirection, tr("from device"));
    header->resizeSection(TTrafficModel::colSummary, 42 * metrics.averageCharWidth());
    header->setStretchLastSection(true);

    connect(FLine, &QComboBox::currentIndexChanged, this, [this] {
        FFilter->SetLine(FLine->currentData().toString());
        ShowStatistics();
    });
    connect(FAddress, &QSpinBox::valueChanged, this, [this, allAddresses](int address) {
        FFilter->SetAddress(address);
        allAddresses->setEnabled(address >= 0);
        ShowStatistics();
    });
    // The kind narrows only the rows. The statistics are counted by line and address, so they need
    // no refresh here.
    connect(FKind, &QComboBox::currentIndexChanged, this, [this] {
        FFilter->SetKind(TTrafficFilter::TKind(FKind->currentData().toInt()));
    });
    connect(pause, &QCheckBox::toggled, &FModel, &TTrafficModel::SetPaused);
    connect(clear, &QPushButton::clicked, &FModel, &TTrafficModel::Clear);
    connect(save, &QPushButton::clicked, this, &TTrafficFrame::Save);
    connect(FListen, &QPushButton::clicked, this, &TTrafficFrame::ToggleListening);
    // The caption follows the tool's signals and not the click, so it is also right when listening
    // ends without one.
    connect(&FListenTool, &TListenTool::Started, this, [this] {
        FListen->setText(tr("Stop listening"));
        UpdateListenPorts();
    });
    connect(&FListenTool, &TListenTool::Ended, this, [this](const QString& failure) {
        FListen->setText(tr("Listen"));
        UpdateListenPorts();
        // An empty text is a normal end and needs no message.
        if (!failure.isEmpty())
            FQuestions.Tell(PlainTextHtml(failure), diError);
    });
    connect(&FModel, &TTrafficModel::Updated, this, [this] {
        UpdateLines();
        ShowStatistics();
        // Checked at each update, so a user who clears the box keeps the place in the list while
        // frames arrive.
        if (FAutoscroll->isChecked())
            FList->scrollToBottom();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(FLine);
    top->addWidget(FAddress);
    top->addWidget(allAddresses);
    top->addWidget(FKind);
    top->addWidget(pause);
    top->addWidget(FAutoscroll);
    top->addStretch(1);
    top->addWidget(FListenPort);
    top->addWidget(FListen);
    top->addWidget(clear);
    top->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(top);
    layout->addWidget(FList, 1);
    layout->addWidget(FStatistics);
    UpdateLines();
    ShowStatistics();
    FList->scrollToBottom();
}

void TTrafficFrame::showEvent(QShowEvent* event)
{
    // The box is filled again at each showing, as the ports may have changed while the panel was
    // hidden.
    UpdateListenPorts();
    QWidget::showEvent(event);
}

void TTrafficFrame::UpdateListenPorts()
{
    // Read before clear, which would lose it. An empty box gives 0 here.
    const int chosen = FListenPort->currentData().toInt();
    FListenPort->clear();
    // Network ports are left out: listening needs a serial line.
    for (int i = 0; i < FPorts.Count(); ++i)
        if (!FPorts.Items(i).IsNetwork())
            FListenPort->addItem(FPorts.Items(i).Name(), FPorts.Items(i).Number);
    // A running session's port wins over the earlier choice; Listening is negative when there is
    // none. If the wanted port is no longer listed, the box stays on its first entry.
    if (const int at = FListenPort->findData(FListenTool.Listening() >= 0 ? FListenTool.Listening() : chosen); at >= 0)
        FListenPort->setCurrentIndex(at);
    // The port cannot be changed during a session, while the button stays usable to stop it as
    // long as a port is listed.
    FListenPort->setEnabled(FListenTool.Listening() < 0);
    FListen->setEnabled(FListenPort->count() > 0);
}

void TTrafficFrame::ToggleListening()
{
    if (FListenTool.Listening() >= 0)
        return FListenTool.Stop();
    // The box holds a port number, not an index, so the port is looked up afresh; if it is no
    // longer there, nothing starts.
    const int index = FPorts.IndexByNumber(FListenPort->currentData().toInt());
    if (index >= 0)
        FListenTool.Start(FPorts.Items(index));
}

void TTrafficFrame::UpdateLines()
{
    // Lines are only added, so the chosen filter keeps its place in the box even after the model
    // is cleared.
    for (const QString& line : FModel.Statistics().Lines())
        if (FLine->findData(line) < 0)
            FLine->addItem(line, line);
}

void TTrafficFrame::ShowStatistics()
{
    const QString line = FLine->currentData().toString();
    const int address = FAddress->value();
    QString text;
    if (line.isEmpty()) {
        // With two lines and address 7 chosen, the counts of address 7 on both lines are merged
        // into one result.
        TBusCounts all;
        // The address filter holds on every line as on one.
        for (const QString& l : FModel.Statistics().Lines())
            all.Merge(FModel.Statistics().Of(l, address));
        text = TBusStatistics::Text(all);
    } else {
        text = TBusStatistics::Text(FModel.Statistics().Of(line, address));
    }
    if (FModel.Lost())
        text += QLatin1String("; ") +
                tr("frames lost while the panel was paused or behind: %1").arg(FModel.Lost());
    FStatistics->setText(text);
    FStatistics->setAccessibleName(tr("Statistics: %1").arg(text));
}

void TTrafficFrame::Save()
{
    // Only what the filter shows, or every frame: asked when the filter hides some.
    bool filtered = false;
    // Fewer rows in the filter than in the model means that frames are hidden. With 120 of 5000
    // shown, Yes saves 120, No saves 5000 and Cancel saves nothing; with equal counts no question
    // is asked.
    if (FFilter->rowCount() < FModel.rowCount()) {
        const TDialogButton answer = FQuestions.Ask(
            {.Icon = diQuestion,
             .Buttons = {dbYes, dbNo, dbCancel},
             .Default = dbYes,
             .Html = PlainTextHtml(tr("The filter shows %1 of the %2 frames. Save only those?\r\n\r\n"
                                      "Yes saves what the filter shows, No saves everything.")
                                       .arg(QLocale().toString(FFilter->rowCount()),
                                            QLocale().toString(FModel.rowCount())))});
        if (answer == dbCancel)
            return;
        filtered = answer == dbYes;
    }
    // Year first and down to the second, so the proposed names sort by time.
    const QString proposed = QStringLiteral("traffic-%1.pcap")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString path = FQuestions.AskFileName(
        true, proposed,
        tr("Wireshark capture (*.pcap);;CSV table (*.csv);;Text (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    TTraceFile file;
    QString error;
    if (!file.Open(path, error)) {
        // The message is shown as HTML, so characters such as < or & in it have to be escaped.
        FQuestions.Tell(error.toHtmlEscaped(), diError);
        return;
    }
    // The count is the model's total, in a filtered file as well.
    file.WriteLost(FModel.Lost());
    if (filtered) {
        std::vector<TBusFrame> shown;
        shown.reserve(size_t(FFilter->rowCount()));
        // Filter rows are not model rows: row 0 of the filter may be row 37 of the model, so each
        // one is mapped back before its frame is copied.
        for (int row = 0; row < FFilter->rowCount(); ++row)
            shown.push_back(FModel.Frame(FFilter->mapToSource(FFilter->index(row, 0)).row()));
        file.Write(shown);
    } else {
        file.Write(FModel.Frames());
    }
    // Fetched before the file is closed, but shown only if closing succeeds. A failed Close is
    // reported as an error instead, and a file without such lines is saved without a status
    // message.
    const QString lines = file.PcapLines();
    if (!file.Close(error))
        FQuestions.Tell(error.toHtmlEscaped(), diError);
    else if (!lines.isEmpty())
        emit StatusMessage(tr("Saved; the lines are the networks %1").arg(lines));
}
