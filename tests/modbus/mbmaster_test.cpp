// The master library's framing, checks and repeats over an in-memory line.
#include "scriptedline.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// A well-behaved slave 1 whose register n holds 0x1000 + n.
Bytes GoodSlave(const Bytes& q)
{
    // Request fields are big-endian after the address and function bytes, so a read from 7 for 1
    // register gives start 7 and count 1, and the answer carries 0x10, 0x07.
    if (q[1] == 3) {
        const int start = q[2] << 8 | q[3], count = q[4] << 8 | q[5];
        // The byte count is a single byte: 127 registers give 254, while 128 would wrap to 0.
        Bytes a{q[0], 3, uint8_t(2 * count)};
        for (int i = 0; i < count; ++i) {
            a.push_back(uint8_t((0x1000 + start + i) >> 8));
            // The low byte can leave out 0x1000, which adds nothing below bit 8; both casts wrap a
            // sum past 0xFFFF just as a 16-bit register would.
            a.push_back(uint8_t(start + i));
        }
        return Framed(a);
    }
    // A write is acknowledged with the request's address, function, start and count, without the
    // values, and a fresh CRC from Framed.
    if (q[1] == 16)
        return Framed(Bytes(q.begin(), q.begin() + 6));
    // Whatever is neither a read nor a block write gets this three-byte Report Slave ID answer,
    // which the report test below takes apart byte by byte.
    return Framed({q[0], 17, 3, 'Q', 0xFF, 0x42});
}

TEST(MBMasterFrames, RequestsAreStandardRtuFrames)
{
    ScriptedLine line;
    line.Peer = GoodSlave;
    std::array<uint16_t, 10> regs{};
    ASSERT_EQ(readHRs(line.Master, 1, 0, 10, regs.data()), MB_DONE);
    // The CRC is spelled out here rather than computed by Framed, so this line checks the checksum
    // and its low-byte-first order independently of the helper the other expectations use.
    EXPECT_EQ(line.Requests.at(0), (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD}));
    EXPECT_EQ(regs[0], 0x1000);
    EXPECT_EQ(regs[9], 0x1009);

    const std::array<uint16_t, 2> values{0x000A, 0x0102};
    ASSERT_EQ(writeHRs(line.Master, 0x11, 1, 2, values.data()), MB_DONE);
    // The seventh byte is the byte count, 2 registers of 2 bytes each. The slave answers address
    // 0x11 too, because it copies the address from the request.
    EXPECT_EQ(line.Requests.at(1),
              Framed({0x11, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02}));
    EXPECT_EQ(swap(0x1234), 0x3412);
}

TEST(MBMasterFrames, ReadsTheLargestBlockOurDevicesTake)
{
    ScriptedLine line;
    line.Peer = GoodSlave;
    std::vector<uint16_t> regs(MB_MAX_REGS);
    ASSERT_EQ(readHRs(line.Master, 1, 0xFF00, MB_MAX_REGS, regs.data()), MB_DONE);
    // The last register is 0xFF00 + 126 = 0xFF7E, still inside the address space, but its value
    // 0x10F7E exceeds 16 bits, so both sides wrap to 0x0F7E.
    EXPECT_EQ(regs.back(), uint16_t(0x1000 + 0xFF00 + 126));
}

