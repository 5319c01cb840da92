// The traffic panel's table and its filter, checked as item models while a small ring and a small
// row bound make them drop frames.
#include "core/modbus/buscapture.h"
#include "gui/capture/trafficmodel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {
// A read request of one register to the address, on the line.
TBusFrame request(int address, const char* line = "COM1")
{
    TBusFrame f;
    f.Line = QLatin1String(line);
    f.Bytes = QByteArray::fromHex("0003000100016c0a");
    f.Bytes[0] = char(address);
    return f;
}

QList<int> addresses(const QAbstractItemModel& model)
{
    QList<int> shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, TTrafficModel::colAddress).data().toInt();
    return shown;
}
} // namespace

TEST(TrafficModel, KeepsTheNewestRowsWithinItsBoundAndCountsWhatTheRingLost)
{
    TBusCapture ring(8);
    ring.SetEnabled(true);
    TTrafficModel model(ring, nullptr, 5);
    TTrafficFilter shown;
    shown.setSourceModel(&model);
    QAbstractItemModelTester modelCheck(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester filterCheck(&shown, QAbstractItemModelTester::FailureReportingMode::Fatal);

    for (int a = 1; a <= 3; ++a)
        ring.Add(request(a));
    model.Pull();
    EXPECT_EQ(addresses(model), (QList<int>{1, 2, 3}));
    for (int a = 4; a <= 7; ++a)
        ring.Add(request(a));
    model.Pull();
    EXPECT_EQ(addresses(model), (QList<int>{3, 4, 5, 6, 7})); // the oldest went first
    EXPECT_EQ(model.Lost(), 0u);

    for (int a = 8; a <= 17; ++a) // more than the ring holds: the two oldest are lost
        ring.Add(request(a));
    model.Pull();
    EXPECT_EQ(model.Lost(), 2u);
    model.Pull(); // the rest of what the ring holds, beyond one batch of the bound
    EXPECT_EQ(addresses(model), (QList<int>{13, 14, 15, 16, 17}));
    EXPECT_EQ(model.Statistics().Of(QStringLiteral("COM1")).Requests, 15);

    shown.SetAddress(15);
    EXPECT_EQ(addresses(shown), (QList<int>{15}));
    shown.SetAddress(-1);
    ring.Add(request(18, "COM2"));
    model.Pull();
    shown.SetLine(QStringLiteral("COM2"));
    EXPECT_EQ(addresses(shown), (QList<int>{18}));
    model.Clear();
    EXPECT_EQ(shown.rowCount(), 0);
}
