// quillon-cli raw: a register range of any device, as the window's raw register view shows it.
#include "core/app/appsettings.h"
#include "core/modbus/statustexts.h"
#include "core/base/integertext.h"
#include "core/base/modiconaddress.h"
#include "core/base/savefile.h"
#include "clibus.h"
#include "commands.h"
#include "core/modbus/comports.h"
#include "core/modbus/lineurl.h"
#include "core/model/device.h"
#include "core/workers/rawreadthr.h"
#include "core/workspace/rawregisters.h"
#include "core/workspace/rawviewtool.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
// The table with its columns aligned: numbers to the right, the note to the left.
void printTable(const std::vector<TRawRegister>& regs, bool input, bool bit, TMapFormat reading)
{
    // Every text is collected before a line is printed, since a column's width depends on its
    // longest cell. The titles are row 0 and so count towards the widths too.
    std::vector<QStringList> rows;
    QStringList titles;
    for (int c = 0; c < RawColumnCount; ++c)
        titles << RawColumnTitle(c, reading);
    rows.push_back(titles);
    const auto plausible = RawPlausibleReadings(regs, reading);
    for (size_t i = 0; i < regs.size(); ++i) {
        QStringList texts = RawRowTexts(regs, i, reading, bit, input);
        // The flags come per register and word order, with o as the offset from rcABCD, so the
        // four order columns must lie side by side in the order of the flags. Coils and discrete
        // inputs get no stars.
        for (int o = 0; o < WordOrderCount && !bit; ++o)
            if (plausible[i][size_t(o)])
                texts[rcABCD + o] += QLatin1Char('*');
        rows.push_back(texts);
    }
    // Measured after the stars are added, so a marked value still fits: the cells "7" and "123*"
    // make a width of 4, and "7" is printed behind three spaces.
    std::vector<qsizetype> widths(RawColumnCount, 0);
    for (const QStringList& row : rows)
        for (int c = 0; c < RawColumnCount; ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], row[c].size());
    for (const QStringList& row : rows) {
        QString line;
        for (int c = 0; c < RawColumnCount; ++c) {
            if (c > 0)
                line += QStringLiteral("  ");
            line += c == rcNote ? row[c] : row[c].rightJustified(widths[size_t(c)]);
        }
        // An empty note leaves the separator before it at the end of the line, and blank padded
        // cells can add more.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out() << line << '\n';
    }
}

// Describes one register as JSON. It takes the whole list and a row instead of a single register,
// because the wider readings join a register with those after it. A register without a value keeps
// its address, Modicon form and state, and a note if there is one, but gets no number keys.
QJsonObject jsonRegister(const std::vector<TRawRegister>& regs, size_t row, bool input, bool bit, TMapFormat reading,
                         const std::array<bool, WordOrderCount>& plausible)
{
    // Indexed by State, so the texts must stay in the order of that enum, and a new state needs
    // its text here.
    static const char* const states[] = {"unread", "value", "missing", "failed"};
    const TRawRegister& r = regs[row];
    const QStringList texts = RawRowTexts(regs, row, reading, bit, input);
    QJsonObject o{{QStringLiteral("address"), r.Address},
                  {QStringLiteral("modicon"), texts[rcModicon]},
                  {QStringLiteral("state"), QLatin1String(states[r.State])}};
    if (r.HasValue()) {
        o.insert(QStringLiteral("u16"), r.Value);
        // The same 16 bits read as signed: 65534 in u16 is -2 here.
        o.insert(QStringLiteral("s16"), qint16(r.Value));
        o.insert(QStringLiteral("hex"), texts[rcHex]);
        // Empty without the registers that follow; floats as text, for NaN and infinities, and
        // 64-bit integers too, which a JSON number may not hold exactly.
        QJsonArray marked;
        for (int c = rcABCD; c <= rcDCBA; ++c) {
            if (texts[c].isEmpty())
                continue;
            // A signed 64-bit number holds both ranges, up to 4294967295 for U32 and down to
            // -2147483648 for S32, and a JSON number keeps these exactly. The conversion needs the
            // plain digits, without the star that the table adds.
            if (reading == TMapFormat::U32 || reading == TMapFormat::S32)
                o.insert(RawColumnKey(c), texts[c].toLongLong());
            else
                o.insert(RawColumnKey(c), texts[c]);
            if (plausible[size_t(c - rcABCD)])
                marked.append(RawColumnKey(c));
        }
        // An empty list says that no word order looks plausible; for coils and discrete inputs the
        // key is left out.
        if (!bit)
            o.insert(QStringLiteral("plausible"), marked);
    }
    if (!texts[rcNote].isEmpty())
        o.insert(QStringLiteral("note"), texts[rcNote]);
    return o;
}
} // namespace

