/*
 * Plays the slave's side of Modbus RTU: a request frame goes in, and an answer frame or silence
 * comes out. Serve takes each frame, keeps the line counters and leaves the work to Answer, which
 * sorts out frames not meant for the device, applies the configured faults and picks a handler by
 * function code. The handlers work on the register and bit maps in FConfig, which also holds the
 * current address, speed and format. A write handler checks the whole request before it changes a
 * map, so a refused write leaves no part behind. A write that moves the device to another address
 * or speed takes effect only once its answer has been built.
 */
#include "simdevice.h"
#include "mbmaster.h"
#include "simtype.h"

#include <algorithm>
#include <iterator>

// The position is the value of the baud-rate register, so the order must not change: 9600 is 6,
// 115200 is 11 and 256000 is 13.
const uint32_t SimBaudrates[14] = {110,   300,   600,   1200,  2400,   4800,   9600,
                                   14400, 19200, 38400, 57600, 115200, 128000, 256000};

namespace {
enum
{
    FC_READ_COILS = 1,
    FC_READ_DISCRETE = 2,
    FC_READ = 3,
    FC_READ_INPUT = 4,
    FC_WRITE_COIL = 5,
    FC_WRITE_ONE = 6,
    FC_DIAGNOSTICS = 8,
    FC_WRITE_COILS = 15,
    FC_WRITE = 16,
    FC_REPORT_SLAVE = 17,
    FC_MEI = 43,
    MEI_DEVICE_ID = 14
};

// Modbus data words go high byte first: 0x1234 becomes 12 34. The CRC is the exception and is
// appended separately by SimFramed.
void Put16(SimBytes& b, uint16_t v)
{
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

// Fills a field of fixed width, so the fields after it keep their positions: longer text is cut
// and shorter text padded with zeros. "SIM-1" in 8 bytes gives five letters and three zeros.
void PutText(SimBytes& b, const QByteArray& text, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        b.push_back(i < size_t(text.size()) ? uint8_t(text[qsizetype(i)]) : 0);
}
} // namespace

SimBytes SimFramed(SimBytes frame)
{
    const uint16_t crc = calcCRC(frame.data(), int(frame.size()));
    // RTU sends the CRC low byte first, unlike the words inside the frame.
    frame.push_back(uint8_t(crc));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

// Completes the register map of one of our own devices from its identification and line settings.
// A foreign device keeps exactly the registers its configuration lists.
SimDevice::SimDevice(SimDeviceConfig config) : FConfig(std::move(config))
{
    if (FConfig.Foreign) {
        FDefaults = FConfig;
        return;
    }
    const SimIdent& id = FConfig.Ident;
    // The values stand in register order from IdentificationRegisters::First on. The version packs
    // two bytes into a word: major 0x01 and minor 0x23 give 0x0123.
    const uint16_t info[] = {
        id.SerialHi,  id.SerialLo, id.ModbusIdBcd, uint16_t(id.SoftMajor << 8 | id.SoftMinor),
        id.SoftBuild, id.Channels, id.DataMemory};
    // try_emplace keeps a value the configuration already gives for one of these registers;
    // registers past the end of info start at 0.
    for (uint16_t i = 0; i < IdentificationRegisters::Count; ++i)
        FConfig.Registers.try_emplace(uint16_t(IdentificationRegisters::First + i),
                                      i < std::size(info) ? info[i] : 0);
    const auto baud = std::find(std::begin(SimBaudrates), std::end(SimBaudrates), FConfig.Baud);
    // Unlike the identification, these four are overwritten, so that the registers agree with the
    // address, speed and format the device really listens at.
    FConfig.Registers[RegAddress] = FConfig.Address;
    FConfig.Registers[RegMbid] = FConfig.Mbid;
    FConfig.Registers[RegBaud] = uint16_t(baud - std::begin(SimBaudrates));
    FConfig.Registers[RegFormat] = uint16_t(FConfig.Format);
    // Copied last, so the defaults include the registers filled in above.
    FDefaults = FConfig;
}

// No value means the device lacks the register, which the handlers turn into exception 2; a
// register holding 0 is something else.
std::optional<uint16_t> SimDevice::Register(uint16_t address) const
{
    const auto it = FConfig.Registers.find(address);
    return it == FConfig.Registers.end() ? std::nullopt : std::optional(it->second);
}

std::optional<bool> SimDevice::Coil(uint16_t address) const
{
    const auto it = FConfig.Coils.find(address);
    return it == FConfig.Coils.end() ? std::nullopt : std::optional(it->second);
}

// The top bit of the function code marks a refusal: function 3 comes back as 0x83. Serve and the
// function 6 case recognise an exception by that bit.
SimBytes SimDevice::Exception(uint8_t function, uint8_t code) const
{
    return SimFramed({FConfig.Address, uint8_t(function | 0x80), code});
}

std::optional<SimBytes> SimDevice::Serve(const SimBytes& q, uint32_t lineBaud, int lineFormat)
{
    // Four bytes are the shortest frame: address, function and CRC. Both flags are worked out
    // before Answer runs, because a write may move the device to another address or speed.
    const bool heard = !FInBoot && q.size() >= 4 && Hears(lineBaud, lineFormat);
    const bool own = heard && (q[0] == FConfig.Address || q[0] == 0);
    // A message counts as it comes: a request for a count counts itself, one that clears the
    // counters does not.
    FCounters.BusMessages += heard;
    FCounters.SlaveMessages += own;
    std::optional<SimBytes> answer = Answer(q, lineBaud, lineFormat);
    // A broadcast (address 0) counts as a message to the device, and as unanswered too, since
    // Answer returns nothing for it.
    FCounters.NoResponse += own && !answer;
    FCounters.Exceptions += own && answer && ((*answer)[1] & 0x80);
    return answer;
}

bool SimDevice::Hears(uint32_t lineBaud, int lineFormat) const
{
    return lineBaud == SimAnySpeed || (lineBaud == FConfig.Baud && lineFormat == FConfig.Format);
}

// No address is compared, because in a damaged frame the address may be wrong as well; each device
// listening at that setting counts it.
void SimDevice::HeardCrcError(uint32_t lineBaud, int lineFormat)
{
    FCounters.BusCrcErrors += !FInBoot && Hears(lineBaud, lineFormat);
}

// The order of the checks matters: a frame for another slave or at another speed must not use up
// the IgnoreAfter and IgnoreNext counts, and a request dropped by a fault must not reach a handler
// that changes registers.
std::optional<SimBytes> SimDevice::Answer(const SimBytes& q, uint32_t lineBaud, int lineFormat)
{
    if (FInBoot) {
        // In the bootloader the line's bytes go through BootFeed, so a Modbus frame gets no answer
        // here. Those to its address during the restart are counted for HeardWhileRestarting.
        FHeardWhileRestarting += Restarting() && !q.empty() && q[0] == FConfig.Address;
        return std::nullopt;
    }
    if (q.size() < 4 || q[0] != FConfig.Address ||
        (lineBaud != SimAnySpeed && lineBaud != FConfig.Baud))
        return std::nullopt;
    if (lineBaud != SimAnySpeed && lineFormat != FConfig.Format) {
        if (!FConfig.Faults.OtherFormatNoise)
            return std::nullopt;
        // Parity and stop bits read wrongly: every byte but the address arrives changed.
        SimBytes noise = q.size() == 8 ? ReadRegisters(q) : Exception(q[1], EX_FUNCTION);
        // The loop starts at 1 to spare the address and runs over the CRC bytes as well; a
        // function code 0x03 arrives as 0xA6.
        for (size_t i = 1; i < noise.size(); ++i)
            noise[i] ^= 0xA5;
        return noise;
    }
    // With IgnoreAfter 2 and IgnoreNext 1, two requests pass, the third is dropped and the fourth
    // passes again.
    if (FConfig.Faults.IgnoreAfter > 0)
        --FConfig.Faults.IgnoreAfter;
    else if (FConfig.Faults.IgnoreNext > 0) {
        --FConfig.Faults.IgnoreNext;
        return std::nullopt;
    }
    if (q.size() >= 6 && !FConfig.Faults.SilentRegisters.empty() &&
        (q[1] == FC_READ || q[1] == FC_READ_INPUT || q[1] == FC_WRITE)) {
        const uint16_t start = uint16_t(q[2] << 8 | q[3]), count = uint16_t(q[4] << 8 | q[5]);
        // lower_bound finds the first silent register at or after start, so one comparison decides
        // the overlap. Start 10 with count 4 covers 10 to 13: a silent 13 hits, 14 does not. The
        // sum is an int and cannot wrap at 16 bits.
        const auto hit = FConfig.Faults.SilentRegisters.lower_bound(start);
        if (hit != FConfig.Faults.SilentRegisters.end() && *hit < start + count)
            return std::nullopt;
    }
    // Our own devices have neither coils nor discrete inputs, nor function 6: other makers'
    // devices have what their maps give them.
    const bool bits = q[1] == FC_READ_COILS || q[1] == FC_WRITE_COIL || q[1] == FC_WRITE_COILS
                          ? !FConfig.Coils.empty()
                          : !FConfig.Discretes.empty();
    if ((q[1] == FC_READ_COILS || q[1] == FC_READ_DISCRETE || q[1] == FC_WRITE_COIL ||
         q[1] == FC_WRITE_COILS) && !bits)
        return Exception(q[1], EX_FUNCTION);
    // One of our own devices takes function 6 only when it refuses function 16; otherwise it would
    // have no way left to write a register.
    if (q[1] == FC_WRITE_ONE && !FConfig.Foreign && !FConfig.RefuseMultipleWrites)
        return Exception(q[1], EX_FUNCTION);
    switch (q[1]) {
    case FC_READ_COILS:
        return ReadBits(q, FConfig.Coils);
    case FC_READ_DISCRETE:
        return ReadBits(q, FConfig.Discretes);
    case FC_WRITE_COIL:
    case FC_WRITE_COILS:
        return WriteCoils(q);
    case FC_WRITE_ONE: {
        if (q.size() != 8)
            return Exception(q[1], EX_VALUE);
        // One register as function 16 writes it, answered with the echo of the request.
        const std::optional<SimBytes> answer =
            WriteMultiple(SimFramed({q[0], FC_WRITE, q[2], q[3], 0, 1, 2, q[4], q[5]}));
        // No answer stays no answer, as after a switch of speed or a restart.
        if (!answer || ((*answer)[1] & 0x80) == 0)
            return answer ? SimFramed(SimBytes(q.begin(), q.begin() + 6)) : answer;
        // The refusal is built anew so that it names function 6 (0x86) and not 16 (0x90); only the
        // code is carried over.
        return Exception(q[1], (*answer)[2]);
    }
    case FC_READ:
        return ReadRegisters(q);
    case FC_READ_INPUT:
        return ReadInputs(q);
    case FC_REPORT_SLAVE:
        return FConfig.Foreign ? Exception(q[1], EX_FUNCTION) : ReportSlaveId();
    case FC_MEI:
        return DeviceIdentification(q);
    case FC_DIAGNOSTICS:
        return Diagnostics(q);
    case FC_WRITE:
        if (FConfig.RefuseMultipleWrites)
            return Exception(q[1], EX_FUNCTION);
        return WriteMultiple(q);
    default:
        return Exception(q[1], EX_FUNCTION);
    }
}

// Works out the value from the time since the start, so no timer is needed and a late read skips
// steps. From 100 to 103 with step 1 every 100 ms gives 103 at 350 ms and 100 again at 450 ms. The
// result replaces whatever was written to the register before.
void SimDevice::ApplyRamps()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - FStartedAt)
                        .count();
    for (const SimRamp& r : FConfig.Ramps) {
        // The max avoids a division by zero when EveryMs is 0.
        const int64_t moved = int64_t(r.Step) * (ms / std::max(1, r.EveryMs));
        const int64_t span = r.To ? int64_t(*r.To) - r.From + 1 : 0x10000;
        // The second modulo brings a falling ramp back into range, as % keeps the sign: -1 with
        // span 4 becomes 3. A span of 0 or less, from a To below From, leaves the register at
        // From.
        const int64_t within = span > 0 ? ((moved % span) + span) % span : 0;
        FConfig.Registers[r.Register] = uint16_t(r.From + within);
    }
}

