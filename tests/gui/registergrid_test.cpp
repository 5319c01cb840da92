// The register grid: its rows, bands, filter and views, and every editor kind driven by keys, in
// the C locale and in German.
#include "core/workers/modbusthr.h"
#include "gui/base/actionstate.h"
#include "core/app/appsettings.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "scriptedquestions.h"
#include "testhome.h"
#include "gui/registers/registerfilter.h"
#include "gui/registers/registermodel.h"
#include "gui/registers/registersframe.h"
#include "gui/registers/registerview.h"
#include "gui/registers/valueeditors.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {
// The demo catalogue's devices, without a port: nothing goes to a bus.
class GridOfDemoDevice : public ::testing::Test
{
protected:
    // types.db has to be in the test's home before the settings and the device are made. The copy
    // is checked with EXPECT because ASSERT returns from the function, which a constructor does
    // not allow.
    explicit GridOfDemoDevice(quint16 mbid = 0x00C8)
    {
        const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
        EXPECT_TRUE(QFile::copy(bin.filePath(QStringLiteral("types.db")),
                                Home.File(QStringLiteral("types.db"))));
        Settings = std::make_unique<TAppSettings>(ProgramCatalogue());
        Devices.AddInitialized(1, mbid, ProgramCatalogue());
        Device = Devices.Shared(0);
        // Nothing ever reads this device, so it is marked as read by hand; tests supply its values
        // through setDeviceValue().
        Device->FWasRead = true;
    }
    // Works on the fixture's one device, with no selection needed. An unknown name fails the test
    // and yields register 0.
    TRegister& reg(const char* name) const
    {
        for (int i = 0; i < Device->Regs().Count(); ++i)
            if (Device->Regs().Items(i).Name == QLatin1String(name))
                return Device->Regs().Items(i);
        ADD_FAILURE() << "no register " << name;
        return Device->Regs().Items(0);
    }
    // Puts the register in the state a successful read would leave: the value is the device's own
    // and not an edit, and the status is done. Undo goes back to this value.
    void setDeviceValue(const char* name, qint64 value)
    {
        reg(name).SetDeviceRawValue(TRawValue::Make(TRawKind::Signed64, quint64(value)));
        reg(name).LastOpStatus = mbsDone;
    }

    // Members are destroyed in reverse order, so the home directory outlives the settings and
    // devices that were made from its files.
    TestHome Home;
    // A pointer, since it can be filled only after the constructor's body has copied types.db.
    std::unique_ptr<TAppSettings> Settings;
    TDevices Devices;
    std::shared_ptr<TDevice> Device;
};

class GridOfController : public GridOfDemoDevice
{
protected:
    // The type goes to the base because the base's constructor already creates the device.
    GridOfController() : GridOfDemoDevice(0x0120) {}
};

QStringList column(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}
} // namespace

