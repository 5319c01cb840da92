// The register page's work on the simulated bus: write with its warning and the read that
// follows, the port following a new baud rate, the logic test and templates.
#include "core/model/template.h"
#include "toolsonthebus.h"
#include "core/workers/devicethr.h"
#include "core/workers/workerresults.h"
#include "core/workspace/registerpagetool.h"

#include <QFileInfo>
#include <QSignalSpy>

namespace {
// Each test starts from the state built here: the meter at address 1 of COM1 is shown in the page
// and has been read, so there are no edits and the port is free. Tests change registers through
// edit() and send them with write(), or call Page.Write() directly when they need to look at the
// page while it works.
class PageOnTheBus : public ToolsOnTheBus
{
protected:
    PageOnTheBus()
    {
        Meter = known(1, 1, "00C8");
        Page.ShowDevice(Meter); // never read: read now
        EXPECT_TRUE(idle());
        EXPECT_TRUE(Meter->FWasRead);
    }
    // Takes the first register of that name. An unknown name fails the test but still returns
    // register 0, so the caller holds a valid reference and runs on.
    TRegister& reg(const char* name) const
    {
        TRegisters& regs = Meter->Regs();
        for (int i = 0; i < regs.Count(); ++i)
            if (regs.Items(i).Name == QLatin1String(name))
                return regs.Items(i);
        ADD_FAILURE() << "no register " << name;
        return regs.Items(0);
    }
    // The raw value is set first and the page told afterwards, because RegisterEdited is what
    // makes the page react, as with a register that has dependents. The cast to quint64 keeps the
    // bits of a negative number.
    void edit(const char* name, qint64 value)
    {
        reg(name).SetCurrentRawValue(TRawValue::Make(TRawKind::Signed64, quint64(value)));
        Page.RegisterEdited(reg(name));
    }
    // Writes, then waits for the write, a question after it and the read that follows.
    void write()
    {
        // One wait is not enough: after the worker has gone, the question and the following read
        // may still sit in the event queue. processEvents lets them start and the second idle()
        // sees them out. A failed ASSERT here leaves write() but not the calling test.
        Page.Write();
        ASSERT_TRUE(idle());
        QCoreApplication::processEvents();
        ASSERT_TRUE(idle());
    }

    std::shared_ptr<TDevice> Meter;
    // Built after the base class, whose constructor creates Settings, and destroyed before the
    // base destructor stops the workers.
    TRegisterPageTool Page{*Settings, Ports, Questions};
};
} // namespace

TEST_F(PageOnTheBus, AWriteWarnsOnceAndARefusedValueStaysAnEditAfterTheReadThatFollows)
{
    Questions.Script({dbOK});
    edit("Filter", 2);
    edit("Note", 77);
    write();
    EXPECT_EQ(simRegister(1, 0, 0x11), 2);
    EXPECT_FALSE(reg("Filter").Changed());
    EXPECT_EQ(reg("Filter").LastOpStatus, mbsDone); // read back after the write
    // The read that follows must not replace the refused 77 with the device's value, or the user's
    // input would be lost.
    EXPECT_TRUE(reg("Note").Changed());
    EXPECT_EQ(reg("Note").CurrentRawValue().ToInt64(), 77);
    EXPECT_NE(reg("Note").LastOpStatus, mbsDone);
    ASSERT_EQ(Questions.Asked.size(), 1);
    EXPECT_TRUE(Questions.Asked[0].Html.contains(QStringLiteral("disconnect all actuators")));

    // Silenced by its box: the second write asks nothing.
    edit("Filter", 3);
    write();
    EXPECT_EQ(simRegister(1, 0, 0x11), 3);
    EXPECT_EQ(Questions.Asked.size(), 1);
}

TEST_F(PageOnTheBus, AWriteNamesWhatTheDeviceRefusedAndWhatItReadsBackOtherwise)
{
    // With true only edits count, and a page just read has none; with false the values read are
    // enough.
    EXPECT_FALSE(Page.HasValuesToWrite(true));
    EXPECT_TRUE(Page.HasValuesToWrite(false));
    Questions.Script({dbOK});
    edit("Filter", 2);
    edit("Note", 77);
    ASSERT_TRUE(Page.HasValuesToWrite(true));
    // The device puts its own value in place of the one written before the read that follows.
    bool changedByTheDevice = false;
    // The first WorkEnded comes between the write and its read. exchange returns false that once,
    // so register 11h goes from the written 2 to 1 before it is read; later signals change
    // nothing.
    QObject::connect(&Page, &TRegisterPageTool::WorkEnded, &Page, [&] {
        if (!std::exchange(changedByTheDevice, true))
            Line.Bus().WithDevice(1, 0, [](SimDevice& d) { d.SetRegister(0x11, 1); });
    });
    Page.Write(true);
    EXPECT_TRUE(Page.Working());
    // Working() stays true from the write through the read, so this one wait covers both.
    ASSERT_TRUE(WaitFor([&] { return !Page.Working(); }, 30000));
    EXPECT_EQ(reg("Filter").LastOpStatus, mbsDone) << "the read followed";
    ASSERT_EQ(Page.Unwritten().size(), 1u);
    EXPECT_EQ(Page.Unwritten()[0].Reg, &reg("Note"));
    EXPECT_EQ(Page.Unwritten()[0].Value.ToInt64(), 77);
    // The entry keeps the value that was written, 2, while the register itself now holds the 1
    // that was read.
    ASSERT_EQ(Page.ReadBackDiffers().size(), 1u);
    EXPECT_EQ(Page.ReadBackDiffers()[0].Reg, &reg("Filter"));
    EXPECT_EQ(Page.ReadBackDiffers()[0].Value.ToInt64(), 2);
    EXPECT_EQ(reg("Filter").DeviceRawValue().ToInt64(), 1);

    // Without the read after writing nothing is compared, and the page is done with the write.
    Settings->ReadAllAfterWriting = false;
    edit("Filter", 3);
    Page.Write(true);
    ASSERT_TRUE(WaitFor([&] { return !Page.Working(); }, 30000));
    EXPECT_EQ(simRegister(1, 0, 0x11), 3);
    EXPECT_EQ(Page.Unwritten().size(), 1u) << "the note is still an edit";
    // The Filter entry of the first write is gone too: the list speaks of the latest write.
    EXPECT_TRUE(Page.ReadBackDiffers().empty());
}