SimBytes SimDevice::ReadRegisters(const SimBytes& q)
{
    ApplyRamps();
    const uint16_t start = SimWord(q, 2), count = SimWord(q, 4);
    if (q.size() != 8 || count < 1 || count > FConfig.MaxRegs)
        return Exception(q[1], EX_VALUE);
    SimBytes a{FConfig.Address, q[1], uint8_t(2 * count)};
    // r has 32 bits so that it can pass 0xFFFF: a read of 2 registers from 0xFFFF ends in
    // exception 2 instead of wrapping round to register 0. One missing register refuses the whole
    // read.
    for (uint32_t r = start; r < uint32_t(start) + count; ++r) {
        const auto value = Register(uint16_t(r));
        if (r > 0xFFFF || !value)
            return Exception(q[1], EX_ADDRESS);
        Put16(a, *value);
    }
    return SimFramed(a);
}

// Same checks as ReadRegisters, but on the separate Inputs map, which the ramps do not move.
SimBytes SimDevice::ReadInputs(const SimBytes& q)
{
    const uint16_t start = SimWord(q, 2), count = SimWord(q, 4);
    if (q.size() != 8 || count < 1 || count > FConfig.MaxRegs)
        return Exception(q[1], EX_VALUE);
    SimBytes a{FConfig.Address, q[1], uint8_t(2 * count)};
    for (uint32_t r = start; r < uint32_t(start) + count; ++r) {
        const auto it = FConfig.Inputs.find(uint16_t(r));
        if (r > 0xFFFF || it == FConfig.Inputs.end())
            return Exception(q[1], EX_ADDRESS);
        Put16(a, it->second);
    }
    return SimFramed(a);
}

