// The simulator serving a device of the user's type (--type) against mbpoll: registers at their
// defaults in the type's word order, writes outside the limits refused.
#include "core/catalogue/usercatalogue.h"
#include "testhome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {
// Values to write follow the port after "--", so that negative ones are no options.
QString mbpoll(const QString& port, QStringList args, int* rc, const QStringList& write = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("mbpoll"),
            QStringList{"-m", "rtu", "-b", "9600", "-P", "none", "-a", "5", "-1", "-o", "1", "-0"} + args +
                QStringList{port} + (write.isEmpty() ? QStringList() : QStringList{"--"} + write));
    p.waitForFinished(30000);
    *rc = p.exitCode();
    return QString::fromLocal8Bit(p.readAll());
}

QStringList values(const QString& out)
{
    QStringList v;
    auto it = QRegularExpression(QStringLiteral(R"(\[(\d+)\]:\s+(-?\d+))")).globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        // As the 16 bits on the wire, however mbpoll shows their sign.
        v << m.captured(1) + QLatin1Char('=') + QString::number(m.captured(2).toLongLong() & 0xFFFF);
    }
    return v;
}
} // namespace

TEST(DevsimType, ServesTheUsersTypeAtItsDefaultsAndKeepsItsLimits)
{
    TestHome home;
    TUserCatalogue(home.File(QStringLiteral("usertypes.db")), QString())
        .Import("address,kind,name,format,unit,decimals,access,min,max\r\n"
                "0x12,input,Frequency,f32,Hz,2,r,45,65\r\n"
                "0x20,input,Energy,u32-ws,kWh,0,r,70000,\r\n"
                "0x22,input,Hours,u32,h,0,r,70000,\r\n"
                "256,holding,Contrast,u16,%,0,rw,10,100\r\n"
                "257,holding,Offset,s16,V,1,rw,-5,5\r\n"
                "258,holding,Serial,u16,,0,r,,\r\n"
                "32,holding,Own register 32,u16,,0,rw,,\r\n",
                QStringLiteral("EM-3"), false);
    QProcess sim;
    sim.start(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon-devsim"),
              {"--home", home.Path(), "--type", "EM-3", "--addr", "5", "--port", "COM3"});
    ASSERT_TRUE(sim.waitForReadyRead(20000)) << sim.readAllStandardError().constData();
    ASSERT_EQ(sim.readLine().trimmed(), "ready");
    const QString port = QFileInfo(home.File(QStringLiteral("ports/COM3"))).symLinkTarget();
    ASSERT_FALSE(port.isEmpty());

    int rc = -1;
    // 45.0 as a float is 0x42340000, highest word first; 70000 = 0x00011170 lowest word first
    // in the one, highest first in the other.
    QString out = mbpoll(port, {"-t", "3", "-r", "18", "-c", "2"}, &rc);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_EQ(values(out), (QStringList{"18=16948", "19=0"}));
    out = mbpoll(port, {"-t", "3", "-r", "32", "-c", "4"}, &rc);
    EXPECT_EQ(values(out), (QStringList{"32=4464", "33=1", "34=1", "35=4464"})) << out.toStdString();
    // Holding registers: the lower limit where 0 is outside, else 0; register 32 is the type's
    // own, not the address register of our devices.
    out = mbpoll(port, {"-r", "256", "-c", "3"}, &rc);
    EXPECT_EQ(values(out), (QStringList{"256=10", "257=0", "258=0"})) << out.toStdString();
    out = mbpoll(port, {"-r", "32"}, &rc);
    EXPECT_EQ(values(out), (QStringList{"32=0"})) << out.toStdString();

    // Two values at a time: the simulator writes with function 16 only. A write is refused
    // whole when one of its values is outside its limits.
    out = mbpoll(port, {"-r", "256"}, &rc, {"101", "0"});
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Illegal data value"), Qt::CaseInsensitive)) << out.toStdString();
    out = mbpoll(port, {"-r", "256"}, &rc, {"55", "65485"}); // -5.1 V
    EXPECT_TRUE(out.contains(QStringLiteral("Illegal data value"), Qt::CaseInsensitive)) << out.toStdString();
    out = mbpoll(port, {"-r", "257"}, &rc, {"0", "7"}); // 258 is read only: exception 8
    EXPECT_NE(rc, 0) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Illegal data value"), Qt::CaseInsensitive)) << out.toStdString();
    out = mbpoll(port, {"-r", "256", "-c", "3"}, &rc);
    EXPECT_EQ(values(out), (QStringList{"256=10", "257=0", "258=0"})) << out.toStdString();
    out = mbpoll(port, {"-r", "256"}, &rc, {"55", "65486"}); // -5.0 V
    EXPECT_EQ(rc, 0) << out.toStdString();
    out = mbpoll(port, {"-r", "256", "-c", "2"}, &rc);
    EXPECT_EQ(values(out), (QStringList{"256=55", "257=65486"})) << out.toStdString();

    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(20000));
    EXPECT_EQ(sim.exitCode(), 0);
}