TEST_F(GridOfDemoDevice, RowsFollowTheViewAndTheSettingsAndComeInBandsOfThree)
{
    TRegisterModel model(*Settings);
    // Attached before the first InitRegisters(), so each refill of the model is checked too; in
    // Fatal mode an inconsistency aborts the program. It is declared after the model and so is
    // destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // InitRegisters() applies the settings as they are at the call, so each change of a setting
    // below is followed by a new call.
    Settings->RegsView = 1;
    model.InitRegisters(Device);
    const QStringList advanced = column(model, TRegisterModel::colName);
    EXPECT_TRUE(advanced.contains(QStringLiteral("Device identifier")));
    EXPECT_TRUE(advanced.contains(QStringLiteral("Relay hysteresis")));
    const QStringList addresses = column(model, TRegisterModel::colRegister);
    EXPECT_TRUE(addresses.contains(QStringLiteral("[14h] bits 15…8")));
    EXPECT_TRUE(addresses.contains(QStringLiteral("[40h]:3")));

    Settings->RegsView = 0;
    model.InitRegisters(Device);
    const QStringList basic = column(model, TRegisterModel::colName);
    EXPECT_FALSE(basic.contains(QStringLiteral("Device identifier"))); // view 1 only
    EXPECT_TRUE(basic.contains(QStringLiteral("Modbus address")));
    EXPECT_LT(basic.size(), advanced.size());

    // Back to view 1, where "Device identifier" was shown above. Its absence now can come only
    // from the read-only setting.
    Settings->RegsView = 1;
    Settings->ShowReadOnlyRegs = false;
    model.InitRegisters(Device);
    EXPECT_FALSE(
        column(model, TRegisterModel::colName).contains(QStringLiteral("Device identifier")));

    // Bands of three shown rows, the first tinted; rows hidden by their script do not count.
    QList<bool> tinted;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.index(r, 0).data(TRegisterModel::VisibleRole).toBool())
            tinted << (model.index(r, 0).data(Qt::BackgroundRole).value<QColor>() ==
                       TRegisterModel::BandColor(true));
    // mid(0, 9) would be shorter with fewer rows and the comparison below would fail for the wrong
    // reason.
    ASSERT_GE(tinted.size(), 9);
    // The shown row n, counted from 0, is tinted when n / 3 is even: rows 0 to 2 give 0, rows 3 to
    // 5 give 1, rows 6 to 8 give 2.
    EXPECT_EQ(tinted.mid(0, 9),
              (QList<bool>{true, true, true, false, false, false, true, true, true}));
}

// A description from a catalogue or a register map is text, never markup: a tooltip takes a
// text that looks like rich text as such (and would fetch the picture).
TEST_F(GridOfDemoDevice, TheNameTooltipShowsTheDescriptionAsPlainText)
{
    const QString desc = QStringLiteral("<img src=\"http://example.org/x.png\"> <b>a</b> < b\nline two");
    reg("Modbus address").Desc = desc;
    TRegisterModel model(*Settings);
    model.InitRegisters(Device);
    const int row = int(column(model, TRegisterModel::colName).indexOf(QStringLiteral("Modbus address")));
    ASSERT_GE(row, 0);
    const QString tip = model.index(row, TRegisterModel::colName).data(Qt::ToolTipRole).toString();
    QTextDocument shown;
    shown.setHtml(tip);
    EXPECT_EQ(shown.toPlainText().toStdString(), desc.toStdString()) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral("<img")));
}

TEST_F(GridOfDemoDevice, OnlyWritableValuesOfKindsWithAnEditorAreEditable)
{
    TRegisterModel model(*Settings);
    model.InitRegisters(Device);
    TRegister& filter = reg("Filter");
    const int row = model.RowOf(&filter);
    ASSERT_GE(row, 0);
    const auto editable = [&](int column) {
        return model.flags(model.index(row, column)).testFlag(Qt::ItemIsEditable);
    };
    const struct
    {
        int editor;
        quint32 rw;
        bool editable;
    } cases[] = {
        // Kinds with an editor; rw 1 is read-only.
        {8, 0, true},
        {2, 0, true},
        {13, 0, true},
        {14, 0, true}, // a coil's check box
        {8, 1, false},
        // Kinds that are shown, never edited, and unknown ones.
        {0, 0, false},
        {1, 0, false},
        {12, 0, false},
        {15, 0, false},
        {-1, 0, false},
    };
    for (const auto& c : cases) {
        filter.Editor = c.editor;
        filter.RWAccessMask = c.rw;
        EXPECT_EQ(editable(TRegisterModel::colValue), c.editable) << c.editor << " rw " << c.rw;
        EXPECT_FALSE(editable(TRegisterModel::colName)) << c.editor;
    }
    filter.Editor = 8;
    filter.RWAccessMask = 0;
    model.SetLocked(true); // while a worker holds the device
    EXPECT_FALSE(editable(TRegisterModel::colValue));
}