std::optional<SimBytes> SimDevice::WriteMultiple(const SimBytes& q)
{
    // Service and symbol writes are tried first, and only on our own devices; for a foreign one
    // those addresses are ordinary registers.
    if (auto special = FConfig.Foreign ? std::nullopt : SpecialWrite(q))
        return Restarting() ? std::nullopt : special; // gone before it could answer
    std::optional<uint32_t> newBaud;
    std::optional<int> newFormat;
    std::optional<uint8_t> newAddress;
    // The three optionals are set only when the write has been accepted, so after an exception the
    // device stays where it is.
    SimBytes answer = WriteRegisters(q, newBaud, newFormat, newAddress);
    // The answer goes out before the device moves to its new address or speed, unless it
    // is set to switch speed at once, when the master at the old speed hears nothing.
    if (newAddress)
        FConfig.Address = *newAddress;
    // With LineSettingAtPowerUp the register already holds the new value while the device keeps
    // listening at the old speed.
    if (newBaud && !FConfig.Faults.LineSettingAtPowerUp)
        FConfig.Baud = *newBaud;
    if (newFormat && !FConfig.Faults.LineSettingAtPowerUp)
        FConfig.Format = *newFormat;
    if ((newBaud || newFormat) && FConfig.SwitchBaudAtOnce)
        return std::nullopt;
    return answer;
}