TEST_F(PageOnTheBus, AReadCountsTheRegistersItCouldNotRead)
{
    EXPECT_EQ(Page.Unread(), 0);
    port(1).RepeatCount = 0;
    Line.Bus().WithDevice(1, 0, [](SimDevice& d) { d.Faults().SilentRegisters.insert(0x11); });
    Page.Read();
    ASSERT_TRUE(WaitFor([&] { return !Page.Working(); }, 30000));
    EXPECT_NE(reg("Filter").LastOpStatus, mbsDone);
    // A lower bound, since Filter is sure to be missing but the test does not fix how many others
    // fail with it.
    EXPECT_GE(Page.Unread(), 1);

    Line.Bus().WithDevice(1, 0, [](SimDevice& d) { d.Faults().SilentRegisters.clear(); });
    Page.Read();
    ASSERT_TRUE(WaitFor([&] { return !Page.Working(); }, 30000));
    EXPECT_EQ(reg("Filter").LastOpStatus, mbsDone);
    // Back to zero after a full read, so the count belongs to the last read and does not add up.
    EXPECT_EQ(Page.Unread(), 0);
}

// The parameter is the user's answer to the question whether the port should follow the new baud
// rate.
class BaudrateOnTheBus : public PageOnTheBus, public ::testing::WithParamInterface<TDialogButton>
{
};

TEST_P(BaudrateOnTheBus, TakesThePortAlongOnlyWhenTheUserSaysYes)
{
    const bool yes = GetParam() == dbYes;
    // At the old speed the read that follows finds nothing: soon.
    port(1).Timeout = 60;
    port(1).RepeatCount = 0;
    // The first answer is for the write warning, the second for the baud rate question.
    Questions.Script({dbOK, GetParam()});
    bool portFreeWhenAsked = false;
    // The flag starts as false, so the check below also fails if the question never comes. The
    // port has to be free by then because a Yes changes its speed.
    Questions.OnAsk = [&](const TUserQuestion& q) {
        if (q.Html.contains(QStringLiteral("Baudrate was changed")))
            portFreeWhenAsked = !Ports.IsPortBusy(1);
    };
    QSignalSpy portChanged(&Page, &TRegisterPageTool::PortChanged);
    edit("Baud rate", 8); // 19200
    write();
    ASSERT_EQ(Questions.Asked.size(), 2);
    EXPECT_TRUE(portFreeWhenAsked);
    EXPECT_EQ(port(1).Baudrate(), yes ? 19200u : 9600u);
    EXPECT_EQ(portChanged.count(), yes ? 1 : 0);
    // The read that followed ran at the speed chosen.
    EXPECT_EQ(reg("Filter").LastOpStatus == mbsDone, yes);
}

// The lambda makes the test names end in /No and /Yes instead of an index.
INSTANTIATE_TEST_SUITE_P(Answers, BaudrateOnTheBus, ::testing::Values(dbNo, dbYes),
                         [](const auto& info) { return info.param == dbYes ? "Yes" : "No"; });