TEST_F(GridOfController, TheFilterMatchesAddressNameAndRangeIgnoringCase)
{
    TRegisterModel model(*Settings);
    TRegisterFilter filter;
    filter.setSourceModel(&model);
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Filled only after the filter is connected, so the filter has to follow the model's refill.
    model.InitRegisters(Device);
    // Taken before a pattern is set; this is the count that an invalid or empty pattern must bring
    // back.
    const int all = filter.rowCount();
    const struct
    {
        // A regular expression. The literal "^\\[26h\\]" is the pattern ^\[26h\], whose quoted
        // brackets match the start of the address text, so "Relay 1 mode" is found by its address
        // and not by its name.
        const char* pattern;
        const char* shown;  // a row that must be shown
        const char* hidden; // a row that must not; empty: every row is shown
    } cases[] = {
        {"temp", "Temperature unit", "Setpoint"},
        {"^\\[26h\\]", "Relay 1 mode", "Setpoint"},
        {"relay [12] mode", "Relay 1 mode", "Relay states"},
        {"([", "Setpoint", ""}, // not a valid expression: everything
        {"", "Setpoint", ""},
    };
    for (const auto& c : cases) {
        filter.SetPattern(QString::fromUtf8(c.pattern));
        const QStringList names = column(filter, TRegisterModel::colName);
        EXPECT_TRUE(names.contains(QString::fromUtf8(c.shown))) << c.pattern;
        if (*c.hidden)
            EXPECT_FALSE(names.contains(QString::fromUtf8(c.hidden))) << c.pattern;
        else
            EXPECT_EQ(filter.rowCount(), all) << c.pattern;
    }
}

namespace {
// The grid in a window, its editors typed into as a user would.
class EditingTheGrid : public GridOfDemoDevice, public ::testing::WithParamInterface<const char*>
{
protected:
    // Members are made in the order of their declaration, so the locale is set before Frame
    // creates its widgets. The base class is complete by then, which lets Frame take *Settings.
    EditingTheGrid() : Locale(GetParam()), Frame(*Settings, Actions, Questions)
    {
        setDeviceValue("Scale shift", 0);
        setDeviceValue("Filter", 0);
        setDeviceValue("Decimal point", 1);
        setDeviceValue("Tag number", 12);
        setDeviceValue("Alarm flags", 5 | 0x100); // 0x100: a bit no item stands for
        setDeviceValue("Next service", 20260101);
        setDeviceValue("Display off at", 220000);
        setDeviceValue("Clock", 20260101120000);
        Frame.resize(900, 600);
        Frame.show();
        Frame.activateWindow();
        // Widgets get the keyboard focus only in an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame));
        Actions.SetSelection(0, true); // as the device tree does when the device is selected
        Frame.ShowDevice(Device);
    }

    // Moves to the register's value, which opens its editor.
    QWidget* edit(const char* name)
    {
        TRegisterView* grid = Grid();
        const int row = Frame.Model()->RowOf(&reg(name));
        EXPECT_GE(row, 0) << name;
        // The view shows the model through a filter proxy, so the row of the source model must be
        // mapped before the view can use it.
        const QModelIndex index =
            static_cast<QSortFilterProxyModel*>(grid->model())
                ->mapFromSource(Frame.Model()->index(row, TRegisterModel::colValue));
        // Going through the name cell makes the next call a real change of the current cell. If
        // the value cell were already current, setting it again would do nothing and no editor
        // would open.
        grid->setCurrentIndex(index.siblingAtColumn(TRegisterModel::colName));
        grid->setCurrentIndex(index);
        QWidget* editor = grid->indexWidget(index);
        EXPECT_NE(editor, nullptr) << name;
        return editor;
    }
    // 64 bits are needed for Clock: 20270309123000 does not fit in 32.
    qint64 current(const char* name) { return reg(name).CurrentRawValue().ToInt64(); }
    TRegisterView* Grid() const { return Frame.findChild<TRegisterView*>(); }
    bool editing() const { return Grid()->Editing(); }

    // The language of the widgets, set before they are made.
    struct TLocaleScope
    {
        explicit TLocaleScope(const char* name)
        {
            QLocale::setDefault(QLocale(QString::fromUtf8(name)));
        }
        // The default locale belongs to the whole process, so it is put back for the tests that
        // follow.
        ~TLocaleScope() { QLocale::setDefault(QLocale::c()); }
    } Locale;
    TActionStateController Actions{TMBThreads::Instance()};
    ScriptedQuestions Questions;
    TRegistersFrame Frame;
};
} // namespace