SimBytes SimDevice::ReadBits(const SimBytes& q, const std::map<uint16_t, bool>& bits)
{
    const uint16_t start = SimWord(q, 2), count = SimWord(q, 4);
    if (q.size() != 8 || count < 1 || count > MB_MAX_READ_BITS)
        return Exception(q[1], EX_VALUE);
    // The byte count is rounded up, so 10 bits take 2 bytes; the unused high bits of the last byte
    // stay 0.
    SimBytes a{FConfig.Address, q[1], uint8_t((count + 7) / 8)};
    a.resize(3 + a[2], 0);
    for (uint32_t b = start; b < uint32_t(start) + count; ++b) {
        const auto it = bits.find(uint16_t(b));
        if (b > 0xFFFF || it == bits.end())
            return Exception(q[1], EX_ADDRESS);
        if (it->second)
            a[3 + (b - start) / 8] |= uint8_t(1u << ((b - start) % 8));
    }
    return SimFramed(a);
}

SimBytes SimDevice::WriteCoils(const SimBytes& q)
{
    const uint16_t start = SimWord(q, 2);
    std::vector<bool> values;
    if (q[1] == FC_WRITE_COIL) {
        const uint16_t value = SimWord(q, 4);
        // Function 5 knows just two values, 0xFF00 for on and 0x0000 for off.
        if (q.size() != 8 || (value != 0xFF00 && value != 0x0000))
            return Exception(q[1], EX_VALUE);
        values.push_back(value == 0xFF00);
    } else {
        const uint16_t count = SimWord(q, 4);
        // The size is tested before q[6] is read. A whole frame is 7 bytes of header, the data and
        // 2 of CRC: 10 coils need 2 data bytes and a frame of 11.
        if (count < 1 || count > MB_MAX_WRITE_BITS || q.size() < 9 || q[6] != (count + 7) / 8 ||
            q.size() != size_t(9 + q[6]))
            return Exception(q[1], EX_VALUE);
        for (uint16_t i = 0; i < count; ++i)
            values.push_back(q[7 + i / 8] >> (i % 8) & 1);
    }
    // Each coil is checked before the first one is set, so a refusal leaves them all as they were.
    for (uint32_t b = start; b < start + values.size(); ++b) {
        if (b > 0xFFFF || !Coil(uint16_t(b)))
            return Exception(q[1], EX_ADDRESS);
        if (FConfig.RefuseReadOnlyWrites && FConfig.ReadOnlyCoils.count(uint16_t(b)))
            return Exception(q[1], EX_NO_WRITE);
    }
    // A read-only coil is passed over while the answer still reports success, unless
    // RefuseReadOnlyWrites has already refused the request.
    for (size_t i = 0; i < values.size(); ++i)
        if (!FConfig.ReadOnlyCoils.count(uint16_t(start + i)))
            FConfig.Coils[uint16_t(start + i)] = values[i];
    return SimFramed(SimBytes(q.begin(), q.begin() + 6));
}