TEST_F(PageOnTheBus, ARegisterWithDependentsIsTriedWhenThePortIsFreeAndTheOldValueGoesBack)
{
    Questions.Script({dbOK});
    const quint16 before = simRegister(1, 0, 0x10);
    // Another device's read holds the port when the edit comes.
    TDevice* controller = port(1).Devices().AddInitialized(7, 0x0120, ProgramCatalogue());
    ASSERT_NE(controller, nullptr);
    auto* read = new TMBDeviceThr(controller, doReadAll, std::nullopt, nullptr);
    read->SetOnTerminate(
        [](TModbusThr* w) { TakeDeviceWorkerResult(*static_cast<TMBDeviceThr*>(w), {}); });
    read->start();
    // Without a busy port at this point the test would not show that the trial waits.
    ASSERT_TRUE(Ports.IsPortBusy(1));
    bool askedWhileBusy = false;
    Questions.OnAsk = [&](const TUserQuestion&) { askedWhileBusy = Ports.IsPortBusy(1); };
    // Picks a value that differs from the present one, 2 for 1 and 1 for anything else, so that
    // the edit is a real change.
    edit("Input type", before == 1 ? 2 : 1);
    // This wait also proves that the question came; askedWhileBusy alone would stay false without
    // one.
    ASSERT_TRUE(WaitFor([&] { return Questions.Asked.size() == 1; }, 10000));
    EXPECT_TRUE(Questions.Asked[0].Html.contains(QStringLiteral("test change the value")));
    EXPECT_FALSE(askedWhileBusy);
    ASSERT_TRUE(idle());
    EXPECT_EQ(simRegister(1, 0, 0x10), before); // the device keeps its value
    EXPECT_TRUE(reg("Input type").Changed());   // the edit waits to be written
}

TEST_F(PageOnTheBus, ATemplateLoadedForWritingIsBackedUpFirstAndStaysOutWhenItCannotBe)
{
    const QString path = Line.Home().File(QStringLiteral("meter.qtf"));
    // SaveTemplate returns the error text, so an empty string means success.
    ASSERT_EQ(Page.SaveTemplate(path), QString());
    const QString text = TTemplate::Read(path);
    const QString backups = Line.Home().File(QStringLiteral("backups"));
    // Changes the page's copy and not the simulated meter. The template now differs from it, so
    // loading must produce an edit.
    reg("Filter").SetDeviceRawValue(TRawValue::Make(TRawKind::Signed64, 3)); // changed meanwhile

    // Only looked at: nothing is kept.
    const auto looked = Page.LoadTemplate(text, QStringLiteral("meter.qtf"), false);
    EXPECT_EQ(looked.Result, TTemplate::lrLoaded);
    EXPECT_TRUE(looked.Backup.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(backups));
    EXPECT_TRUE(reg("Filter").Changed());
    Page.UndoAll();

    const auto kept = Page.LoadTemplate(text, QStringLiteral("meter.qtf"), true);
    ASSERT_FALSE(kept.Backup.isEmpty()) << kept.Error.toStdString();
    EXPECT_EQ(QFileInfo(kept.Backup).absolutePath(), QFileInfo(backups).absoluteFilePath());
    EXPECT_TRUE(reg("Filter").Changed());
    Page.UndoAll();

    // No backup can be written: the edits stay as they were.
    ASSERT_TRUE(QDir(backups).removeRecursively());
    // A plain file with the folder's name keeps the folder from being created. Only its existence
    // matters, so it is closed at once.
    QFile blocker(backups);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto refused = Page.LoadTemplate(text, QStringLiteral("meter.qtf"), true);
    // The result still says loaded, since the template itself could be read; the refusal shows in
    // Error.
    EXPECT_EQ(refused.Result, TTemplate::lrLoaded);
    EXPECT_TRUE(refused.Backup.isEmpty());
    EXPECT_FALSE(refused.Error.isEmpty());
    EXPECT_FALSE(reg("Filter").Changed());
}

TEST_F(PageOnTheBus, ATemplateBringsItsValuesBackAsEditsAndOneOfAnotherTypeChangesNothing)
{
    const QString path = Line.Home().File(QStringLiteral("meter.qtf"));
    // One name for saving and one for each of the two openings, all the same file.
    Questions.FileNames = {path, path, path};
    Page.SaveTemplateAs();
    ASSERT_EQ(Questions.AskedFiles.size(), 1);
    EXPECT_TRUE(Questions.AskedFiles[0].first);
    EXPECT_TRUE(Questions.AskedFiles[0].second.startsWith(QStringLiteral("UMX-200_")));

    edit("Filter", 5);
    Page.UndoAll();
    EXPECT_FALSE(reg("Filter").Changed());
    reg("Filter").SetDeviceRawValue(TRawValue::Make(TRawKind::Signed64, 3)); // changed meanwhile
    Page.OpenTemplate();
    EXPECT_TRUE(reg("Filter").Changed());
    // The simulated register was not written in this test, so it still holds what the template
    // saved.
    EXPECT_EQ(reg("Filter").CurrentRawValue().ToInt64(), simRegister(1, 0, 0x11));

    // The controller is of another type: told, and its values stay.
    Page.ShowDevice(known(1, 7, "0120"));
    ASSERT_TRUE(idle());
    Questions.Script({dbOK});
    Page.OpenTemplate();
    ASSERT_EQ(Questions.Asked.size(), 1);
    EXPECT_EQ(Questions.Asked[0].Icon, diWarning);
    // Taken from the page, because reg() looks in Meter, which is no longer the device shown.
    const TRegisters& regs = Page.Device()->Regs();
    for (int i = 0; i < regs.Count(); ++i)
        EXPECT_FALSE(regs.Items(i).Changed()) << regs.Items(i).Name.toStdString();
}
