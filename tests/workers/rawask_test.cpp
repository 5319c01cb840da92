/*
 * Checks the way of register requests to the bus and back. SetRegsToRaw picks a device's registers
 * for an operation and makes one ask for each, merging joins neighbouring asks into blocks,
 * SplitRawAsks hands a block's words and status back to the asks it was made from, and
 * GetRegsFromRaw stores them in the registers. Writing and reading merge by different rules, so
 * each has its own function and table of cases. Between registers and asks, typed values become
 * 16-bit words and return from them. Most merging tests build their asks by hand and need no
 * device.
 */
#include "core/model/device.h"
#include "core/workers/rawask.h"

#include <gtest/gtest.h>

namespace {
// Fills the buffer with the register's own number, so that after merging each word still tells
// which ask it came from: ask(0x11, 2) holds 0x11 twice.
TRawAsk ask(quint16 regNo, quint16 count, quint64 mask = 0, bool separated = false)
{
    TRawAsk a = MakeRawAsk(int(regNo), regNo, atTriggerControl, {}, TBuffer(count, regNo), separated, count, mask);
    return a;
}

// Reduces the asks to pairs of first register and count, in their order, so a whole merge can be
// compared at once.
std::vector<std::pair<int, int>> shape(const TRawAsks& asks)
{
    std::vector<std::pair<int, int>> s;
    for (const TRawAsk& a : asks)
        s.emplace_back(a.RegNo, a.Count);
    return s;
}
} // namespace