// Runs in two stages, first the checks on size, addresses, limits and line settings, then the
// storing. The new line settings are only handed back, and WriteMultiple puts them into force.
SimBytes SimDevice::WriteRegisters(const SimBytes& q, std::optional<uint32_t>& newBaud,
                                   std::optional<int>& newFormat,
                                   std::optional<uint8_t>& newAddress)
{
    const uint16_t start = SimWord(q, 2), count = SimWord(q, 4);
    // Two registers make 4 data bytes and a frame of 13. The length is tested before the byte
    // count at q[6] is read.
    if (q.size() < 9 || count < 1 || count > FConfig.MaxRegs || q[6] != 2 * count ||
        q.size() != size_t(9 + 2 * count))
        return Exception(q[1], EX_VALUE);
    for (uint32_t r = start; r < uint32_t(start) + count; ++r) {
        if (r > 0xFFFF || !Register(uint16_t(r)))
            return Exception(q[1], EX_ADDRESS);
        if (FConfig.RefuseReadOnlyWrites && FConfig.ReadOnly.count(uint16_t(r)))
            return Exception(q[1], EX_NO_WRITE);
    }
    // A value the type's limits do not take is refused whole, as the values would be after the
    // write (a write of part of a value keeps the rest).
    if (!FConfig.Limits.empty()) {
        // The limits are tried on a copy, so a refused write needs no undoing.
        std::map<uint16_t, uint16_t> after = FConfig.Registers;
        for (uint16_t i = 0; i < count; ++i)
            after[uint16_t(start + i)] = SimWord(q, 7 + 2 * i);
        for (const SimLimit& l : FConfig.Limits)
            if (l.Address < uint32_t(start) + count && uint32_t(l.Address) + l.Count > start &&
                !SimWithinLimits(l, after))
                return Exception(q[1], EX_VALUE);
    }
    for (uint16_t i = 0; i < count && !FConfig.Foreign; ++i) {
        const uint16_t r = uint16_t(start + i), value = SimWord(q, 7 + 2 * i);
        if (r == RegAddress && (value < 1 || value > 255))
            return Exception(q[1], EX_VALUE);
        // The value is used as an index into SimBaudrates further down, so it must lie inside the
        // table.
        if (r == RegBaud && value >= std::size(SimBaudrates))
            return Exception(q[1], EX_VALUE);
        if (r == RegFormat && value > 3)
            return Exception(q[1], EX_VALUE);
    }
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t r = uint16_t(start + i), value = SimWord(q, 7 + 2 * i);
        // Skipping before the line registers are looked at means that a read-only address or speed
        // register does not move the device either.
        if (FConfig.ReadOnly.count(r))
            continue;
        FConfig.Registers[r] = value;
        if (FConfig.Foreign)
            continue;
        if (r == RegAddress)
            newAddress = uint8_t(value);
        if (r == RegBaud)
            newBaud = SimBaudrates[value];
        if (r == RegFormat)
            newFormat = value;
    }
    return SimFramed(SimBytes(q.begin(), q.begin() + 6));
}

