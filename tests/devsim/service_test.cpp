// The service block and the unit-symbol registers of simulated devices, as a master uses them.
#include "core/base/deviceconventions.h"
#include "simline.h"

#include <gtest/gtest.h>

#include <array>

namespace {
// The serial number has to agree with the two words that Command sends, or the device would refuse
// each command.
const char* const Meter = R"({"ports": [{"com": 2, "devices": [
  {"address": 7, "baud": 9600, "registers": {"100": 5},
   "ident": {"serialHi": "0x0012", "serialLo": "0x3456"}}]}]})";

class ServiceBlock : public ::testing::Test
{
protected:
    SimLine Line{Meter};
    void SetUp() override { ASSERT_TRUE(Line.Open(2)); }

    // All three words go in a single request. The third says what is wanted, and the meaning of
    // the first two depends on it: code and pattern for an unlock, the halves of the serial number
    // for a command.
    int Service(uint8_t address, uint16_t a, uint16_t b, uint16_t c)
    {
        const uint16_t words[3] = {a, b, c};
        return writeHRs(Line.Master, address, ServiceCodes::BlockStart, 3, words);
    }
    int Unlock(uint8_t address, uint16_t code, uint16_t pattern)
    {
        return Service(address, code, pattern, ServiceCodes::Unlock);
    }
    int Command(uint8_t address, uint16_t command)
    {
        return Service(address, 0x0012, 0x3456, command);
    }
    // Asks the simulated device directly, since one that has left Modbus can no longer be asked
    // over the line.
    bool InBootloader()
    {
        bool in = false;
        Line.Bus().WithDevice(2, 0, [&](SimDevice& d) { in = d.InBootloader(); });
        return in;
    }
};

using namespace ServiceCodes;
} // namespace

TEST_F(ServiceBlock, FactoryResetRestoresScenarioSettingsAddressIncluded)
{
    // The test changes a register and the address, then expects both to return to the scenario's
    // values, 5 and 7.
    const uint16_t nine = 9, eight = 8;
    ASSERT_EQ(writeHRs(Line.Master, 7, 100, 1, &nine), MB_DONE);
    ASSERT_EQ(writeHRs(Line.Master, 7, 32, 1, &eight), MB_DONE);
    // From here the device is reached at 8, the address it has just been given.
    ASSERT_EQ(Unlock(8, ResetAccessCode, ResetCheckPattern), MB_DONE);
    // The reset also takes the address back to 7, but only after the answer, or this call would
    // time out.
    ASSERT_EQ(Command(8, FactoryReset), MB_DONE) << "answered from the old address";
    uint16_t value = 0;
    ASSERT_EQ(readHRs(Line.Master, 7, 100, 1, &value), MB_DONE);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(readHRs(Line.Master, 8, 100, 1, &value), MB_TIMEOUT);
}

TEST_F(ServiceBlock, CommandsNeedTheirUnlockAndTheSerialNumber)
{
    // Each case departs from a valid sequence in one respect, so a refusal can be traced to that
    // respect alone. The two unlocks are not interchangeable: each opens its own command only.
    struct Case
    {
        const char* what;
        uint16_t code, pattern, serialLo, command;
    } cases[] = {
        {"wrong access code", 0x1111, ResetCheckPattern, 0x3456, FactoryReset},
        {"wrong check pattern", ResetAccessCode, 0x1111, 0x3456, FactoryReset},
        {"another device's serial", ResetAccessCode, ResetCheckPattern, 0x3457, FactoryReset},
        {"restart unlock for a reset", RestartAccessCode, RestartCheckPattern, 0x3456,
         FactoryReset},
        {"reset unlock for a restart", ResetAccessCode, ResetCheckPattern, 0x3456, Restart},
        {"unknown command", ResetAccessCode, ResetCheckPattern, 0x3456, 0x0300},
    };
    const uint16_t nine = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 9 is a marker: a reset that went through would bring back the scenario's 5.
        ASSERT_EQ(writeHRs(Line.Master, 7, 100, 1, &nine), MB_DONE);
        // The result is not checked, as some cases fail here and others only at the command. What
        // counts is that the command is refused.
        Unlock(7, c.code, c.pattern);
        EXPECT_EQ(Service(7, 0x0012, c.serialLo, c.command), MB_EXCEPTION);
        EXPECT_EQ(getLastExceptionCode(Line.Master), 3);
        uint16_t value = 0;
        ASSERT_EQ(readHRs(Line.Master, 7, 100, 1, &value), MB_DONE);
        EXPECT_EQ(value, 9) << "nothing was reset";
        EXPECT_FALSE(InBootloader());
    }
    EXPECT_EQ(Unlock(7, 0x1111, 0x2222), MB_EXCEPTION);
}

TEST_F(ServiceBlock, RestartLeavesModbusForTheBootloader)
{
    ASSERT_EQ(Unlock(7, RestartAccessCode, RestartCheckPattern), MB_DONE);
    ASSERT_EQ(Command(7, Restart), MB_DONE);
    EXPECT_TRUE(InBootloader());
    uint16_t value = 0;
    // Any outcome but a normal answer will do, because a bootloader need not keep silent.
    EXPECT_NE(readHRs(Line.Master, 7, 100, 1, &value), MB_DONE);
}