// The registers read as the start of a register map, for "catalogue import" once named.
bool saveMap(const QString& path, const std::vector<TRawRegister>& regs, bool input, bool bit,
             std::optional<std::pair<TMapFormat, TWordOrder>> reading)
{
    // SaveWholeFile answers with the reason of a failure, and an empty text means the file was
    // saved. The code that fail() returns is dropped, as the caller chooses its own.
    if (const QString why = SaveWholeFile(path, RawRegisterMapCsv(regs, input, bit, reading)); !why.isEmpty()) {
        fail(QCoreApplication::translate("cli", "The register map could not be saved to %1: %2").arg(path, why));
        return false;
    }
    return true;
}

// Reads a range, with a single write if asked, and shows it as a table or JSON. The options are
// checked before the port is looked up, so a mistyped one ends with 2 before any request goes out.
// One worker then does the traffic, and its results are copied into locals from which the map, the
// output and the exit code are made.
int CmdRaw(TAppSettings& settings, const CliArgs& args)
{
    // A request given with --pdu goes to its own command before the options below are looked at,
    // so --addr and the others are not demanded here.
    if (args.isSet(QStringLiteral("pdu")))
        return CmdRawRequest(settings, args);
    const QString portName = args.value(QStringLiteral("port"));
    if (portName.isEmpty() || !args.isSet(QStringLiteral("addr")))
        return fail(QCoreApplication::translate("cli", "give the device with --port COMn --addr ADDRESS."), 2);
    // --modicon 40011 names the kind and the start at once; beside --kind or --start it must name
    // the same register, so that the two forms never mix unnoticed.
    const QString modiconText = args.value(QStringLiteral("modicon"));
    // Empty both when the option is absent and when its text can't be read, which is why the next
    // test asks isSet() again.
    const auto modicon = args.isSet(QStringLiteral("modicon")) ? ModiconFromText(modiconText) : std::nullopt;
    if (args.isSet(QStringLiteral("modicon")) && !modicon)
        return fail(QCoreApplication::translate("cli", "--modicon takes an address as data sheets print it (40001, "
                                                       "30001, 10001, 00001), not \"%1\".")
                        .arg(modiconText),
                    2);
    // The order matters: a Modicon address picks its kind by Input + 2 * Bit, so holding is 0,
    // input 1, coil 2 and discrete 1 + 2 = 3.
    const QStringList kinds{QStringLiteral("holding"), QStringLiteral("input"), QStringLiteral("coil"),
                            QStringLiteral("discrete")};
    const QString kind = args.isSet(QStringLiteral("kind")) ? args.value(QStringLiteral("kind")).toLower()
                         : modicon ? kinds[int(modicon->Input) + 2 * int(modicon->Bit)]
                                   : QStringLiteral("holding");
    if (!kinds.contains(kind))
        return fail(QCoreApplication::translate("cli", "--kind is holding, input, coil or discrete, not \"%1\".").arg(kind), 2);
    const bool input = kind == QLatin1String("input") || kind == QLatin1String("discrete");
    const bool bit = kind == QLatin1String("coil") || kind == QLatin1String("discrete");
    if (modicon && (modicon->Input != input || modicon->Bit != bit))
        return fail(QCoreApplication::translate("cli", "--kind %1 and --modicon %2 name different kinds of register.")
                        .arg(kind, modiconText),
                    2);
    TMapFormat reading = TMapFormat::F32;
    if (args.isSet(QStringLiteral("as"))) {
        const QString as = args.value(QStringLiteral("as")).toLower();
        const QStringList names{QStringLiteral("u32"), QStringLiteral("s32"), QStringLiteral("f32"),
                                QStringLiteral("u64"), QStringLiteral("s64"), QStringLiteral("f64")};
        // Runs parallel to names, as the position found there picks the format here; a new format
        // goes into both at the same place.
        const TMapFormat formats[] = {TMapFormat::U32, TMapFormat::S32, TMapFormat::F32,
                                      TMapFormat::U64, TMapFormat::S64, TMapFormat::F64};
        if (!names.contains(as) || bit)
            return fail(bit ? QCoreApplication::translate("cli", "--as is for registers, not for %1s.").arg(kind)
                            : QCoreApplication::translate("cli", "--as is f32, u32, s32, f64, u64 or s64, not \"%1\".").arg(as),
                        2);
        reading = formats[names.indexOf(as)];
    }
    // Stays empty without --order, so --as alone changes the readings shown but gives the map no
    // format. With --order the map takes the format of --as, or F32 when that is not given.
    std::optional<std::pair<TMapFormat, TWordOrder>> mapReading;
    if (args.isSet(QStringLiteral("order"))) {
        const auto order = WordOrderFromName(args.value(QStringLiteral("order")));
        if (!order)
            return fail(QCoreApplication::translate("cli", "--order is abcd, cdab, badc or dcba, not \"%1\".").arg(args.value(QStringLiteral("order"))), 2);
        if (!args.isSet(QStringLiteral("map")) || bit)
            return fail(QCoreApplication::translate("cli", "--order gives the format of the register map of --map, for registers."), 2);
        mapReading = std::pair(reading, *order);
    }
    // The limits make the later casts lossless: the address fits quint8 and the start quint16. An
    // explicit --start wins over the Modicon address here and is compared with it below.
    const auto address = numberOption(args, "addr", 0, 255);
    const auto start = modicon && !args.isSet(QStringLiteral("start")) ? std::optional<int>(modicon->Address)
                                                                       : numberOption(args, "start", 0, 0xFFFF);
    const auto count = numberOption(args, "count", 1, TRawViewTool::MaxCount);
    if (!address || !start || !count)
        return 2;
    if (modicon && *start != modicon->Address)
        return fail(QCoreApplication::translate("cli", "--start %1 and --modicon %2 name different registers: %2 is %3.")
                        .arg(*start)
                        .arg(modiconText)
                        .arg(modicon->Address),
                    2);
    // The sum is one past the last register, so start 65535 with count 1 gives 65536 and passes,
    // while count 2 gives 65537 and is refused.
    if (*start + *count > 0x10000)
        return fail(QCoreApplication::translate("cli", "the range passes the last register address, 65535."), 2);
    std::optional<TRawWrite> write;
    if (args.isSet(QStringLiteral("write"))) {
        const QString w = args.value(QStringLiteral("write"));
        // Split at the first "=": "40=-1" gives the target "40" and the value "-1". Without any
        // "=" the whole text would be taken as the target, so contains() is asked as well. The
        // range is tested before the target is cut to 16 bits.
        const auto target = IntegerFromText(w.section(QLatin1Char('='), 0, 0));
        const auto value = RawValueFromText(w.section(QLatin1Char('='), 1));
        if (!w.contains(QLatin1Char('=')) || !target || *target < 0 || *target > 0xFFFF || !value)
            return fail(QCoreApplication::translate("cli", "--write takes ADDRESS=VALUE: an address 0..65535 and a value "
                              "0..65535, -32768..-1 or 0x0000..0xFFFF, not \"%1\".")
                            .arg(w),
                        2);
        // Also true for discrete, which was counted as input above.
        if (input)
            return fail(QCoreApplication::translate("cli", "--write writes a holding register or a coil; %1s are only read.").arg(kind), 2);
        if (bit && *value > 1)
            return fail(QCoreApplication::translate("cli", "--write sets a coil to 0 or 1, not \"%1\".").arg(w.section(QLatin1Char('='), 1)), 2);
        // The target is not compared with --start and --count, so it may lie outside the range
        // that is read.
        write = TRawWrite{quint16(*target), *value};
    }
    TComPortItem* port = findPort(settings, portName);
    if (!port)
        return LooksLikeLineUrl(portName) ? 2 : 1;
    // Asked before the worker is made, so that two threads do not use the same port number at
    // once.
    if (TMBThreads::Instance().FindThreadByComNumber(port->Number))
        return fail(QCoreApplication::translate("cli", "%1 is busy.").arg(port->Name()));
    // A known device's own block size; else the master's largest request.
    const int known = port->Devices().DeviceIndexByAddr(*address);
    const int block = known < 0 ? 0 : port->Devices().Items(known).MaxRegsInBlock();

    std::vector<TRawRegister> regs;
    bool openFailed = false, stopped = false;
    // The starting status is not mbsDone, so a write counts as not done until the worker reports
    // otherwise.
    int writeStatus = mbsNoQuery, writeException = 0;
    auto* worker =
        new TMBRawReadThr(port, quint8(*address), input, quint16(*start), *count, block, write, bit);
    // The handler fills the locals above by reference, so they must outlive the run. The cast
    // holds because the handler is set on this raw read worker alone.
    worker->SetOnTerminate([&](TModbusThr* w) {
        const auto& raw = *static_cast<TMBRawReadThr*>(w);
        regs = raw.Registers();
        openFailed = raw.OpenFailed();
        stopped = raw.Stopped();
        writeStatus = raw.WriteStatus();
        writeException = raw.WriteException();
    });
    // The locals are read from here on, so this call must not return before the handler has run.
    runWorkers({worker});
    // Leaving here, before --map is handled, keeps an earlier map file from being replaced by a
    // read that never took place.
    if (openFailed)
        return fail(QCoreApplication::translate("cli", "%1 could not be opened.").arg(port->Name()));

    // The exception code has a meaning only with mbsException; any other status has its own text.
    const auto statusText = [](int status, int exception) {
        return status == mbsException ? MBExceptionCodeToText(exception)
                                      : MBStatusToText(status, false);
    };
    // True as well when no write was asked for, so the exit code can test it without a special
    // case.
    const bool written = !write || writeStatus == mbsDone;
    if (write && !written)
        QTextStream(stderr) << QCoreApplication::translate("cli", "Register %1 was not written: %2")
                                   .arg(write->Address)
                                   .arg(statusText(writeStatus, writeException))
                            << '\n';
    // A missing register is an answer about the device and not a failure, so a range with gaps can
    // still end with 0.
    const bool failed = std::any_of(regs.begin(), regs.end(), [](const TRawRegister& r) {
        return r.State == TRawRegister::rrFailed || r.State == TRawRegister::rrUnread;
    });
    // The map is written even if some registers failed. If it can't be saved, the command ends
    // before the table or JSON is printed.
    if (args.isSet(QStringLiteral("map")) && !saveMap(args.value(QStringLiteral("map")), regs, input, bit, mapReading))
        return 1;
    if (args.isSet(QStringLiteral("json"))) {
        QJsonArray list;
        // Worked out once for the whole list, and each register is then handed its own row of
        // flags.
        const auto plausible = RawPlausibleReadings(regs, reading);
        for (size_t i = 0; i < regs.size(); ++i)
            list.append(jsonRegister(regs, i, input, bit, reading, plausible[i]));
        QJsonObject o{{QStringLiteral("line"), port->Name()},
                      {QStringLiteral("address"), *address},
                      {QStringLiteral("kind"), kind},
                      {QStringLiteral("reading"), RawColumnTitle(rcABCD, reading).section(QLatin1Char(' '), 0, 0)},
                      {QStringLiteral("registers"), list}};
        // The key is there only when a write was asked for; its status is empty after success and
        // otherwise holds the same text as the message on stderr.
        if (write)
            o.insert(QStringLiteral("write"),
                     QJsonObject{{QStringLiteral("address"), write->Address},
                                 {QStringLiteral("value"), write->Value},
                                 {QStringLiteral("written"), written},
                                 {QStringLiteral("status"),
                                  written ? QString() : statusText(writeStatus, writeException)}});
        out() << QJsonDocument(o).toJson();
    } else {
        printTable(regs, input, bit, reading);
    }
    // Told only if registers were left unread; a stop after the last one gives no message, yet
    // still makes the exit code 1.
    if (stopped && std::any_of(regs.begin(), regs.end(), [](const TRawRegister& r) {
            return r.State == TRawRegister::rrUnread;
        }))
        QTextStream(stderr) << QCoreApplication::translate("cli", "The read stopped before the end of the range.") << '\n';
    return written && !failed && !stopped ? 0 : 1;
}