SimBytes SimDevice::ReportSlaveId() const
{
    const SimIdent& id = FConfig.Ident;
    // 48 is the number of bytes between this count and the CRC: 10 up to the build number, 14 of
    // names, 4 of serial number, 6 of bootloader text and 14 at the end. A field added or widened
    // must change it.
    SimBytes a{FConfig.Address, FC_REPORT_SLAVE, 48, id.DevId, id.State};
    Put16(a, id.ModbusIdBcd);
    a.push_back(id.StructVer);
    // The field is a single byte, so a larger MaxRegs is reported as 255 instead of being cut to
    // its low bits.
    a.push_back(uint8_t(std::min(FConfig.MaxRegs, 255)));
    a.push_back(id.SoftMajor);
    a.push_back(id.SoftMinor);
    Put16(a, id.SoftBuild);
    PutText(a, id.Manufacturer, 6);
    PutText(a, id.DeviceName, 8);
    Put16(a, id.SerialHi);
    Put16(a, id.SerialLo);
    PutText(a, id.BootloaderStr, 6);
    a.insert(a.end(),
             {0, id.BootMajor, id.BootMinor, id.BootFlag1, id.BootFlag2, 0, id.HardwareRev,
              id.InputType, id.OutputType, id.Relays, id.InputTypeExt, id.OutputTypeExt, 0, 0});
    return SimFramed(a);
}

// Function 43/14, all objects of the category in one answer. An object asked for that the device
// lacks starts the list again from its first, as a device does for a stream access.
SimBytes SimDevice::DeviceIdentification(const SimBytes& q) const
{
    if (FConfig.DeviceId.empty())
        return Exception(q[1], EX_FUNCTION);
    // The request is 7 bytes: address, function, MEI type, category, object id and CRC.
    if (q.size() != 7 || q[2] != MEI_DEVICE_ID || q[3] < 1 || q[3] > 4)
        return Exception(q[1], EX_VALUE);
    const uint8_t category = q[3];
    if (category == 4 && !FConfig.DeviceId.count(q[4]))
        return Exception(q[1], EX_ADDRESS);
    // Category 1 covers the basic objects 0 to 2, category 2 goes up to 0x7F, and 3 and 4 reach
    // all ids; 4 is then narrowed to the one object asked for.
    const uint8_t last = category == 1 ? 2 : category == 2 ? 0x7F : 0xFF;
    const uint8_t first = FConfig.DeviceId.count(q[4]) ? q[4] : 0;
    // The conformity byte is 0x81 for category 1 and 0x82 for the others. Of the last three bytes,
    // two zeros say that nothing follows and the third, a[7], counts the objects as they are
    // added.
    SimBytes a{FConfig.Address, FC_MEI, MEI_DEVICE_ID, category, uint8_t(0x80 | (last > 2 ? 2 : 1)), 0, 0, 0};
    // The map yields the ids in ascending order, which is the order they go out in.
    for (const auto& [id, value] : FConfig.DeviceId) {
        if (id < first || id > last || (category == 4 && id != q[4]))
            continue;
        a.push_back(id);
        a.push_back(uint8_t(value.size()));
        a.insert(a.end(), value.begin(), value.end());
        ++a[7];
    }
    return SimFramed(a);
}
