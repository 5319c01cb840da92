/*
 * Holds the fixed English wordings behind the numbered catalogue tokens @RDn and @LDn, one
 * constant table for each kind. A wording has no key but its place, so the order of the entries is
 * part of the data. Both public functions pass their table to one bounds-checked lookup, which
 * hands back a pointer to the entry or null. The caller, tokenText in dbstrings.cpp, then
 * translates the text and puts in the decimal separator. Nothing here changes at run time, so the
 * functions can be called in any order and the pointers stay valid while the program runs.
 */
#include "core/catalogue/dbstringtables.h"

#include <QtGlobal>
#include <iterator>

namespace {
// Entry n answers @RDn, and the numbers at the line ends are remarks the compiler does not check.
// Add new entries at the end: one put in or taken out earlier would shift the wordings of all
// later tokens, so 13, 14, 40 and 41 must keep their places too. The macro only marks a literal
// for Qt's translation tools; the lookup in the translation happens in tableText. The literal is
// the key there, so changing even a dash or a space in it loses its translation. Equal wordings,
// such as 8 and 33, share one translation.
const TDBText registerDescriptions[] = {
    {QT_TRANSLATE_NOOP("TDBStrings", "State of the alarm LED (ON/OFF)."), false}, // 1
    {QT_TRANSLATE_NOOP("TDBStrings", "State of current output."), false},         // 2
    {QT_TRANSLATE_NOOP("TDBStrings", "Input type."), false},                      // 3
    {QT_TRANSLATE_NOOP("TDBStrings", "Measurement filtering rate."), false},      // 4
    {QT_TRANSLATE_NOOP("TDBStrings", "Shift of measurement scale."), false},      // 5
    {QT_TRANSLATE_NOOP("TDBStrings",
                       "Type of detected changes:\r\n\"peaks\" - peak and next drop of the input "
                       "signal of value equal at least \"PEA\"\r\n\"drops\" - drop and next peak "
                       "of the input signal of value equal at least \"PEA\""),
     false}, // 6
    {QT_TRANSLATE_NOOP("TDBStrings", "Minimal detected signal change classified as peak or drop."),
     false}, // 7
    {QT_TRANSLATE_NOOP("TDBStrings", "Maximum time of displaying the peak (drop) value."),
     false}, // 8
    {QT_TRANSLATE_NOOP("TDBStrings", "Current output operation mode:\r\n\"present value\" - driven "
                                     "by present measured value (from 01h register)\r\n\"peak/drop "
                                     "value\" - driven by peak/drop value (from 06h register)"),
     false}, // 9
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "Current output mode:\r\n\"measured value\" - current output value in 4÷20mA mode depends "
         "on measured value (by 01h or 06h register)\r\n\"interface\" - current output controlled "
         "via serial interface (by 05h register)"),
     false}, // 10
    {QT_TRANSLATE_NOOP("TDBStrings", "Extension of the bottom of the nominal output range."),
     false}, // 11
    {QT_TRANSLATE_NOOP("TDBStrings", "Extension of the top of the nominal output range."),
     false},                                                                                 // 12
    {QT_TRANSLATE_NOOP("TDBStrings", ""), false},                                            // 13
    {QT_TRANSLATE_NOOP("TDBStrings", ""), false},                                            // 14
    {QT_TRANSLATE_NOOP("TDBStrings", "Current output value on critical exception."), false}, // 15
    {QT_TRANSLATE_NOOP("TDBStrings", "Decimal point position.\r\nChange is possible for \"mV\" "
                                     "type input only (see 10h register)."),
     false},                                                                        // 16
    {QT_TRANSLATE_NOOP("TDBStrings", "Type of the input/sensor."), false},          // 17
    {QT_TRANSLATE_NOOP("TDBStrings", "Type of conversion characteristic."), false}, // 18
    {QT_TRANSLATE_NOOP("TDBStrings", "Filtration degree of the values in measurement register."),
     false}, // 19
    {QT_TRANSLATE_NOOP("TDBStrings", "Decimal point position (copy of main register)."),
     false}, // 20
    {QT_TRANSLATE_NOOP("TDBStrings", "This value is returned as result when input value is equal "
                                     "to the bottom border of its range."),
     false}, // 21
    {QT_TRANSLATE_NOOP("TDBStrings", "This value is returned as result when input value is equal "
                                     "to the top border of its range."),
     false}, // 22
    {QT_TRANSLATE_NOOP("TDBStrings", "Extension of the top of the nominal input range"),
     false}, // 23
    {QT_TRANSLATE_NOOP("TDBStrings", "Shift of measurement scale. Precision for RTD input up to "
                                     "0%s1°C and for TC input up to 1°C."),
     true},                                                                   // 24
    {QT_TRANSLATE_NOOP("TDBStrings", "RTD input connection method."), false}, // 25
    {QT_TRANSLATE_NOOP("TDBStrings", "Modbus address of device."), false},    // 26
    {QT_TRANSLATE_NOOP("TDBStrings", "Baud rate of device."), false},         // 27
    {QT_TRANSLATE_NOOP("TDBStrings", "Permission to write registers via RS-485 interface."),
     false},                                                                            // 28
    {QT_TRANSLATE_NOOP("TDBStrings", "Additional response delay."), false},             // 29
    {QT_TRANSLATE_NOOP("TDBStrings", "Maximum delay between received frames."), false}, // 30
    {QT_TRANSLATE_NOOP("TDBStrings", "Type of detected changes."), false},              // 31
    {QT_TRANSLATE_NOOP("TDBStrings", "Minimum detectable change."), false},             // 32
    {QT_TRANSLATE_NOOP("TDBStrings", "Maximum time of displaying the peak (drop) value."),
     false}, // 33
    {QT_TRANSLATE_NOOP("TDBStrings",
                       "Source of current output control:\r\n\"current value\" - output controlled "
                       "by current value (from register 01h)\r\n\"holded value\" - output "
                       "controlled by holded value (from register 06h)"),
     false}, // 34
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "The value of \"X\" coordinate of point of the user defined characteristic.\r\nValue "
         "equal minimum of the range means that this point won't be included."),
     false}, // 35
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "The value of \"Y\" coordinate of point of the user defined characteristic."),
     false}, // 36
    {QT_TRANSLATE_NOOP("TDBStrings",
                       "Current output mode:\r\n\"disabled\" - current output disabled (ca. 2%s5 "
                       "mA flows)\r\n\"measured value\" - current output controlled by the "
                       "measured value\r\n\"interface\" - current output controlled via RS-485 "
                       "interface (by 05h register)"),
     true}, // 37
    {QT_TRANSLATE_NOOP("TDBStrings", "This parameter determines the input value for which the "
                                     "output signal is minimal (depend of output mode)."),
     false}, // 38
    {QT_TRANSLATE_NOOP("TDBStrings", "This parameter determines the input value for which the "
                                     "output signal is maximal (depend of output mode)."),
     false},                                                                                 // 39
    {QT_TRANSLATE_NOOP("TDBStrings", ""), false},                                            // 40
    {QT_TRANSLATE_NOOP("TDBStrings", ""), false},                                            // 41
    {QT_TRANSLATE_NOOP("TDBStrings", "Current output value on critical exception."), false}, // 42
    {QT_TRANSLATE_NOOP("TDBStrings", "The value of the current measurement."), false},       // 43
    {QT_TRANSLATE_NOOP("TDBStrings",
                       "The status of the current measurement:\r\n00h – data valid\r\nA0h - top "
                       "border of the measurement range is exceeded\r\n60h - bottom border of the "
                       "measurement range is exceeded"),
     false},                                                             // 44
    {QT_TRANSLATE_NOOP("TDBStrings", "Decimal point position."), false}, // 45
    {QT_TRANSLATE_NOOP("TDBStrings", "Peak (drop) value."), false},      // 46
    {QT_TRANSLATE_NOOP("TDBStrings", "Decimal point position."), false}, // 47
    {QT_TRANSLATE_NOOP("TDBStrings", "Extension of the bottom of the nominal input range"),
     false},                                                                      // 48
    {QT_TRANSLATE_NOOP("TDBStrings", "State of active current output."), false},  // 49
    {QT_TRANSLATE_NOOP("TDBStrings", "State of passive current output."), false}, // 50
    {QT_TRANSLATE_NOOP("TDBStrings", "State of active voltage output."), false},  // 51
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "The status of the channel measurement:\r\n00h – data valid\r\nA0h – top border of the "
         "measurement range is exceeded\r\n60h – bottom border of the measurement range is "
         "exceeded\r\nC0h – sensor failure\r\n10h – error of user characteristic\r\n20h – waiting "
         "for the first measure\r\nF0h – source of the channel is off\r\nFFh – the channel is off"),
     false}, // 52
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "The status of selected input:\r\n00h – data valid\r\nA0h – top border of the measurement "
         "range is exceeded\r\n60h – bottom border of the measurement range is exceeded\r\nC0h – "
         "sensor failure\r\n10h – error of user characteristic\r\n20h – waiting for the first "
         "measure\r\nF0h – input is off"),
     false}, // 53
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "The status of the displayed value:\r\n00h – data valid\r\n80h - overflow, warning "
         "\"-Hi-\" is displayed\r\n40h - underflow, warning \"-Lo-\" is displayed"),
     false}, // 54
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "The status of the displayed value:\r\n00h – data valid\r\n20h – device waits for first "
         "pulse\r\nA0h – alarm state, allowable frequency range is exceeded"),
     false}, // 55
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "The value of \"X\" coordinate of point of the recalibration characteristic.\r\nValue "
         "equal minimum of the range means that this point won't be included."),
     false}, // 56
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "The value of \"Y\" coordinate of point of the recalibration characteristic."),
     false},                                                                                 // 57
    {QT_TRANSLATE_NOOP("TDBStrings", "Real measurement value of selected channel."), false}, // 58
    {QT_TRANSLATE_NOOP("TDBStrings", "The current value of measurement or calculation result."),
     false}, // 59
    {QT_TRANSLATE_NOOP("TDBStrings", "The detection of the peak can be done if the measured signal "
                                     "raises and drops at least the value set in this parameter."),
     false},                                                                               // 60
    {QT_TRANSLATE_NOOP("TDBStrings", "Reaction of relay for critical situation."), false}, // 61
    {QT_TRANSLATE_NOOP("TDBStrings", "Reaction of active current output for critical situation."),
     false}, // 62
    {QT_TRANSLATE_NOOP("TDBStrings", "Reaction of passive current output for critical situation."),
     false}, // 63
    {QT_TRANSLATE_NOOP("TDBStrings", "Reaction of active voltage output for critical situation."),
     false}, // 64
    {QT_TRANSLATE_NOOP("TDBStrings", "Activation of acoustic signal by critical situation."),
     false}, // 65
    {QT_TRANSLATE_NOOP("TDBStrings", "Activation of acoustic signal by selected relay."),
     false}, // 66
    {QT_TRANSLATE_NOOP("TDBStrings", "First character of the name for selected input."),
     false}, // 67
    {QT_TRANSLATE_NOOP("TDBStrings", "Second character of the name for selected input."),
     false}, // 68
    {QT_TRANSLATE_NOOP("TDBStrings", "Third character of the name for selected input."),
     false}, // 69
    {QT_TRANSLATE_NOOP("TDBStrings", "Fourth character of the name for selected input."),
     false}, // 70
    {QT_TRANSLATE_NOOP("TDBStrings", "Fifth character of the name for selected input."),
     false}, // 71
    {QT_TRANSLATE_NOOP("TDBStrings", "Sixth character of the name for selected input."),
     false}, // 72
    {QT_TRANSLATE_NOOP("TDBStrings",
                       "First character of the text physical unit for selected input."),
     false}, // 73
    {QT_TRANSLATE_NOOP("TDBStrings", "Second character of text physical unit for selected input."),
     false}, // 74
    {QT_TRANSLATE_NOOP("TDBStrings", "Third character of text physical unit for selected input."),
     false}, // 75
    {QT_TRANSLATE_NOOP("TDBStrings", "Fourth character of text physical unit for selected input."),
     false}, // 76
    {QT_TRANSLATE_NOOP("TDBStrings", "Physical unit for calculation of temperature measurement."),
     false}, // 77
    {QT_TRANSLATE_NOOP("TDBStrings",
                       "The time for waiting the device to write the new value via Modbus."),
     false}, // 78
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "Choice of the input which will be the first source value for mathematical function."),
     false}, // 79
    {QT_TRANSLATE_NOOP(
         "TDBStrings",
         "Choice of the input which will be the second source value for mathematical function."),
     false}, // 80
    {QT_TRANSLATE_NOOP("TDBStrings",
                       "Choice of the input which value will be displayed in this channel."),
     false}, // 81
};

