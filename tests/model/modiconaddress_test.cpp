// Addresses as data sheets print them, both ways, for every address of every kind.
#include "core/base/modiconaddress.h"

#include <gtest/gtest.h>

TEST(ModiconAddress, EveryAddressOfEveryKindGoesBothWays)
{
    for (const bool input : {false, true})
        for (const bool bit : {false, true})
            for (int a = 0; a <= 0xFFFF; ++a) {
                const TModiconAddress address{input, bit, quint16(a)};
                const auto back = ModiconFromText(ModiconText(address));
                ASSERT_TRUE(back) << ModiconText(address).toStdString();
                ASSERT_TRUE(back->Input == input && back->Bit == bit && back->Address == a)
                    << ModiconText(address).toStdString();
            }
    const struct
    {
        TModiconAddress address;
        const char* text;
    } cases[] = {{{false, false, 0}, "40001"}, {{true, false, 0}, "30001"}, {{true, true, 0}, "10001"},
                 {{false, true, 0}, "00001"},  {{false, false, 9998}, "49999"}, {{false, false, 9999}, "410000"},
                 {{false, false, 65535}, "465536"}};
    for (const auto& c : cases)
        EXPECT_EQ(ModiconText(c.address).toStdString(), c.text);
    // Six digits name the low addresses too; anything else is no Modicon address.
    EXPECT_EQ(ModiconFromText(QStringLiteral("400001"))->Address, 0);
    for (const char* none : {"", "40000", "20001", "50001", "4001", "4000001", "4x001", "465537", " 4000 1"})
        EXPECT_FALSE(ModiconFromText(QString::fromLatin1(none))) << none;
}