TEST_F(ServiceBlock, UnitSymbolPicturesKeepTheirColumns)
{
    for (uint16_t part = 1; part <= 3; ++part) {
        // The picture number goes into the top four bits and the part into the low ones: picture
        // 2, part 1 is 0x2001. Three parts of 8 columns make up the 24 columns of a picture.
        const uint16_t select = uint16_t(2 * 4096 + part);
        ASSERT_EQ(writeHRs(Line.Master, 7, 0xA000, 1, &select), MB_DONE);
        std::array<uint16_t, 8> columns;
        for (uint16_t i = 0; i < 8; ++i)
            columns[i] = uint16_t(part * 0x100 + i);
        ASSERT_EQ(writeHRs(Line.Master, 7, 0xA001, 8, columns.data()), MB_DONE);
    }
    // Besides finishing the picture, this word ends the selection, so the column write that
    // follows has nowhere to go and is refused.
    const uint16_t done = 0xEFFE;
    ASSERT_EQ(writeHRs(Line.Master, 7, 0xA000, 1, &done), MB_DONE);
    const uint16_t stray[8] = {};
    EXPECT_EQ(writeHRs(Line.Master, 7, 0xA001, 8, stray), MB_EXCEPTION) << "no part selected";

    Line.Bus().WithDevice(2, 0, [](SimDevice& d) {
        EXPECT_EQ(d.Picture(2)[0], 0x100);
        // Column 9 is the second of part 2, so it holds 2 * 0x100 + 1. Column 23 is the last of
        // part 3 and holds 0x307. A mix-up of parts or columns would show in these values.
        EXPECT_EQ(d.Picture(2)[9], 0x201);
        EXPECT_EQ(d.Picture(2)[23], 0x307);
        EXPECT_EQ(d.Picture(1)[0], 0) << "other pictures untouched";
    });
}

TEST_F(ServiceBlock, UnitSymbolColumnsAreKeptOnlyWithTheStoreCommand)
{
    const uint16_t select = 3 * 4096 + 1, columns[8] = {1, 2, 3, 4, 5, 6, 7, 8}, store = 0xEFFE;
    ASSERT_EQ(writeHRs(Line.Master, 7, 0xA000, 1, &select), MB_DONE);
    ASSERT_EQ(writeHRs(Line.Master, 7, 0xA001, 8, columns), MB_DONE);
    // Looks at the first column and the number of stores together, as both may change only with
    // the store command.
    const auto look = [this](uint16_t column0, unsigned stores) {
        Line.Bus().WithDevice(2, 0, [&](SimDevice& d) {
            EXPECT_EQ(d.Picture(3)[0], column0);
            EXPECT_EQ(d.SymbolStores(), stores);
        });
    };
    // The columns were accepted over the line but are not yet part of the picture.
    look(0, 0);
    ASSERT_EQ(writeHRs(Line.Master, 7, 0xA000, 1, &store), MB_DONE);
    look(1, 1);
}

TEST(ServiceBlockOfCatalogueTypes, FunctionsAndAccessCodeFollowTheType)
{
    // UMX-200 lists the reset with code A5C3 and the unit symbols, TRC-20 the reset with the
    // default code only, RSG-1 neither.
    const std::string scenario =
        R"({"typesDb": ")" + qEnvironmentVariable("QUILLON_BIN_DIR").toStdString() +
        R"(/types.db", "ports": [{"com": 1, "devices": [{"address": 2, "mbid": "0x00C8"},
           {"address": 3, "mbid": "0x0400"}, {"address": 4, "mbid": "0x0120"}]}]})";
    SimLine line(scenario.c_str());
    ASSERT_TRUE(line.Open(1));
    // Sends the right check pattern each time, so only the access code and the type decide the
    // outcome.
    const auto unlock = [&](uint8_t address, uint16_t code) {
        const uint16_t words[3] = {code, ResetCheckPattern, Unlock};
        return writeHRs(line.Master, address, BlockStart, 3, words);
    };
    // Folds both outcomes into one number: a refusal returns its exception code with a minus sign,
    // so -2 means that the type has no such register.
    const auto select = [&](uint8_t address) {
        const uint16_t word = 1 * 4096 + 1;
        const int status = writeHRs(line.Master, address, 0xA000, 1, &word);
        return status == MB_EXCEPTION ? -getLastExceptionCode(line.Master) : status;
    };
    // A type with its own reset code does not accept the default one as well.
    EXPECT_EQ(unlock(2, ResetAccessCode), MB_EXCEPTION);
    EXPECT_EQ(unlock(2, 0xA5C3), MB_DONE);
    EXPECT_EQ(unlock(4, ResetAccessCode), MB_DONE);
    // Address 3 has the type without a reset, so even the default code is refused; address 4
    // accepted it.
    EXPECT_EQ(unlock(3, ResetAccessCode), MB_EXCEPTION);
    EXPECT_EQ(select(2), MB_DONE);
    EXPECT_EQ(select(3), -2);
    EXPECT_EQ(select(4), -2);
}