TEST_P(EditingTheGrid, EveryEditorKindTakesItsValueByKeys)
{
    const bool german = QLatin1String(GetParam()) == QLatin1String("de_DE");

    QWidget* spin = edit("Scale shift"); // kind 5: tenths, -100.0 … 100.0
    // Selects the old text, so that the typed number replaces it and is not added to it.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, german ? QStringLiteral("12,5") : QStringLiteral("12.5"));
    QTest::keyClick(spin, Qt::Key_Return);
    // The register counts tenths: 12.5 on the screen is 125 in the register, whichever decimal
    // sign was typed.
    EXPECT_EQ(current("Scale shift"), 125);
    EXPECT_TRUE(reg("Scale shift").Changed());
    // Enter moved on and opened the next row's editor.
    EXPECT_TRUE(editing());

    QWidget* list = edit("Filter"); // kind 8: the descriptions
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // Two steps down from the 0 set in the constructor.
    EXPECT_EQ(current("Filter"), 2);

    QWidget* numbers = edit("Decimal point"); // kind 7: the values as numbers
    QTest::keyClick(numbers, Qt::Key_Down);
    // Tab takes the value just as Enter does: one step down from 1 gives 2.
    QTest::keyClick(numbers, Qt::Key_Tab);
    EXPECT_EQ(current("Decimal point"), 2);

    QWidget* text = edit("Tag number"); // kind 2, 0 … 9999
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral("12345"));
    // Made just before Enter, so it counts only the message for this refusal. The box lets 12345
    // be typed; the range is checked when the value is to be taken.
    QSignalSpy refused(&Frame, &TRegistersFrame::StatusMessage);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(editing()) << "a value out of range closed the editor";
    ASSERT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused[0][0].toString().contains(QStringLiteral("9999")))
        << refused[0][0].toString().toStdString();
    EXPECT_EQ(current("Tag number"), 12);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(editing());
    EXPECT_EQ(current("Tag number"), 12);
    EXPECT_FALSE(reg("Tag number").Changed());
    // Escape has closed the former editor, so its pointer must not be used again; edit() opens a
    // new one.
    text = edit("Tag number");
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral("4711"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(current("Tag number"), 4711);

    // Kind 13: the items' bits; the device's own item stays, and so does a bit of no item.
    auto* flags = qobject_cast<TCheckListCombo*>(edit("Alarm flags"));
    ASSERT_TRUE(flags);
    // 5 has bits 0 and 2 set, which gives these two items; bit 0x100 has no item and is not
    // listed.
    EXPECT_EQ(flags->CheckedText(), QStringLiteral("Low alarm,Rate alarm"));
    flags->InvertAll();
    QTest::keyClick(flags, Qt::Key_Return);
    // Inverting clears bits 0 and 2 and sets bit 1, so 0x105 becomes 0x102.
    EXPECT_EQ(current("Alarm flags"), 2 | 0x100);

    // Dates and times go to the register as yyyymmdd, hhmmss and yyyymmddhhmmss.
    auto* date = qobject_cast<QDateEdit*>(edit("Next service"));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->date(), QDate(2026, 1, 1));
    // The setter does not depend on the order of day, month and year in the locale; Enter then
    // takes the value.
    date->setDate(QDate(2027, 3, 9));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(current("Next service"), 20270309);
    auto* time = qobject_cast<QTimeEdit*>(edit("Display off at"));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->time(), QTime(22, 0));
    time->setTime(QTime(6, 30, 5));
    QTest::keyClick(time, Qt::Key_Return);
    // 6 * 10000 + 30 * 100 + 5; as a number it has no leading zero.
    EXPECT_EQ(current("Display off at"), 63005);
    auto* clock = qobject_cast<QDateTimeEdit*>(edit("Clock"));
    ASSERT_TRUE(clock);
    clock->setDateTime(QDateTime(QDate(2027, 3, 9), QTime(12, 30)));
    QTest::keyClick(clock, Qt::Key_Return);
    EXPECT_EQ(current("Clock"), 20270309123000);

    // Undo All brings every device value back.
    EXPECT_TRUE(Frame.findChild<QAction*>(QStringLiteral("actRegUndoAll"))->isEnabled());
    Frame.findChild<QAction*>(QStringLiteral("actRegUndoAll"))->trigger();
    EXPECT_EQ(current("Scale shift"), 0);
    EXPECT_EQ(current("Alarm flags"), 5 | 0x100);
    // With no edits left there is nothing to undo, so the action goes off again.
    EXPECT_FALSE(Frame.findChild<QAction*>(QStringLiteral("actRegUndoAll"))->isEnabled());
}