TEST(RawAsks, MergingFollowsBlockSizeGapsMasksAndFixedRegisters)
{
    // Three asks without a gap: 0x10, then 0x11 and 0x12, then 0x13. A block of 16 holds all 4
    // words, and a size of 0 sets no limit here. With 3, the first two asks fill the block (1 + 2)
    // and 0x13 starts the next.
    const TRawAsks plain{ask(0x10, 1), ask(0x11, 2), ask(0x13, 1)};
    EXPECT_EQ(shape(MergeRawAsks(plain, 16)), (std::vector<std::pair<int, int>>{{0x10, 4}}));
    EXPECT_EQ(shape(MergeRawAsks(plain, 0)), (std::vector<std::pair<int, int>>{{0x10, 4}}));
    EXPECT_EQ(shape(MergeRawAsks(plain, 3)), (std::vector<std::pair<int, int>>{{0x10, 3}, {0x13, 1}}));
    const TRawAsk merged = MergeRawAsks(plain, 16)[0];
    EXPECT_EQ(merged.Buffer, (TBuffer{0x10, 0x11, 0x11, 0x13}));

    // What keeps asks apart in a write, case by case: a mask over part of a register stands alone,
    // and a gap ends the block. A separated ask starts a new block, which the next ask may still
    // join. Registers 31 to 35 each go alone. 100 + 100 words exceed the 127 allowed, while 60 +
    // 60 fit.
    const struct
    {
        TRawAsks input;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {{ask(0x10, 1), ask(0x11, 1, 0x00FF), ask(0x12, 1)}, {{0x10, 1}, {0x11, 1}, {0x12, 1}}},
        {{ask(0x10, 1), ask(0x12, 1), ask(0x13, 1)}, {{0x10, 1}, {0x12, 2}}},
        {{ask(0x10, 1), ask(0x11, 1, 0, true), ask(0x12, 1)}, {{0x10, 1}, {0x11, 2}}},
        {{ask(31, 1), ask(32, 1), ask(33, 1), ask(34, 1), ask(35, 1)}, {{31, 1}, {32, 1}, {33, 1}, {34, 1}, {35, 1}}},
        {{ask(0, 100), ask(100, 100)}, {{0, 100}, {100, 100}}},
        {{ask(0, 60), ask(60, 60)}, {{0, 120}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shape(MergeRawAsks(c.input, 127)), c.expected);
}

TEST(RawAsks, ReadingMergesLineRegistersAndBitFieldsButNoGaps)
{
    // Reading is freer: registers 31 to 35 join, and so do masked asks. Two bit fields of 0x14
    // share one word, so 0x13 to 0x15 make 3 words from four asks. An ask that overlaps the block
    // adds nothing: 0x10 with count 2 already covers 0x11, and 0x12 makes it 3. Asks in falling
    // order are not sorted and stay apart.
    const struct
    {
        TRawAsks input;
        int block;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {{ask(31, 1), ask(32, 1), ask(33, 1), ask(34, 1), ask(35, 1), ask(47, 1)}, 127, {{31, 5}, {47, 1}}},
        {{ask(0x13, 1), ask(0x14, 1, 0x00FF), ask(0x14, 1, 0xFF00), ask(0x15, 1)}, 127, {{0x13, 3}}},
        {{ask(0x10, 2), ask(0x11, 1, 0x0F), ask(0x12, 1)}, 127, {{0x10, 3}}},
        {{ask(0x10, 1), ask(0x12, 1), ask(0x13, 1)}, 127, {{0x10, 1}, {0x12, 2}}},
        {{ask(0x10, 1), ask(0x11, 1, 0, true), ask(0x12, 1)}, 127, {{0x10, 1}, {0x11, 2}}},
        {{ask(0x10, 1), ask(0x11, 1), ask(0x12, 1)}, 2, {{0x10, 2}, {0x12, 1}}},
        {{ask(0x10, 1), ask(0x11, 1), ask(0x12, 1)}, 0, {{0x10, 3}}},
        {{ask(0x12, 1), ask(0x11, 1)}, 127, {{0x12, 1}, {0x11, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shape(MergeReadAsks(c.input, c.block)), c.expected);
    // Coils and registers are asked with other functions: a block holds one kind.
    TRawAsk coil = ask(0x11, 1);
    // The numbers 0x10 to 0x12 follow on without a gap, so only the kind can split them here.
    coil.Bit = true;
    EXPECT_EQ(shape(MergeReadAsks({ask(0x10, 1), coil, ask(0x12, 1)}, 127)),
              (std::vector<std::pair<int, int>>{{0x10, 1}, {0x11, 1}, {0x12, 1}}));

    // Two bit fields of one register and a masked pair of registers. The pair starts at 0x15,
    // right after 0x14, and would join the block if it were not marked as input below.
    TRawAsks input{ask(0x13, 1), ask(0x14, 1, 0x00FF), ask(0x14, 1, 0xFF00), ask(0x15, 2, 0xFFFF0000)};
    input[3].Input = true; // another kind of register: a block of its own
    TRawAsks merged = MergeReadAsks(input, 127);
    ASSERT_EQ(shape(merged), (std::vector<std::pair<int, int>>{{0x13, 2}, {0x15, 2}}));
    EXPECT_EQ(merged[0].Mask, 0u) << "the whole register is read";
    // Stands in for the answer from the bus: 0x13 holds 0x1111 and 0x14 holds 0xABCD.
    merged[0].Buffer = {0x1111, 0xABCD};
    merged[0].Status = merged[1].Status = mbsDone;
    merged[1].Buffer = {0x1234, 0x5678};
    // Each ask gets its words with its own mask applied and not shifted: 0xABCD gives 0x00CD for
    // the mask 0x00FF and 0xAB00 for 0xFF00. Over two words the mask covers the pair, high word
    // first, so 0xFFFF0000 keeps 0x1234 and clears 0x5678.
    SplitRawAsks(merged, input);
    EXPECT_EQ(input[0].Buffer, TBuffer{0x1111});
    EXPECT_EQ(input[1].Buffer, TBuffer{0x00CD});
    EXPECT_EQ(input[2].Buffer, TBuffer{0xAB00});
    EXPECT_EQ(input[3].Buffer, (TBuffer{0x1234, 0x0000}));
    EXPECT_EQ(input[2].Status, mbsDone);
}

TEST(RawAsks, SplittingGivesEachRequestItsValuesAndStatus)
{
    // 0x10 to 0x12 become one block of 3 words. 0x20 lies behind a gap and forms the second, so
    // one block can succeed while the other fails.
    TRawAsks input{ask(0x10, 1), ask(0x11, 2), ask(0x20, 1)};
    TRawAsks merged = MergeRawAsks(input, 16);
    ASSERT_EQ(merged.size(), 2u);
    merged[0].Buffer = {1, 2, 3};
    merged[0].Status = mbsDone;
    merged[1].Status = mbsAddressTaken;
    // Set to a value that neither block has, so the check below proves the status was handed over.
    input[2].Status = -1;
    SplitRawAsks(merged, input);
    EXPECT_EQ(input[0].Buffer, TBuffer{1});
    EXPECT_EQ(input[1].Buffer, (TBuffer{2, 3}));
    EXPECT_EQ(input[1].Status, mbsDone);
    EXPECT_EQ(input[2].Status, mbsAddressTaken);
    // A block that failed passes on its status but no data, so the ask still holds the 0x20 it was
    // filled with.
    EXPECT_EQ(input[2].Buffer, TBuffer{0x20}); // kept
}

TEST(RawAsks, ValueImagesRoundTripEveryFormat)
{
    // Each row is checked both ways: the value to its words, high word first, and the words back
    // to the value. The x1000 formats split by decimal thousands, not by bits: 1234567890 is 1234
    // (0x04D2, in two words), 567 and 890, and 12345678 is 12, 345 and 678. Negative numbers fill
    // the upper words with ones.
    const struct
    {
        TRegFormat format;
        quint16 count;
        TRawValue raw;
        TBuffer words;
    } cases[] = {
        {rfSigned16, 1, TRawValue::Make(TRawKind::Signed16, quint64(-2)), {0xFFFE}},
        {rfUnsigned32, 2, TRawValue::Make(TRawKind::Unsigned32, 0x12345678), {0x1234, 0x5678}},
        {rfSigned32, 2, TRawValue::Make(TRawKind::Signed32, quint64(-1)), {0xFFFF, 0xFFFF}},
        {rfSigned64, 4, TRawValue::Make(TRawKind::Signed64, quint64(-3)), {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFD}},
        {rfUnsigned64, 4, TRawValue::Make(TRawKind::Unsigned64, 0x0001000200030004ULL), {1, 2, 3, 4}},
        {rfU2x1000_U1_U1, 4, TRawValue::Make(TRawKind::Unsigned64, 1234567890), {0x0000, 0x04D2, 567, 890}},
        {rfU1x1000_U1_U1, 3, TRawValue::Make(TRawKind::Unsigned64, 12345678), {12, 345, 678}},
        // A 48-bit register holds the number itself: 5 is 5, -2 is FFFF FFFF FFFE.
        {rfUnsigned48, 3, TRawValue::Make(TRawKind::Unsigned64, 0x000100020003ULL), {1, 2, 3}},
        {rfUnsigned48, 3, TRawValue::Make(TRawKind::Unsigned64, 0xFFFFFFFFFFFFULL), {0xFFFF, 0xFFFF, 0xFFFF}},
        {rfSigned48, 3, TRawValue::Make(TRawKind::Signed64, quint64(-2)), {0xFFFF, 0xFFFF, 0xFFFE}},
        {rfSigned48, 3, TRawValue::Make(TRawKind::Signed64, 0x7FFFFFFFFFFFULL), {0x7FFF, 0xFFFF, 0xFFFF}},
        {rfList, 1, TRawValue::Make(TRawKind::Unsigned16, 3), {3}},
    };
    for (const auto& c : cases) {
        const TBuffer words = BufferFromImage(ValueImage(c.raw, c.format), c.count);
        EXPECT_EQ(words, c.words) << RegFormatName(c.format).toStdString();
        // Uses the words just made, not the expected ones, so this is a true round trip. The kind
        // is compared as well, since the sign is lost in the words and must come back from the
        // format.
        const TRawValue back = RawFromImage(ImageFromBuffer(words, c.count), c.format);
        EXPECT_EQ(back, c.raw) << RegFormatName(c.format).toStdString();
        EXPECT_EQ(back.Kind(), c.raw.Kind());
    }
    // With more words than the image has, the number stays at the end and zeros come first.
    EXPECT_EQ(BufferFromImage(0x0001000200030004ULL, 6), (TBuffer{0, 0, 1, 2, 3, 4}));
    // A stream has no single number, so its value is empty whatever the image holds.
    EXPECT_TRUE(RawFromImage(5, rfStream).IsEmpty());
}

TEST(RawAsks, RegistersTakePartByOperation)
{
    TDevice device(nullptr);
    TRegisters& regs = device.Regs();
    // Gives each register the device value 1. A changed one also gets the current value 2, a
    // change not yet written, and that is what the selected write looks for.
    const auto add = [&](int type, quint16 regNo, quint32 rw, bool changed, bool exists = true) {
        TRegister& r = regs.Add();
        r.RegTypeID = type;
        r.RegNo = regNo;
        r.RegCount = 1;
        r.RegFormat = rfUnsigned16;
        r.RWAccessMask = rw;
        r.Exists = exists;
        r.SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, 1));
        if (changed)
            r.SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 2));
    };
    add(1, 1, 0, true);
    add(2, 2, 1, true);   // read-only
    add(3, 3, 4, false);  // write-only
    add(4, 4, 0, false);
    add(5, 5, 0, true, false); // not on this device
    // Items counts from 0, so 4 - 1 is the register of type 4. The mask 8 replaces the 0 it was
    // added with.
    regs.Items(4 - 1).HideCode = QStringLiteral("True");
    regs.Items(4 - 1).RWAccessMask = 8; // hidden and left out while hidden
    // Returns the types in the order of the asks, which is the order the registers were added in.
    const auto types = [&](TDevOperation op) {
        std::vector<int> t;
        for (const TRawAsk& a : SetRegsToRaw(op, regs, true))
            t.push_back(a.RegTypeID);
        return t;
    };
    // Reading leaves out type 3 (write-only), 4 (hidden) and 5 (not on the device). Writing
    // everything takes 3 in and drops the read-only 2. The selected write leaves only 1, since 3
    // has no change. The logic test takes 1, 2 and 3 regardless of access.
    EXPECT_EQ(types(doReadAll), (std::vector<int>{1, 2}));
    EXPECT_EQ(types(doReadSelected), (std::vector<int>{1, 2}));
    EXPECT_EQ(types(doWriteAll), (std::vector<int>{1, 3}));
    EXPECT_EQ(types(doWriteSelected), (std::vector<int>{1}));
    EXPECT_EQ(types(doLogicTest), (std::vector<int>{1, 2, 3}));

    // The results are built from a real read, so results[0] belongs to the register at index 0 and
    // results[1] to that at index 1. One succeeds and one fails.
    TRawAsks results = SetRegsToRaw(doReadAll, regs, true);
    results[0].Status = mbsDone;
    results[0].Buffer = {0xFFFE};
    results[1].Status = mbsException;
    results[1].Exception = 2;
    GetRegsFromRaw(doReadAll, results, regs, false);
    EXPECT_EQ(regs.Items(0).DeviceRawValue(), TRawValue::Make(TRawKind::Unsigned16, 0xFFFE));
    // This register had an unwritten 2; a successful read ends that change.
    EXPECT_FALSE(regs.Items(0).Changed());
    EXPECT_EQ(regs.Items(1).LastOpStatus, mbsException);
    EXPECT_EQ(regs.Items(1).LastOpException, 2);
    EXPECT_EQ(regs.Items(1).DeviceRawValue(), TRawValue::Make(TRawKind::Unsigned16, 1)); // untouched
}

// Other makers' registers: their word order, their floats, their input registers, and their
// registers at the addresses that are the line's own on our devices.
TEST(RawAsks, RegistersOfOtherMakersKeepTheirWordOrderKindAndPlainAddresses)
{
    TDevice device(nullptr);
    // A user type marks the device as another maker's. SetRegsToRaw then treats registers in the
    // line's range as plain ones, as the end of this test shows.
    device.FUserType = QStringLiteral("Meter");
    TRegisters& regs = device.Regs();
    const auto add = [&](int type, quint16 regNo, TRegFormat format, quint16 count, TWordOrder order,
                         bool input) -> TRegister& {
        TRegister& r = regs.Add();
        r.RegTypeID = type;
        r.RegNo = regNo;
        r.RegCount = count;
        r.RegFormat = format;
        r.WordOrder = order;
        r.Input = input;
        return r;
    };
    // The letters give the order of the bytes sent. For 0x12345678, woABCD gives 1234 5678, woCDAB
    // turns the words round to 5678 1234, woBADC swaps the bytes in each word to 3412 7856, and
    // woDCBA does both, 7856 3412. With four words the whole row is reversed, not each pair: 1.0
    // as woCDAB puts 0x3FF0 last. Floats use their IEEE 754 bits, so 230.5 is 0x43668000.
    const struct
    {
        TRegFormat format;
        quint16 count;
        TWordOrder order;
        TRawValue raw;
        TBuffer words;
    } cases[] = {
        {rfFloat32, 2, woABCD, FloatRawValue(10.0, rfFloat32), {0x4120, 0x0000}},
        {rfFloat32, 2, woCDAB, FloatRawValue(10.0, rfFloat32), {0x0000, 0x4120}},
        {rfFloat32, 2, woCDAB, FloatRawValue(-1.5, rfFloat32), {0x0000, 0xBFC0}},
        {rfFloat32, 2, woBADC, FloatRawValue(230.5, rfFloat32), {0x6643, 0x0080}},
        {rfFloat32, 2, woDCBA, FloatRawValue(230.5, rfFloat32), {0x0080, 0x6643}},
        {rfFloat64, 4, woABCD, FloatRawValue(1.0, rfFloat64), {0x3FF0, 0, 0, 0}},
        {rfFloat64, 4, woCDAB, FloatRawValue(1.0, rfFloat64), {0, 0, 0, 0x3FF0}},
        {rfFloat64, 4, woBADC, FloatRawValue(1.0, rfFloat64), {0xF03F, 0, 0, 0}},
        {rfFloat64, 4, woDCBA, FloatRawValue(1.0, rfFloat64), {0, 0, 0, 0xF03F}},
        {rfUnsigned32, 2, woABCD, TRawValue::Make(TRawKind::Unsigned32, 0x12345678), {0x1234, 0x5678}},
        {rfUnsigned32, 2, woCDAB, TRawValue::Make(TRawKind::Unsigned32, 0x12345678), {0x5678, 0x1234}},
        {rfUnsigned32, 2, woBADC, TRawValue::Make(TRawKind::Unsigned32, 0x12345678), {0x3412, 0x7856}},
        {rfUnsigned32, 2, woDCBA, TRawValue::Make(TRawKind::Unsigned32, 0x12345678), {0x7856, 0x3412}},
        {rfSigned64, 4, woCDAB, TRawValue::Make(TRawKind::Signed64, quint64(-2)), {0xFFFE, 0xFFFF, 0xFFFF, 0xFFFF}},
        {rfUnsigned64, 4, woDCBA, TRawValue::Make(TRawKind::Unsigned64, 0x0102030405060708ull),
         {0x0807, 0x0605, 0x0403, 0x0201}},
        {rfUnsigned64, 4, woBADC, TRawValue::Make(TRawKind::Unsigned64, 0x0102030405060708ull),
         {0x0201, 0x0403, 0x0605, 0x0807}},
    };
    int type = 100;
    for (const auto& c : cases) {
        // All share the address 0x100, since nothing is merged here; the type number tells them
        // apart.
        TRegister& r = add(type++, 0x100, c.format, c.count, c.order, false);
        EXPECT_EQ(RegisterWords(r, c.raw), c.words) << RegFormatName(c.format).toStdString();
        EXPECT_EQ(RegisterValue(r, c.words), c.raw) << RegFormatName(c.format).toStdString();
    }
    // Drops the conversion registers, which would otherwise become asks in the read below.
    regs.Clear();

    // Register 32 of another maker is no address register, and input registers are asked apart.
    add(1, 31, rfUnsigned16, 1, woABCD, false);
    add(2, 32, rfUnsigned16, 1, woABCD, false);
    add(3, 33, rfUnsigned16, 1, woABCD, false);
    add(4, 34, rfUnsigned16, 1, woABCD, true);
    add(5, 35, rfUnsigned16, 1, woABCD, true);
    const TRawAsks asks = SetRegsToRaw(doReadAll, regs, true);
    ASSERT_EQ(asks.size(), 5u);
    EXPECT_FALSE(asks[1].LineRegister);
    EXPECT_TRUE(asks[3].Input);
    // The write merge kept 31 to 35 apart when they were line registers. As plain ones 31 to 33
    // join, and 34 starts a new block only because it is an input register.
    const TRawAsks merged = MergeRawAsks(asks, 127);
    EXPECT_EQ(shape(merged), (std::vector<std::pair<int, int>>{{31, 3}, {34, 2}}));
    EXPECT_FALSE(merged[0].Input);
    EXPECT_TRUE(merged[1].Input);

    // On our own devices register 32 stays the line's address.
    device.FUserType.clear();
    // The registers are unchanged; clearing the user type alone turns 32 back, so the choice is
    // made anew in each SetRegsToRaw call.
    EXPECT_TRUE(SetRegsToRaw(doReadAll, regs, true)[1].LineRegister);
}