// Entry n answers @LDn, under the same rule of place as above but with numbers of its own: @LD1 is
// "OFF", while @RD1 describes the alarm LED. The flag true goes with a wording that holds %s, here
// 23 to 26. Entry 23 reads "0.2 sec." or "0,2 sec." by the user's locale, and entry 27 has no
// fraction and needs no flag. With the flag left false, the %s would be shown as it stands. The
// separator goes in after translation, so a translated wording must keep the %s as well.
const TDBText listTexts[] = {
    {QT_TRANSLATE_NOOP("TDBStrings", "OFF"), false},                        // 1
    {QT_TRANSLATE_NOOP("TDBStrings", "ON"), false},                         // 2
    {QT_TRANSLATE_NOOP("TDBStrings", "peaks"), false},                      // 3
    {QT_TRANSLATE_NOOP("TDBStrings", "drops"), false},                      // 4
    {QT_TRANSLATE_NOOP("TDBStrings", "present value"), false},              // 5
    {QT_TRANSLATE_NOOP("TDBStrings", "peak/drop value"), false},            // 6
    {QT_TRANSLATE_NOOP("TDBStrings", "measured value"), false},             // 7
    {QT_TRANSLATE_NOOP("TDBStrings", "interface"), false},                  // 8
    {QT_TRANSLATE_NOOP("TDBStrings", "no change"), false},                  // 9
    {QT_TRANSLATE_NOOP("TDBStrings", "thermocouple K"), false},             // 10
    {QT_TRANSLATE_NOOP("TDBStrings", "thermocouple S"), false},             // 11
    {QT_TRANSLATE_NOOP("TDBStrings", "thermocouple J"), false},             // 12
    {QT_TRANSLATE_NOOP("TDBStrings", "thermocouple T"), false},             // 13
    {QT_TRANSLATE_NOOP("TDBStrings", "thermocouple N"), false},             // 14
    {QT_TRANSLATE_NOOP("TDBStrings", "thermocouple R"), false},             // 15
    {QT_TRANSLATE_NOOP("TDBStrings", "thermocouple B"), false},             // 16
    {QT_TRANSLATE_NOOP("TDBStrings", "thermocouple E"), false},             // 17
    {QT_TRANSLATE_NOOP("TDBStrings", "linear"), false},                     // 18
    {QT_TRANSLATE_NOOP("TDBStrings", "square"), false},                     // 19
    {QT_TRANSLATE_NOOP("TDBStrings", "square root"), false},                // 20
    {QT_TRANSLATE_NOOP("TDBStrings", "user defined"), false},               // 21
    {QT_TRANSLATE_NOOP("TDBStrings", "no filtration"), false},              // 22
    {QT_TRANSLATE_NOOP("TDBStrings", "time constant ca. 0%s2 sec."), true}, // 23
    {QT_TRANSLATE_NOOP("TDBStrings", "time constant ca. 0%s4 sec."), true}, // 24
    {QT_TRANSLATE_NOOP("TDBStrings", "time constant ca. 0%s8 sec."), true}, // 25
    {QT_TRANSLATE_NOOP("TDBStrings", "time constant ca. 1%s5 sec."), true}, // 26
    {QT_TRANSLATE_NOOP("TDBStrings", "time constant ca. 3 sec."), false},   // 27
    {QT_TRANSLATE_NOOP("TDBStrings", "4-wire"), false},                     // 28
    {QT_TRANSLATE_NOOP("TDBStrings", "3-wire"), false},                     // 29
    {QT_TRANSLATE_NOOP("TDBStrings", "2-wire"), false},                     // 30
    {QT_TRANSLATE_NOOP("TDBStrings", "1200 bit/sec."), false},              // 31
    {QT_TRANSLATE_NOOP("TDBStrings", "2400 bit/sec."), false},              // 32
    {QT_TRANSLATE_NOOP("TDBStrings", "4800 bit/sec."), false},              // 33
    {QT_TRANSLATE_NOOP("TDBStrings", "9600 bit/sec."), false},              // 34
    {QT_TRANSLATE_NOOP("TDBStrings", "19200 bit/sec."), false},             // 35
    {QT_TRANSLATE_NOOP("TDBStrings", "38400 bit/sec."), false},             // 36
    {QT_TRANSLATE_NOOP("TDBStrings", "57600 bit/sec."), false},             // 37
    {QT_TRANSLATE_NOOP("TDBStrings", "115200 bit/sec."), false},            // 38
    {QT_TRANSLATE_NOOP("TDBStrings", "write denied"), false},               // 39
    {QT_TRANSLATE_NOOP("TDBStrings", "write allowed"), false},              // 40
    {QT_TRANSLATE_NOOP("TDBStrings", "no additional delay"), false},        // 41
    {QT_TRANSLATE_NOOP("TDBStrings", "10 characters"), false},              // 42
    {QT_TRANSLATE_NOOP("TDBStrings", "20 characters"), false},              // 43
    {QT_TRANSLATE_NOOP("TDBStrings", "50 characters"), false},              // 44
    {QT_TRANSLATE_NOOP("TDBStrings", "100 characters"), false},             // 45
    {QT_TRANSLATE_NOOP("TDBStrings", "200 characters"), false},             // 46
    {QT_TRANSLATE_NOOP("TDBStrings", "peaks"), false},                      // 47
    {QT_TRANSLATE_NOOP("TDBStrings", "drops"), false},                      // 48
    {QT_TRANSLATE_NOOP("TDBStrings", "current value"), false},              // 49
    {QT_TRANSLATE_NOOP("TDBStrings", "holded value"), false},               // 50
    {QT_TRANSLATE_NOOP("TDBStrings", "disabled"), false},                   // 51
    {QT_TRANSLATE_NOOP("TDBStrings", "measured value"), false},             // 52
    {QT_TRANSLATE_NOOP("TDBStrings", "RS-485 interface"), false},           // 53
};