// Each broken answer gives its status, never data, and is not mistaken for a good one.
TEST(MBMasterFrames, BrokenAnswersNeverYieldData)
{
    const Bytes good = Framed({1, 3, 2, 0x12, 0x34});
    // One bit of the first CRC byte is flipped while the payload stays intact, so nothing but the
    // CRC check can reject this frame.
    const Bytes flipped{1, 3, 2, 0x12, 0x34, uint8_t(good[5] ^ 1), good[6]};
    // The CRC is valid over all three data bytes although the byte count says two, so the frame
    // has to be refused for its length.
    const Bytes overLong = Framed({1, 3, 2, 0x12, 0x34, 0x00});
    const struct Case
    {
        const char* name;
        Bytes answer;
        int status;
    } cases[] = {
        {"silence", {}, MB_TIMEOUT},
        {"CRC error", flipped, MB_CRC_ERROR},
        {"other slave", Framed({2, 3, 2, 0x12, 0x34}), MB_OTHER_ERROR},
        {"other function", Framed({1, 4, 2, 0x12, 0x34}), MB_OTHER_ERROR},
        {"byte count off", Framed({1, 3, 4, 0x12, 0x34, 0, 0}), MB_OTHER_ERROR},
        {"short frame", {1, 3, 2, 0x12, 0x34, good[5]}, MB_OTHER_ERROR},
        {"over-long frame", overLong, MB_OTHER_ERROR},
        {"noise first", {0, 1, 3, 2, 0x12, 0x34, good[5], good[6]}, MB_OTHER_ERROR},
        {"exception", Framed({1, 0x83, 2}), MB_EXCEPTION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLine line;
        // With 0 the request still goes out once, so the status belongs to this one answer and is
        // not replaced by that of a repeat.
        setMBnoRetry(line.Master, 0);
        line.Peer = [&](const Bytes&) { return c.answer; };
        // The read targets the middle element; its neighbours show that a refused answer writes
        // neither before nor after the caller's register.
        uint16_t reg[3] = {0xAAAA, 0xBBBB, 0xCCCC};
        EXPECT_EQ(readHRs(line.Master, 1, 0, 1, reg + 1), c.status);
        EXPECT_EQ(reg[0], 0xAAAA);
        EXPECT_EQ(reg[1], 0xBBBB);
        EXPECT_EQ(reg[2], 0xCCCC);
    }
}

TEST(MBMasterFrames, WriteAnswerMustEchoTheRequest)
{
    ScriptedLine line;
    setMBnoRetry(line.Master, 0);
    // Slave, function, start and CRC all fit the request; only the count, 2 instead of 1, gives
    // the answer away.
    line.Peer = [](const Bytes&) { return Framed({1, 16, 0, 5, 0, 2}); };
    const uint16_t values[1] = {7};
    EXPECT_EQ(writeHRs(line.Master, 1, 5, 1, values), MB_OTHER_ERROR);
}

TEST(MBMasterFrames, ExceptionCodeIsKeptForTheCaller)
{
    ScriptedLine line;
    // Before any exception has arrived the code reads as 0.
    EXPECT_EQ(getLastExceptionCode(line.Master), 0);
    // An exception answer is the request's function with the top bit set, here 16 | 0x80 = 0x90,
    // followed by the code.
    line.Peer = [](const Bytes& q) { return Framed({q[0], uint8_t(q[1] | 0x80), 0xA0}); };
    const uint16_t value = 1;
    EXPECT_EQ(writeHRs(line.Master, 1, 5, 1, &value), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(line.Master), 0xA0);
    EXPECT_EQ(line.Requests.size(), 1u) << "an exception is an answer and is not repeated";
}

TEST(MBMasterFrames, StaleInputIsDroppedBeforeARequest)
{
    ScriptedLine line;
    line.Peer = GoodSlave;
    // A late answer to an earlier request is still waiting when the next one is sent.
    const Bytes late = Framed({1, 3, 2, 0xDE, 0xAD});
    // The stale frame has the right slave, function, length and CRC for a one-register read, so
    // the checks on an answer could not tell it apart. Only emptying the input before sending
    // keeps 0xDEAD out of the result.
    line.Input.assign(late.begin(), late.end());
    uint16_t reg = 0;
    ASSERT_EQ(readHRs(line.Master, 1, 7, 1, &reg), MB_DONE);
    EXPECT_EQ(reg, 0x1007);
}

TEST(MBMasterRepeats, RepeatsUntilAnsweredOrOutOfRepeats)
{
    // The setting counts the sends in all; the status is the last attempt's.
    const struct
    {
        // Settings 0 and 1 both mean a single send. With 3, two silences are followed by a damaged
        // answer, so the result is MB_OTHER_ERROR and not the earlier timeout.
        int repeats, status;
        size_t sent;
    } cases[] = {{0, MB_TIMEOUT, 1}, {1, MB_TIMEOUT, 1}, {2, MB_TIMEOUT, 2}, {3, MB_OTHER_ERROR, 3}};
    for (const auto& [repeats, status, sent] : cases) {
        SCOPED_TRACE(repeats);
        ScriptedLine line;
        setMBnoRetry(line.Master, repeats);
        // Silent twice, then a damaged answer, then good.
        line.Peer = [&](const Bytes& q) {
            // The line records a request before it calls the peer, so n is 1 during the first send
            // and the third send is the one that gets the damaged answer.
            const size_t n = line.Requests.size();
            if (n <= 2)
                return Bytes();
            // Two bytes are too few to hold even a CRC after the address and function, so this
            // counts as a malformed frame, not as a CRC error.
            return n == 3 ? Bytes{1, 3} : GoodSlave(q);
        };
        uint16_t reg = 0;
        EXPECT_EQ(readHRs(line.Master, 1, 0, 1, &reg), status);
        EXPECT_EQ(line.Requests.size(), sent);
    }
    ScriptedLine line;
    // Four sends allow for three silences and an answer to the last one, which shows that success
    // on the final attempt still counts.
    setMBnoRetry(line.Master, 4);
    line.Peer = [&](const Bytes& q) { return line.Requests.size() < 4 ? Bytes() : GoodSlave(q); };
    uint16_t reg = 0;
    EXPECT_EQ(readHRs(line.Master, 1, 2, 1, &reg), MB_DONE);
    EXPECT_EQ(reg, 0x1002);
}

TEST(MBMasterRepeats, VanishedPortIsAStatusAndNotRepeated)
{
    ScriptedLine line;
    // The failure is reported before any request is recorded, and the caller's register keeps its
    // old value.
    line.Failed = true;
    uint16_t reg = 0x5555;
    EXPECT_EQ(readHRs(line.Master, 1, 0, 1, &reg), MB_OTHER_ERROR);
    EXPECT_EQ(reg, 0x5555);
    EXPECT_TRUE(line.Requests.empty());
}

TEST(MBMasterReportSlave, BufferHoldsTheAnswerCutAndPadded)
{
    ScriptedLine line;
    line.Peer = GoodSlave;
    // One byte more than the library may fill; the extra one keeps its 0xEE as long as nothing is
    // written past the end.
    std::array<uint8_t, MB_REPORT_SLAVE_SIZE + 1> buf;
    buf.fill(0xEE);
    ASSERT_EQ(readReportSlaveID(line.Master, 1, buf.data()), MB_DONE);
    EXPECT_EQ(buf[0], 3);
    EXPECT_EQ(buf[1], 'Q');
    EXPECT_EQ(buf[3], 0x42);
    // The count sits in byte 0 and the data in bytes 1 to 3, so zero padding starts at byte 4 and
    // runs to the end of the buffer.
    EXPECT_EQ(buf[4], 0);
    EXPECT_EQ(buf[MB_REPORT_SLAVE_SIZE - 1], 0);
    EXPECT_EQ(buf[MB_REPORT_SLAVE_SIZE], 0xEE) << "written past the buffer";
    EXPECT_EQ(analizeReportSlaveID(buf.data()), 3);

    // This answer is longer than the buffer can hold. Its data bytes count up from 0, so the value
    // at a position tells which byte of the answer landed there.
    Bytes big{1, 17, 100};
    for (int i = 0; i < 100; ++i)
        big.push_back(uint8_t(i));
    line.Peer = [&](const Bytes&) { return Framed(big); };
    ASSERT_EQ(readReportSlaveID(line.Master, 1, buf.data()), MB_DONE);
    // The count stays at the device's 100 although the data was cut, so buf[0] must not be used as
    // a limit for reading the buffer.
    EXPECT_EQ(buf[0], 100);
    // Data byte i lands at buf[1 + i], so the last place, index 48, holds 47: the count and 48
    // data bytes fit.
    EXPECT_EQ(buf[MB_REPORT_SLAVE_SIZE - 1], 47);
    EXPECT_EQ(buf[MB_REPORT_SLAVE_SIZE], 0xEE) << "written past the buffer";
    // A count larger than the data kept makes the analysis refuse the buffer, although the read
    // itself ended in MB_DONE.
    EXPECT_EQ(analizeReportSlaveID(buf.data()), MB_INVALID);
}

// A slave with coils and discrete inputs: bit n is on when n is a multiple of 3 (coils) or odd
// (discrete inputs); writes are echoed as the standard says.
Bytes BitSlave(const Bytes& q)
{
    // For functions 5 and 6 the second field is the value to write, not a count; it is not used on
    // that path, which only echoes.
    const int start = q[2] << 8 | q[3], count = q[4] << 8 | q[5];
    if (q[1] == 1 || q[1] == 2) {
        // Rounded up to whole bytes: 10 bits take (10 + 7) / 8 = 2.
        Bytes a{q[0], q[1], uint8_t((count + 7) / 8)};
        // The added bytes are zero, so the loop only has to set the bits that are on, and the
        // spare high bits of the last byte stay clear.
        a.resize(3 + a[2]);
        for (int i = 0; i < count; ++i)
            if (q[1] == 1 ? (start + i) % 3 == 0 : (start + i) % 2 == 1)
                a[3 + i / 8] |= uint8_t(1 << (i % 8));
        return Framed(a);
    }
    return Framed(Bytes(q.begin(), q.begin() + 6)); // 5, 6 and 15 echo the first six bytes
}

TEST(MBMasterBits, RequestsAndAnswersPackTheFirstBitLowest)
{
    ScriptedLine line;
    line.Peer = BitSlave;
    // Ten bits are asked for; the eleventh element must keep its filler.
    std::array<uint8_t, 11> bits;
    bits.fill(0xEE);
    ASSERT_EQ(readCoils(line.Master, 1, 3, 10, bits.data()), MB_DONE);
    EXPECT_EQ(line.Requests.at(0), Framed({1, 1, 0, 3, 0, 10}));
    // Coils 3 to 12 were read, and the multiples of 3 among them, 3, 6, 9 and 12, are at indexes
    // 0, 3, 6 and 9. Each bit comes back as a byte of 0 or 1.
    EXPECT_EQ(bits, (std::array<uint8_t, 11>{1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0xEE}));
    ASSERT_EQ(readDIs(line.Master, 1, 0, 3, bits.data()), MB_DONE);
    EXPECT_EQ(line.Requests.at(1), Framed({1, 2, 0, 0, 0, 3}));
    EXPECT_EQ(bits[0], 0);
    EXPECT_EQ(bits[1], 1);
    EXPECT_EQ(bits[2], 0);

    // Any nonzero state means on and goes out as 0xFF00; the 7 itself never reaches the line.
    ASSERT_EQ(writeCoil(line.Master, 1, 0x0102, 7), MB_DONE);
    EXPECT_EQ(line.Requests.at(2), Framed({1, 5, 1, 2, 0xFF, 0}));
    ASSERT_EQ(writeCoil(line.Master, 1, 0x0102, 0), MB_DONE);
    EXPECT_EQ(line.Requests.at(3), Framed({1, 5, 1, 2, 0, 0}));
    // Elements 0, 2, 3 and 7 give 1 + 4 + 8 + 128 = 0x8D, and element 8 starts the second byte as
    // 0x01. The 9 counts as on, like any nonzero value.
    const uint8_t pattern[10] = {1, 0, 1, 1, 0, 0, 0, 9, 1, 0};
    ASSERT_EQ(writeCoils(line.Master, 1, 20, 10, pattern), MB_DONE);
    EXPECT_EQ(line.Requests.at(4), Framed({1, 15, 0, 20, 0, 10, 2, 0x8D, 0x01}));
    ASSERT_EQ(writeHR(line.Master, 1, 7, 0xBEEF), MB_DONE);
    EXPECT_EQ(line.Requests.at(5), Framed({1, 6, 0, 7, 0xBE, 0xEF}));

    // The standard's largest read and write fit one frame.
    std::vector<uint8_t> many(MB_MAX_READ_BITS, 0xEE);
    ASSERT_EQ(readCoils(line.Master, 1, 0, MB_MAX_READ_BITS, many.data()), MB_DONE);
    // The slave's rule gives the expected last bit, so the check also holds if the constant
    // changes.
    EXPECT_EQ(many.back(), (MB_MAX_READ_BITS - 1) % 3 == 0);
    // The bits just read serve as the source, which needs the write maximum to be no larger than
    // the read maximum that sized the vector.
    EXPECT_EQ(writeCoils(line.Master, 1, 0, MB_MAX_WRITE_BITS, many.data()), MB_DONE);
    // Nine bytes surround the packed bits: address, function, two each for start and count, the
    // byte count and two for the CRC.
    EXPECT_EQ(line.Requests.back().size(), 9u + MB_MAX_WRITE_BITS / 8);
}

// Answers that do not fit the request give their status and leave the bits alone.
TEST(MBMasterBits, AnswersThatDoNotFitNeverYieldData)
{
    // Every answer here has a valid CRC, so each is judged by its content. Ten coils need two data
    // bytes, for instance, and the first case brings only one; the echoes each differ from the
    // request in a single field.
    const struct Case
    {
        const char* name;
        int function; // of the request: 1 reads 10 coils at 3, 5 writes coil 3 on, 6 and 15 so
        Bytes answer;
        int status;
    } cases[] = {
        {"byte count for 16 bits", 1, Framed({1, 1, 1, 0xFF}), MB_OTHER_ERROR},
        {"discrete answer to a coil read", 1, Framed({1, 2, 2, 0xFF, 0x03}), MB_OTHER_ERROR},
        {"coil exception", 1, Framed({1, 0x81, 2}), MB_EXCEPTION},
        {"coil echo of the other state", 5, Framed({1, 5, 0, 3, 0, 0}), MB_OTHER_ERROR},
        {"coil echo of another address", 5, Framed({1, 5, 0, 4, 0xFF, 0}), MB_OTHER_ERROR},
        {"register echo of another value", 6, Framed({1, 6, 0, 3, 0, 2}), MB_OTHER_ERROR},
        {"function 6 refused", 6, Framed({1, 0x86, 1}), MB_EXCEPTION},
        {"coils echo of another count", 15, Framed({1, 15, 0, 3, 0, 9}), MB_OTHER_ERROR},
        {"coils echo of another start", 15, Framed({1, 15, 0, 4, 0, 10}), MB_OTHER_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLine line;
        setMBnoRetry(line.Master, 0);
        line.Peer = [&](const Bytes&) { return c.answer; };
        std::array<uint8_t, 10> bits;
        bits.fill(0xEE);
        // The comparison matters for the coil read, which has this buffer to fill; for function 15
        // the same bytes are the source, ten bits that are all on.
        const std::array<uint8_t, 10> untouched = bits;
        int status = 0;
        switch (c.function) {
        case 1: status = readCoils(line.Master, 1, 3, 10, bits.data()); break;
        case 5: status = writeCoil(line.Master, 1, 3, 1); break;
        case 6: status = writeHR(line.Master, 1, 3, 1); break;
        // Function 15 is the remaining one; a new case with another function needs its own branch,
        // or it would be sent as a coil write.
        default: status = writeCoils(line.Master, 1, 3, 10, bits.data()); break;
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(bits, untouched);
    }
}

namespace {
// A device identification answer of the category from object first: more follows when next is
// not 0.
Bytes DeviceIdAnswer(uint8_t category, uint8_t next, const std::vector<std::pair<uint8_t, std::string>>& objects)
{
    // After the category come the conformity byte, the more-follows flag (0xFF or 0), the object
    // to ask for next and the number of objects in this part. A next of 0 therefore marks the last
    // part.
    Bytes a{1, 43, 14, category, 0x81, uint8_t(next ? 0xFF : 0), next, uint8_t(objects.size())};
    for (const auto& [id, value] : objects) {
        a.push_back(id);
        // Values travel with a length and no terminating zero; the library adds the terminator
        // that the string comparisons below depend on.
        a.push_back(uint8_t(value.size()));
        a.insert(a.end(), value.begin(), value.end());
    }
    return Framed(a);
}
} // namespace

TEST(MBMasterDeviceId, ObjectsComeInOneAnswerOrInParts)
{
    ScriptedLine line;
    line.Peer = [](const Bytes& q) {
        // Regular objects in two parts: 0..2, then 3 and 4 when asked from 3.
        if (q[4] == 3)
            return DeviceIdAnswer(q[3], 0, {{3, "https://example.org"}, {4, "Meter"}});
        // The category is in q[3] and the first object wanted in q[4]. Only the regular category
        // (2) announces a further part from object 3; the basic one is complete with these three.
        return DeviceIdAnswer(q[3], q[3] == 2 ? 3 : 0, {{0, "Acme"}, {1, "EM-3"}, {2, "V1.02"}});
    };
    mb_device_object objects[8];
    int count = -1;
    ASSERT_EQ(readDeviceId(line.Master, 1, MB_DEVICE_ID_BASIC, objects, 8, &count), MB_DONE);
    EXPECT_EQ(line.Requests.at(0), Framed({1, 43, 14, 1, 0}));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(objects[0].id, 0);
    EXPECT_STREQ(objects[0].value, "Acme");
    EXPECT_STREQ(objects[1].value, "EM-3");
    EXPECT_EQ(objects[2].length, 5);
    EXPECT_STREQ(objects[2].value, "V1.02");

    ASSERT_EQ(readDeviceId(line.Master, 1, MB_DEVICE_ID_REGULAR, objects, 8, &count), MB_DONE);
    // Request 1 asked for the regular objects from 0, and the library sent request 2 by itself to
    // continue from the announced object 3. The caller sees one list of five.
    EXPECT_EQ(line.Requests.at(2), Framed({1, 43, 14, 2, 3}));
    ASSERT_EQ(count, 5);
    EXPECT_STREQ(objects[3].value, "https://example.org");
    EXPECT_EQ(objects[4].id, 4);
    // A list cut to the room given.
    ASSERT_EQ(readDeviceId(line.Master, 1, MB_DEVICE_ID_REGULAR, objects, 2, &count), MB_DONE);
    // Too little room is not an error: the status is still MB_DONE, and the count is what was
    // stored, not what the device holds.
    EXPECT_EQ(count, 2);
}

TEST(MBMasterDeviceId, AnswersThatDoNotFitGiveNoObjects)
{
    const struct
    {
        const char* name;
        Bytes answer;
        int status;
    } cases[] = {
        {"not offered", Framed({1, 0xAB, 1}), MB_EXCEPTION},
        {"another MEI type", Framed({1, 43, 13, 1, 0x81, 0, 0, 1, 0, 1, 'A'}), MB_OTHER_ERROR},
        {"another category", DeviceIdAnswer(2, 0, {{0, "Acme"}}), MB_OTHER_ERROR},
        {"no object", DeviceIdAnswer(1, 0, {}), MB_OTHER_ERROR},
        {"an object cut short", [] {
             Bytes a = DeviceIdAnswer(1, 0, {{0, "Acme"}});
             // This removes "me" in front of the CRC, so the object claims four characters and has
             // two. The old CRC no longer matches either, yet the expected status is
             // MB_OTHER_ERROR rather than a CRC error.
             a.erase(a.end() - 4, a.end() - 2);
             return a;
         }(), MB_OTHER_ERROR},
        {"an object longer than any", [] {
             Bytes a{1, 43, 14, 1, 0x81, 0, 0, 1, 0, 250};
             // With its CRC the frame comes to 262 bytes, beyond the 256 that an RTU frame may
             // have.
             a.resize(a.size() + 250, 'x');
             return Framed(a);
         }(), MB_OTHER_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLine line;
        setMBnoRetry(line.Master, 0);
        setMBtimeouts(line.Master, 20);
        line.Peer = [&](const Bytes&) { return c.answer; };
        mb_device_object objects[4];
        int count = -1;
        EXPECT_EQ(readDeviceId(line.Master, 1, MB_DEVICE_ID_BASIC, objects, 4, &count), c.status);
        // The count started at -1, so 0 shows that a failed call resets it and a caller looping
        // over the objects sees none.
        EXPECT_EQ(count, 0);
    }
    ScriptedLine line;
    line.Peer = [](const Bytes&) { return Framed({1, 0xAB, 1}); };
    mb_device_object objects[1];
    int count = 0;
    ASSERT_EQ(readDeviceId(line.Master, 1, MB_DEVICE_ID_BASIC, objects, 1, &count), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(line.Master), 1);
}

TEST(MBMasterDiagnostics, EchoAndCountersAndAnswersThatDoNotFit)
{
    ScriptedLine line;
    line.Peer = [](const Bytes& q) {
        // Echo the data; each counter answers 0x0100 + its sub-function.
        if (q[3] == 0)
            return Framed(Bytes(q.begin(), q.begin() + 6));
        // The sub-function fills q[2] and q[3] and comes back in the answer, so the master can
        // tell which counter it was given; sub-function 12 yields 0x010C.
        return Framed({q[0], 8, q[2], q[3], 1, q[3]});
    };
    uint16_t answer = 0;
    ASSERT_EQ(readDiagnostic(line.Master, 1, MB_DIAG_ECHO, 0xA537, &answer), MB_DONE);
    EXPECT_EQ(line.Requests.at(0), Framed({1, 8, 0, 0, 0xA5, 0x37}));
    EXPECT_EQ(answer, 0xA537);
    ASSERT_EQ(readDiagnostic(line.Master, 1, MB_DIAG_BUS_CRC_ERRORS, 0, &answer), MB_DONE);
    EXPECT_EQ(line.Requests.at(1), Framed({1, 8, 0, 12, 0, 0}));
    EXPECT_EQ(answer, 0x010C);

    // Only the damaged answer has a wrong CRC. The one cut short has a valid CRC over too few
    // bytes and so ends in MB_OTHER_ERROR.
    const struct
    {
        const char* name;
        uint16_t subFunction;
        Bytes answer;
        int status;
    } cases[] = {
        {"not offered", 11, Framed({1, 0x88, 1}), MB_EXCEPTION},
        {"an echo that came back changed", 0, Framed({1, 8, 0, 0, 0xA5, 0x36}), MB_OTHER_ERROR},
        {"the answer of another sub-function", 11, Framed({1, 8, 0, 12, 0, 5}), MB_OTHER_ERROR},
        {"cut short", 11, Framed({1, 8, 0, 11, 0}), MB_OTHER_ERROR},
        {"a damaged answer", 11, Bytes{1, 8, 0, 11, 0, 5, 0, 0}, MB_CRC_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLine bad;
        setMBnoRetry(bad.Master, 0);
        setMBtimeouts(bad.Master, 20);
        bad.Peer = [&](const Bytes&) { return c.answer; };
        uint16_t kept = 0x5555;
        // The echo case has to send 0xA537 for its answer 0xA536 to count as changed; the counters
        // are asked with data 0.
        EXPECT_EQ(readDiagnostic(bad.Master, 1, c.subFunction, c.subFunction ? 0 : 0xA537, &kept),
                  c.status);
        EXPECT_EQ(kept, 0x5555) << "the answer is untouched";
        if (c.status == MB_EXCEPTION) {
            EXPECT_EQ(getLastExceptionCode(bad.Master), 1);
        }
    }
}

// A hand-made request goes as it is; its answer is judged by its function's rules.
TEST(MBMasterRawRequest, AnyFunctionGoesAsItIsAndItsAnswerComesBackWhole)
{
    // Known functions are held to their own rules: a read must bring the bytes asked for, an echo
    // must match. Function 0x41 has no such rule, and its answer is accepted with its byte count
    // in front. An exception is handed back as well, unlike other failures, which return nothing.
    const struct
    {
        const char* name;
        Bytes pdu;
        Bytes answer; // the device's, without address and CRC
        int status;
        Bytes returned;
    } cases[] = {
        {"read holding", {3, 0, 0x10, 0, 2}, {3, 4, 0x12, 0x34, 0, 7}, MB_DONE, {3, 4, 0x12, 0x34, 0, 7}},
        {"a read that answers too few", {3, 0, 0x10, 0, 2}, {3, 2, 0x12, 0x34}, MB_OTHER_ERROR, {}},
        {"an exception", {3, 0xFF, 0, 0, 1}, {0x83, 2}, MB_EXCEPTION, {0x83, 2}},
        {"a function of its own with a byte count", {0x41, 9}, {0x41, 3, 'a', 'b', 'c'}, MB_DONE,
         {0x41, 3, 'a', 'b', 'c'}},
        {"read exception status", {7}, {7, 0x6D}, MB_DONE, {7, 0x6D}},
        {"an echo of four bytes", {8, 0, 0, 1, 2, 3, 4}, {8, 0, 0, 1, 2, 3, 4}, MB_DONE,
         {8, 0, 0, 1, 2, 3, 4}},
        {"an echo that came back changed", {8, 0, 0, 1, 2, 3, 4}, {8, 0, 0, 1, 2, 3, 5},
         MB_OTHER_ERROR, {}},
        {"write one: the echo", {6, 0, 0x22, 0, 5}, {6, 0, 0x22, 0, 5}, MB_DONE, {6, 0, 0x22, 0, 5}},
        {"write one: another value", {6, 0, 0x22, 0, 5}, {6, 0, 0x22, 0, 6}, MB_OTHER_ERROR, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLine line;
        setMBnoRetry(line.Master, 0);
        setMBtimeouts(line.Master, 20);
        line.Peer = [&](const Bytes& q) {
            // The slave address is copied from the request, so the table can hold bare answers
            // without address and CRC.
            Bytes a{q[0]};
            a.insert(a.end(), c.answer.begin(), c.answer.end());
            return Framed(a);
        };
        std::array<uint8_t, 256> answer;
        answer.fill(0xA5);
        int length = -1;
        EXPECT_EQ(sendPDU(line.Master, 4, c.pdu.data(), int(c.pdu.size()), answer.data(), int(answer.size()), &length),
                  c.status);
        Bytes request{4};
        request.insert(request.end(), c.pdu.begin(), c.pdu.end());
        EXPECT_EQ(line.Requests.at(0), Framed(request));
        // A negative length is treated as 0, so the range stays valid even if the call leaves the
        // -1 in place.
        EXPECT_EQ(Bytes(answer.begin(), answer.begin() + std::max(length, 0)), c.returned);
        // With nothing returned this looks at the first byte, so a refused answer must not leave
        // any of its data behind.
        EXPECT_EQ(answer[size_t(std::max(length, 0))], 0xA5) << "nothing written past the answer";
    }
    // An answer longer than the room given is cut to it.
    ScriptedLine line;
    line.Peer = [](const Bytes&) { return Framed({4, 0x41, 3, 'a', 'b', 'c'}); };
    const uint8_t pdu[] = {0x41};
    uint8_t room[3];
    int length = -1;
    ASSERT_EQ(sendPDU(line.Master, 4, pdu, 1, room, 3, &length), MB_DONE);
    // The answer without address and CRC has five bytes, 0x41, 3, 'a', 'b', 'c'; three are kept.
    // The status does not reveal the cut, so a length equal to the room may mean that more was
    // sent.
    EXPECT_EQ(length, 3);
    EXPECT_EQ(room[2], 'a');
}

TEST(MBMasterArguments, BadArgumentsSendNothing)
{
    ScriptedLine line;
    // One register more than the largest block, so that even the oversized calls below point at
    // enough memory.
    uint16_t regs[128] = {};
    EXPECT_EQ(readHRs(line.Master, 1, 0, 0, regs), MB_INVALID);
    EXPECT_EQ(readHRs(line.Master, 1, 0, 128, regs), MB_INVALID);
    // Two registers from 0xFFFF would run past the last address, although start and count are each
    // in range.
    EXPECT_EQ(readHRs(line.Master, 1, 0xFFFF, 2, regs), MB_INVALID);
    EXPECT_EQ(readHRs(line.Master, 1, 0, 1, nullptr), MB_INVALID);
    EXPECT_EQ(writeHRs(line.Master, 1, 0, 128, regs), MB_INVALID);
    EXPECT_EQ(readReportSlaveID(line.Master, 1, nullptr), MB_INVALID);
    uint8_t bits[MB_MAX_READ_BITS + 1] = {};
    EXPECT_EQ(readCoils(line.Master, 1, 0, 0, bits), MB_INVALID);
    EXPECT_EQ(readCoils(line.Master, 1, 0, MB_MAX_READ_BITS + 1, bits), MB_INVALID);
    // Sixteen inputs from 0xFFF0 would end exactly at 0xFFFF; the seventeenth goes over.
    EXPECT_EQ(readDIs(line.Master, 1, 0xFFF0, 17, bits), MB_INVALID);
    EXPECT_EQ(readDIs(line.Master, 1, 0, 1, nullptr), MB_INVALID);
    EXPECT_EQ(writeCoils(line.Master, 1, 0, MB_MAX_WRITE_BITS + 1, bits), MB_INVALID);
    EXPECT_EQ(writeCoils(line.Master, 1, 0, 1, nullptr), MB_INVALID);
    EXPECT_EQ(writeCoil(nullptr, 1, 0, 1), MB_INVALID);
    EXPECT_EQ(writeHR(nullptr, 1, 0, 1), MB_INVALID);
    mb_device_object objects[2];
    int count = 0;
    EXPECT_EQ(readDeviceId(nullptr, 1, MB_DEVICE_ID_BASIC, objects, 2, &count), MB_INVALID);
    // The categories just outside basic (1) and regular (2) are refused.
    EXPECT_EQ(readDeviceId(line.Master, 1, 3, objects, 2, &count), MB_INVALID);
    EXPECT_EQ(readDeviceId(line.Master, 1, 0, objects, 2, &count), MB_INVALID);
    EXPECT_EQ(readDeviceId(line.Master, 1, MB_DEVICE_ID_BASIC, nullptr, 2, &count), MB_INVALID);
    EXPECT_EQ(readDeviceId(line.Master, 1, MB_DEVICE_ID_BASIC, objects, 0, &count), MB_INVALID);
    EXPECT_EQ(readDeviceId(line.Master, 1, MB_DEVICE_ID_BASIC, objects, 2, nullptr), MB_INVALID);
    uint16_t answer = 0;
    EXPECT_EQ(readDiagnostic(nullptr, 1, MB_DIAG_ECHO, 0, &answer), MB_INVALID);
    EXPECT_EQ(readDiagnostic(line.Master, 1, MB_DIAG_ECHO, 0, nullptr), MB_INVALID);
    // A device told to go into listen-only mode does not answer, so this function, which waits for
    // an answer, refuses the sub-function.
    EXPECT_EQ(readDiagnostic(line.Master, 1, MB_DIAG_LISTEN_ONLY, 0, &answer), MB_INVALID);
    const uint8_t pdu[MB_MAX_PDU + 1] = {3};
    uint8_t room[8];
    int length = 0;
    EXPECT_EQ(sendPDU(nullptr, 1, pdu, 5, room, 8, &length), MB_INVALID);
    EXPECT_EQ(sendPDU(line.Master, 1, nullptr, 5, room, 8, &length), MB_INVALID);
    EXPECT_EQ(sendPDU(line.Master, 1, pdu, 0, room, 8, &length), MB_INVALID);
    EXPECT_EQ(sendPDU(line.Master, 1, pdu, MB_MAX_PDU + 1, room, 8, &length), MB_INVALID);
    EXPECT_EQ(sendPDU(line.Master, 1, pdu, 5, nullptr, 8, &length), MB_INVALID);
    EXPECT_EQ(sendPDU(line.Master, 1, pdu, 5, room, 0, &length), MB_INVALID);
    EXPECT_EQ(sendPDU(line.Master, 1, pdu, 5, room, 8, nullptr), MB_INVALID);
    // One check covers every call so far: a refusal has to come before anything reaches the line.
    EXPECT_TRUE(line.Requests.empty());

    EXPECT_EQ(readHRs(nullptr, 1, 0, 1, regs), MB_INVALID);
    EXPECT_EQ(setMBspeed(nullptr, 9600), MB_INVALID);
    EXPECT_EQ(setMBspeed(line.Master, 0), MB_INVALID);
    EXPECT_EQ(setMBformat(line.Master, 4), MB_INVALID);
    // A valid setting returns 0, which sets it apart from the MB_INVALID of the refused ones
    // around it.
    EXPECT_EQ(setMBformatAndSpeed(line.Master, 19200, 2), 0);
    EXPECT_EQ(setMBtimeouts(line.Master, 0), MB_INVALID);
    EXPECT_EQ(getLastExceptionCode(nullptr), MB_INVALID);

    mbmaster* h = nullptr;
    EXPECT_EQ(openMBmaster(&h, "/nonexistent/tty"), MB_INVALID);
    // A failed open leaves the handle null, and closing such a handle is refused with a status
    // instead of crashing.
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(closeMBmaster(&h), MB_INVALID);
    // An ask that was never started has a status of its own, MB_NO_QUERY, distinct from bad
    // arguments.
    mb_ask ask{0};
    uint16_t code = 0;
    EXPECT_EQ(getAskStatus(&ask), MB_NO_QUERY);
    EXPECT_EQ(getExceptionCode(&ask, &code), MB_NO_QUERY);
    EXPECT_EQ(getHRs(nullptr, regs), MB_INVALID);
}

// The network settings are taken on a serial line, so callers need no case of their own; a serial
// line never reconnects and cannot be interrupted.
TEST(MBMasterArguments, NetworkSettingsOnASerialLine)
{
    ScriptedLine line;
    line.Peer = GoodSlave;
    EXPECT_EQ(setMBconnectTimeout(line.Master, 100), 0);
    EXPECT_EQ(setMBconnectTimeout(line.Master, 0), MB_INVALID);
    EXPECT_EQ(setMBconnectTimeout(nullptr, 100), MB_INVALID);
    EXPECT_EQ(interruptMBmaster(line.Master), MB_INVALID);
    uint16_t reg = 0;
    // The line still serves a request after the accepted setting and the refused calls.
    EXPECT_EQ(readHRs(line.Master, 1, 3, 1, &reg), MB_DONE);
    EXPECT_EQ(getMBreconnects(line.Master), 0);
}

} // namespace

// The capture point is shown each frame once, in the order it passed, with its outcome.
TEST(MBMasterCapture, EveryFrameWithWhatBecameOfIt)
{
    const Bytes request = Framed({1, 3, 0, 7, 0, 1});
    // Register 7 holds 0x1007 in this answer, so it fits the request above in every field; the
    // damaged variants are made from it.
    const Bytes good = Framed({1, 3, 2, 0x10, 0x07});
    const Bytes badCrc{1, 3, 2, 0x10, 0x07, uint8_t(good[5] ^ 1), good[6]};
    const Bytes exception = Framed({1, 0x83, 2});
    const Bytes cut{1, 3, 2, 0x10};
    const struct Case
    {
        const char* what;
        Bytes answer;
        int outcome;
        int exception;
    } cases[] = {
        {"answer", good, MB_FRAME_ANSWER, 0},
        {"CRC error", badCrc, MB_FRAME_CRC_ERROR, 0},
        {"exception", exception, MB_FRAME_EXCEPTION, 2},
        {"cut off", cut, MB_FRAME_BAD, 0},
        {"silence", {}, MB_FRAME_TIMEOUT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedLine line;
        // A single send keeps the capture to exactly two entries, the request and what became of
        // it.
        setMBnoRetry(line.Master, 1);
        setMBtimeouts(line.Master, 1);
        std::vector<std::pair<int, Bytes>> seen;
        // A lambda without captures converts to the plain function pointer the library takes, so
        // the list is passed through the context pointer.
        setMBmonitor(
            line.Master,
            [](void* ctx, const mb_frame* f) {
                EXPECT_EQ(f->wire, MB_WIRE_RTU);
                // 1.6 billion seconds in microseconds: the stamp must be wall-clock time since the
                // Unix epoch, which a count from system start would not reach.
                EXPECT_GT(f->time_us, int64_t(1'600'000'000) * 1'000'000);
                // Outcome and exception code are packed into one number, unambiguous because the
                // code is a single byte and stays below 1000. The frame's bytes are copied into
                // the list.
                static_cast<std::vector<std::pair<int, Bytes>>*>(ctx)->emplace_back(
                    f->outcome * 1000 + f->exception, Bytes(f->data, f->data + f->len));
            },
            &seen);
        line.Peer = [&](const Bytes&) { return c.answer; };
        uint16_t reg = 0;
        readHRs(line.Master, 1, 7, 1, &reg);
        // Silence is reported too, as a timeout entry with no bytes, so each request has a
        // counterpart in the capture.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0], std::make_pair(int(MB_FRAME_REQUEST) * 1000, request));
        EXPECT_EQ(seen[1], std::make_pair(c.outcome * 1000 + c.exception, c.answer));
    }
}

TEST(MBMasterCapture, BytesThrownAwayAreShownAndTheMonitorCanBeRemoved)
{
    ScriptedLine line;
    line.Peer = GoodSlave;
    std::vector<int> outcomes;
    setMBmonitor(
        line.Master,
        [](void* ctx, const mb_frame* f) { static_cast<std::vector<int>*>(ctx)->push_back(f->outcome); },
        &outcomes);
    const Bytes late = Framed({1, 3, 2, 0xDE, 0xAD});
    line.Input.assign(late.begin(), late.end());
    uint16_t reg = 0;
    ASSERT_EQ(readHRs(line.Master, 1, 7, 1, &reg), MB_DONE);
    // The discarded bytes come first because the input is emptied before the request goes out.
    EXPECT_EQ(outcomes, (std::vector<int>{MB_FRAME_DISCARDED, MB_FRAME_REQUEST, MB_FRAME_ANSWER}));

    EXPECT_EQ(setMBmonitor(line.Master, nullptr, nullptr), 0);
    ASSERT_EQ(readHRs(line.Master, 1, 7, 1, &reg), MB_DONE);
    // The second read succeeded without adding to the three outcomes, so a null callback really
    // detaches the monitor.
    EXPECT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(setMBmonitor(nullptr, nullptr, nullptr), MB_INVALID);
}
