// Closing the main window while a firmware update runs on the simulated bus.
#include "core/app/appsettings.h"
#include "gui/app/guieventlog.h"
#include "gui/app/mainform.h"
#include "firmwarebus.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "scriptedpresenter.h"
#include "scriptedquestions.h"
#include "core/specialfunctions/updfirmwarethr.h"
#include "core/workers/detectdevices.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// The worker runs against the simulated bus while the form is asked to close twice, once during
// the update and once after it.
TEST(ClosingTheMainWindow, IsRefusedWhileAFirmwareUpdateRunsAndAllowedAfterIt)
{
    FirmwareBus bus(Umx200Device());
    TAppSettings settings{ProgramCatalogue()};
    settings.LoadSettings();
    ScriptedQuestions logQuestions;
    TGuiEventLog log{logQuestions};
    ScriptedPresenter presenter;
    TMainForm form(settings, log, presenter);
    form.show();

    TComPortItem port;
    port.Number = 1;
    port.SetBaudrate(19200);
    port.Timeout = 200;
    TMBMasterRTU master;
    // The device's information is read through this master first, and the port is closed again
    // before the worker starts.
    ASSERT_EQ(master.OpenPort(bus.Bus().PortPath(1)), 1);
    master.SetMBSpeedAndFormat(19200, 0);
    master.SetMBTimeout(200);
    TDevice* device = port.Devices().AddInitialized(2, 0x00C8, ProgramCatalogue());
    ASSERT_TRUE(device);
    ASSERT_TRUE(ReadDeviceInfo(master, *device, 2));
    master.ClosePort();

    // The handler writes to this local by reference, so the test must not end normally before the
    // worker has; the wait below sees to that.
    bool ended = false;
    auto* worker = new TMBUpdFirmwareThr(device, std::nullopt, nullptr);
    worker->SetOnTerminate([&ended](TModbusThr*) { ended = true; });
    worker->start();
    {
        // The answer is queued first because close() brings up the warning and needs a reply
        // before it returns.
        presenter.Script({dbOK});
        EXPECT_FALSE(form.close()) << "closed in the middle of an update";
        ASSERT_EQ(presenter.Dialogs.size(), 1);
        EXPECT_EQ(presenter.Dialogs[0].Icon, diWarning);
        EXPECT_TRUE(presenter.Dialogs[0].Text.contains(QStringLiteral("firmware update")));
        EXPECT_TRUE(form.isVisible());
    }
    // Waits up to two minutes for both the end handler and an empty worker registry, with events
    // processed meanwhile.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ended && TMBThreads::Instance().Count() == 0; }, 120000));
    EXPECT_TRUE(form.close());
}