// The table is taken by reference to an array so that the compiler works out N from its entries. A
// plain pointer parameter would lose the length, and a count kept by hand would have to follow
// every change. A wording added at the end of a table is therefore in range at once, with nothing
// else to adjust here. The result points into the table itself: nothing is copied, the caller must
// not free it, and the entry cannot be changed through it.
template <size_t N> const TDBText* lookup(const TDBText (&table)[N], int n)
{
    // The lower bound has to be tested by itself: 0 would pass the upper test and then address the
    // place before the table. Negative numbers do arrive, because the token pattern accepts a
    // minus sign, as in @RD-1. Testing n first also means that only positive values reach the
    // cast, so the comparison with N is between unsigned numbers and no sign is lost. In the table
    // of 81 descriptions, 1 gives element 0, 81 gives element 80, and 82 gives null.
    return n >= 1 && size_t(n) <= N ? &table[n - 1] : nullptr;
}
} // namespace

// Null stands for a number without an entry and is an ordinary outcome, not an error: tokenText
// then gives no replacement and the token stays in the text as written. Callers must test for it
// before reading the entry. What comes back is the English source text with any %s still in it, so
// it is not ready to show; tableText does the remaining work. As translation is done at each
// expansion, no language is fixed in this table.
const TDBText* RegisterDescriptionText(int n)
{
    // For "@RD37" the caller passes 37, which gives element 36, the wording with "ca. 2%s5 mA".
    // Its flag is set, so a locale with a decimal comma shows "ca. 2,5 mA". The line breaks in
    // these wordings are real CR LF characters. ExpandDBStrings turns written "\n" escapes into LF
    // CR before it puts any wording in, so the breaks here stay CR LF, and an escape spelled out
    // in a wording would not be converted.
    return lookup(registerDescriptions, n);
}

// Works as the function above does, with null for a number outside 1 to 53. The two functions have
// the same signature, so the compiler would not notice one called in place of the other: number 34
// is "9600 bit/sec." here and a description of the current output control there. The choice rests
// on the letters of the token alone, LD or RD, which tokenText compares in upper case.
const TDBText* ListText(int n)
{
    // The wording may hold tokens of its own, since ExpandDBStrings searches the text again after
    // each pass; no entry does so now. One that named itself would be replaced again in every pass
    // until the limit of 20 ends it. Several numbers can lead to the same words, such as 3 and 47
    // for "peaks" or 7 and 52 for "measured value", so a wording cannot be turned back into its
    // number. Merging such pairs would renumber the entries after them.
    return lookup(listTexts, n);
}