TEST_P(EditingTheGrid, ANumberBeyondTheLimitsIsTypedWholeAndBroughtIntoThemAtTheEnd)
{
    for (const auto& [typed, raw] : {std::pair{"250", 1000}, {"-1234", -1000}}) {
        QWidget* spin = edit("Scale shift"); // tenths, -100.0 … 100.0
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, QString::fromLatin1(typed));
        QTest::keyClick(spin, Qt::Key_Return);
        EXPECT_EQ(current("Scale shift"), raw) << typed;
    }
}

TEST_P(EditingTheGrid, EnterPassesReadOnlyRowsTextIsSelectedAndHintsNameTheShortcuts)
{
    // An editable row with a read-only one below it: Enter goes on to the next editable row.
    TRegisterView* grid = Grid();
    QAbstractItemModel* view = grid->model();
    int from = -1;
    for (int r = 0; r + 1 < view->rowCount() && from < 0; ++r)
        if ((view->index(r, TRegisterModel::colValue).flags() & Qt::ItemIsEditable) &&
            !(view->index(r + 1, TRegisterModel::colValue).flags() & Qt::ItemIsEditable) &&
            !grid->isRowHidden(r, {}) && !grid->isRowHidden(r + 1, {}))
            from = r;
    ASSERT_GE(from, 0) << "the demo meter has a read-only row after an editable one";
    grid->setCurrentIndex(view->index(from, TRegisterModel::colValue));
    ASSERT_TRUE(editing());
    QTest::keyClick(grid->indexWidget(grid->currentIndex()), Qt::Key_Return);
    EXPECT_GT(grid->currentIndex().row(), from + 1);
    EXPECT_TRUE(grid->currentIndex().flags() & Qt::ItemIsEditable);

    // What is typed into a text replaces it.
    setDeviceValue("Note", 12);
    Frame.InitRegsOfFocusedDev();
    auto* note = qobject_cast<QPlainTextEdit*>(edit("Note"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("12"));
    EXPECT_EQ(note->textCursor().selectedText(), note->toPlainText());

    const auto* read = Frame.findChild<QAction*>(QStringLiteral("actRead"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->toolTip().contains(read->shortcut().toString(QKeySequence::NativeText)))
        << read->toolTip().toStdString();
}

TEST_P(EditingTheGrid, TheNumberBoxStepsTenfoldWithCtrl)
{
    auto* spin = qobject_cast<TRegSpinBox*>(edit("Scale shift"));
    ASSERT_TRUE(spin);
    EXPECT_DOUBLE_EQ(spin->singleStep(), 0.1);
    EXPECT_DOUBLE_EQ(spin->Highest(), 100.0);
    const QPointF at(5, 5);
    QWheelEvent wheel(at, spin->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    EXPECT_DOUBLE_EQ(spin->value(), 1.0);
    EXPECT_EQ(TRegSpinBox::Multiplier(Qt::ShiftModifier | Qt::ControlModifier), 1000);
}

// Each TEST_P runs once for each name. Another locale with a decimal comma would also need the
// check for German in the key test extended.
INSTANTIATE_TEST_SUITE_P(Locales, EditingTheGrid, ::testing::Values("C", "de_DE"));
