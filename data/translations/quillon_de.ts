<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Catalogue</name>
    <message>
        <location filename="../../src/core/catalogue/textforms.cpp" line="16"/>
        <source>&apos;%1&apos; is not a valid integer value (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/textforms.cpp" line="41"/>
        <source>CheckRegs item &apos;%1&apos; has no &apos;=&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/typesdbmgr.cpp" line="86"/>
        <source>Register %1 has no access mask (RW)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/typesdbmgr.cpp" line="159"/>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/typesdbmgr.cpp" line="174"/>
        <source>Cannot write &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <location filename="../../src/core/model/convert.cpp" line="10"/>
        <source>Could not convert variant of type (%1) into type (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/model/convert.cpp" line="60"/>
        <source>Value out of range: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <location filename="../../src/core/app/customdbmgr.cpp" line="53"/>
        <location filename="../../src/core/app/sqlite.cpp" line="28"/>
        <source>Cannot open database</source>
        <translation>Datenbank kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>EventLog</name>
    <message>
        <location filename="../../src/core/app/eventlog.cpp" line="18"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../../src/core/app/eventlog.cpp" line="20"/>
        <source>Operation</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <location filename="../../src/core/app/eventlog.cpp" line="22"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../../src/core/app/eventlog.cpp" line="24"/>
        <source>Critical Error</source>
        <translation>Kritischer Fehler</translation>
    </message>
    <message>
        <location filename="../../tools/cli/clilog.cpp" line="19"/>
        <source>Error in saving &quot;Event log&quot; to file!</source>
        <translation>Fehler beim Speichern des Ereignisprotokolls in die Datei!</translation>
    </message>
</context>
<context>
    <name>F</name>
    <message>
        <location filename="../../src/core/catalogue/calcexpressions.cpp" line="55"/>
        <source>Field &apos;%1&apos;: replacements do not end; a reference or expression leads back to itself</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAppSettings</name>
    <message>
        <location filename="../../src/core/app/appsettings.cpp" line="58"/>
        <source>The saved COM port settings could not be read; the ports start with their defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/app/appsettings.cpp" line="96"/>
        <source>The option that keeps COM port numbers for USB converters could not be written to the registry (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TComPorts</name>
    <message>
        <location filename="../../src/core/modbus/comports.cpp" line="299"/>
        <source>used</source>
        <translation>belegt</translation>
    </message>
</context>
<context>
    <name>TDBStrings</name>
    <message>
        <location filename="../../src/core/catalogue/dbstrings.cpp" line="33"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstrings.cpp" line="39"/>
        <source>@DD1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="8"/>
        <source>State of the alarm LED (ON/OFF).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="9"/>
        <source>State of current output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="10"/>
        <source>Input type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="11"/>
        <source>Measurement filtering rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="12"/>
        <source>Shift of measurement scale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="13"/>
        <source>Type of detected changes:<byte value="xd"/>
&quot;peaks&quot; - peak and next drop of the input signal of value equal at least &quot;PEA&quot;<byte value="xd"/>
&quot;drops&quot; - drop and next peak of the input signal of value equal at least &quot;PEA&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="18"/>
        <source>Minimal detected signal change classified as peak or drop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="20"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="68"/>
        <source>Maximum time of displaying the peak (drop) value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="22"/>
        <source>Current output operation mode:<byte value="xd"/>
&quot;present value&quot; - driven by present measured value (from 01h register)<byte value="xd"/>
&quot;peak/drop value&quot; - driven by peak/drop value (from 06h register)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="26"/>
        <source>Current output mode:<byte value="xd"/>
&quot;measured value&quot; - current output value in 4÷20mA mode depends on measured value (by 01h or 06h register)<byte value="xd"/>
&quot;interface&quot; - current output controlled via serial interface (by 05h register)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="32"/>
        <source>Extension of the bottom of the nominal output range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="34"/>
        <source>Extension of the top of the nominal output range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="38"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="98"/>
        <source>Current output value on critical exception.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="39"/>
        <source>Decimal point position.<byte value="xd"/>
Change is possible for &quot;mV&quot; type input only (see 10h register).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="42"/>
        <source>Type of the input/sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="43"/>
        <source>Type of conversion characteristic.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="44"/>
        <source>Filtration degree of the values in measurement register.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="46"/>
        <source>Decimal point position (copy of main register).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="48"/>
        <source>This value is returned as result when input value is equal to the bottom border of its range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="51"/>
        <source>This value is returned as result when input value is equal to the top border of its range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="54"/>
        <source>Extension of the top of the nominal input range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="56"/>
        <source>Shift of measurement scale. Precision for RTD input up to 0%s1°C and for TC input up to 1°C.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="59"/>
        <source>RTD input connection method.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="60"/>
        <source>Modbus address of device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="61"/>
        <source>Baud rate of device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="62"/>
        <source>Permission to write registers via RS-485 interface.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="64"/>
        <source>Additional response delay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="65"/>
        <source>Maximum delay between received frames.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="66"/>
        <source>Type of detected changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="67"/>
        <source>Minimum detectable change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="70"/>
        <source>Source of current output control:<byte value="xd"/>
&quot;current value&quot; - output controlled by current value (from register 01h)<byte value="xd"/>
&quot;holded value&quot; - output controlled by holded value (from register 06h)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="75"/>
        <source>The value of &quot;X&quot; coordinate of point of the user defined characteristic.<byte value="xd"/>
Value equal minimum of the range means that this point won&apos;t be included.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="80"/>
        <source>The value of &quot;Y&quot; coordinate of point of the user defined characteristic.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="84"/>
        <source>Current output mode:<byte value="xd"/>
&quot;disabled&quot; - current output disabled (ca. 2%s5 mA flows)<byte value="xd"/>
&quot;measured value&quot; - current output controlled by the measured value<byte value="xd"/>
&quot;interface&quot; - current output controlled via RS-485 interface (by 05h register)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="90"/>
        <source>This parameter determines the input value for which the output signal is minimal (depend of output mode).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="93"/>
        <source>This parameter determines the input value for which the output signal is maximal (depend of output mode).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="99"/>
        <source>The value of the current measurement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="100"/>
        <source>The status of the current measurement:<byte value="xd"/>
00h – data valid<byte value="xd"/>
A0h - top border of the measurement range is exceeded<byte value="xd"/>
60h - bottom border of the measurement range is exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="105"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="107"/>
        <source>Decimal point position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="106"/>
        <source>Peak (drop) value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="108"/>
        <source>Extension of the bottom of the nominal input range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="110"/>
        <source>State of active current output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="111"/>
        <source>State of passive current output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="112"/>
        <source>State of active voltage output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="113"/>
        <source>The status of the channel measurement:<byte value="xd"/>
00h – data valid<byte value="xd"/>
A0h – top border of the measurement range is exceeded<byte value="xd"/>
60h – bottom border of the measurement range is exceeded<byte value="xd"/>
C0h – sensor failure<byte value="xd"/>
10h – error of user characteristic<byte value="xd"/>
20h – waiting for the first measure<byte value="xd"/>
F0h – source of the channel is off<byte value="xd"/>
FFh – the channel is off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="120"/>
        <source>The status of selected input:<byte value="xd"/>
00h – data valid<byte value="xd"/>
A0h – top border of the measurement range is exceeded<byte value="xd"/>
60h – bottom border of the measurement range is exceeded<byte value="xd"/>
C0h – sensor failure<byte value="xd"/>
10h – error of user characteristic<byte value="xd"/>
20h – waiting for the first measure<byte value="xd"/>
F0h – input is off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="127"/>
        <source>The status of the displayed value:<byte value="xd"/>
00h – data valid<byte value="xd"/>
80h - overflow, warning &quot;-Hi-&quot; is displayed<byte value="xd"/>
40h - underflow, warning &quot;-Lo-&quot; is displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="132"/>
        <source>The status of the displayed value:<byte value="xd"/>
00h – data valid<byte value="xd"/>
20h – device waits for first pulse<byte value="xd"/>
A0h – alarm state, allowable frequency range is exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="137"/>
        <source>The value of &quot;X&quot; coordinate of point of the recalibration characteristic.<byte value="xd"/>
Value equal minimum of the range means that this point won&apos;t be included.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="142"/>
        <source>The value of &quot;Y&quot; coordinate of point of the recalibration characteristic.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="146"/>
        <source>Real measurement value of selected channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="147"/>
        <source>The current value of measurement or calculation result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="149"/>
        <source>The detection of the peak can be done if the measured signal raises and drops at least the value set in this parameter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="152"/>
        <source>Reaction of relay for critical situation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="153"/>
        <source>Reaction of active current output for critical situation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="155"/>
        <source>Reaction of passive current output for critical situation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="157"/>
        <source>Reaction of active voltage output for critical situation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="159"/>
        <source>Activation of acoustic signal by critical situation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="161"/>
        <source>Activation of acoustic signal by selected relay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="163"/>
        <source>First character of the name for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="165"/>
        <source>Second character of the name for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="167"/>
        <source>Third character of the name for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="169"/>
        <source>Fourth character of the name for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="171"/>
        <source>Fifth character of the name for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="173"/>
        <source>Sixth character of the name for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="175"/>
        <source>First character of the text physical unit for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="178"/>
        <source>Second character of text physical unit for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="180"/>
        <source>Third character of text physical unit for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="182"/>
        <source>Fourth character of text physical unit for selected input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="184"/>
        <source>Physical unit for calculation of temperature measurement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="186"/>
        <source>The time for waiting the device to write the new value via Modbus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="189"/>
        <source>Choice of the input which will be the first source value for mathematical function.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="193"/>
        <source>Choice of the input which will be the second source value for mathematical function.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="197"/>
        <source>Choice of the input which value will be displayed in this channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="203"/>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="204"/>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="205"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="249"/>
        <source>peaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="206"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="250"/>
        <source>drops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="207"/>
        <source>present value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="208"/>
        <source>peak/drop value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="209"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="254"/>
        <source>measured value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="210"/>
        <source>interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="211"/>
        <source>no change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="212"/>
        <source>thermocouple K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="213"/>
        <source>thermocouple S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="214"/>
        <source>thermocouple J</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="215"/>
        <source>thermocouple T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="216"/>
        <source>thermocouple N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="217"/>
        <source>thermocouple R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="218"/>
        <source>thermocouple B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="219"/>
        <source>thermocouple E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="220"/>
        <source>linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="221"/>
        <source>square</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="222"/>
        <source>square root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="223"/>
        <source>user defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="224"/>
        <source>no filtration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="225"/>
        <source>time constant ca. 0%s2 sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="226"/>
        <source>time constant ca. 0%s4 sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="227"/>
        <source>time constant ca. 0%s8 sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="228"/>
        <source>time constant ca. 1%s5 sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="229"/>
        <source>time constant ca. 3 sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="230"/>
        <source>4-wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="231"/>
        <source>3-wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="232"/>
        <source>2-wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="233"/>
        <source>1200 bit/sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="234"/>
        <source>2400 bit/sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="235"/>
        <source>4800 bit/sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="236"/>
        <source>9600 bit/sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="237"/>
        <source>19200 bit/sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="238"/>
        <source>38400 bit/sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="239"/>
        <source>57600 bit/sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="240"/>
        <source>115200 bit/sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="241"/>
        <source>write denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="242"/>
        <source>write allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="243"/>
        <source>no additional delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="244"/>
        <source>10 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="245"/>
        <source>20 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="246"/>
        <source>50 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="247"/>
        <source>100 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="248"/>
        <source>200 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="251"/>
        <source>current value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="252"/>
        <source>holded value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="253"/>
        <source>disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="255"/>
        <source>RS-485 interface</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDevice</name>
    <message>
        <location filename="../../src/core/model/device.cpp" line="97"/>
        <source>[Unknown]</source>
        <translation>[Unbekannt]</translation>
    </message>
    <message>
        <location filename="../../src/core/model/device.cpp" line="182"/>
        <source>Device with MBID %1 at address %2 was left out: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/model/device.cpp" line="215"/>
        <source>&apos;%1&apos; is not a valid device entry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TEvaluator</name>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="76"/>
        <source>Wrong number of arguments for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="91"/>
        <source>Step limit exceeded: the script runs too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="102"/>
        <source>Routine calls nested too deeply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="213"/>
        <source>Boolean expected but %1 found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="370"/>
        <source>Exception raised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="453"/>
        <source>Unknown identifier &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="491"/>
        <source>A single character expected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLexer</name>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="133"/>
        <source>Unterminated comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="190"/>
        <source>Number out of range: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="202"/>
        <source>Number out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="206"/>
        <source>Hexadecimal digit expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="220"/>
        <source>Unterminated string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="252"/>
        <source>Invalid character code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="279"/>
        <source>Unexpected character &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMBDetectDevicesThr</name>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="135"/>
        <source>There are no free addresses to readdress the device %1 on %2 port</source>
        <translation>Keine freie Adresse, um das Gerät %1 am Anschluss %2 umzuadressieren</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="145"/>
        <source>Device %1 was found at address %2 on %3 port</source>
        <translation>Gerät %1 wurde an Adresse %2 am Anschluss %3 gefunden</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="148"/>
        <source>Received additional information from the device %1</source>
        <translation>Zusätzliche Informationen vom Gerät %1 empfangen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="153"/>
        <source>Error while device detection at address %1 on %2 port</source>
        <translation>Fehler bei der Gerätesuche an Adresse %1 am Anschluss %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="165"/>
        <source>Device was readdress from %1 to %2 on %3 port</source>
        <translation>Gerät wurde am Anschluss %3 von Adresse %1 auf %2 umadressiert</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="170"/>
        <source>Device can not be readdress from %1 to %2 on %3 port</source>
        <translation>Gerät kann am Anschluss %3 nicht von Adresse %1 auf %2 umadressiert werden</translation>
    </message>
</context>
<context>
    <name>TMBDeviceThr</name>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="116"/>
        <location filename="../../src/core/workers/devicethr.cpp" line="131"/>
        <source>Error while writing register %1h of the device at address %2</source>
        <translation>Fehler beim Schreiben von Register %1h des Geräts an Adresse %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="117"/>
        <source>Error while reading register %1h of the device at address %2</source>
        <translation>Fehler beim Lesen von Register %1h des Geräts an Adresse %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="201"/>
        <source>Error while perform the command #%1 of the device at address %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="240"/>
        <source>Reading registers of the device at address %1 has been started</source>
        <translation>Lesen der Register des Geräts an Adresse %1 begonnen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="242"/>
        <source>Reading %1 registers of the device at address %2 has been done</source>
        <translation>%1 Register des Geräts an Adresse %2 gelesen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="249"/>
        <source>Writing %1 registers of the device at address %2 has been started</source>
        <translation>Schreiben von %1 Registern des Geräts an Adresse %2 begonnen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="252"/>
        <source>Writing registers of the device at address %1 has been done</source>
        <translation>Register des Geräts an Adresse %1 geschrieben</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="261"/>
        <source>Sending a special command of the device at address %1 has been done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMBMasterRTU</name>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="342"/>
        <source>Query doesn&apos;t exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="345"/>
        <source>Pending for the end of operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="348"/>
        <source>During processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="351"/>
        <source>Request was retried</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="354"/>
        <source>Operation was done</source>
        <translation>Vorgang ausgeführt</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="357"/>
        <source>Timeout exceed</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="360"/>
        <source>Other error</source>
        <translation>Anderer Fehler</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="363"/>
        <source>CRC error</source>
        <translation>CRC-Fehler</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="366"/>
        <source>Answer is correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="369"/>
        <source>Modbus exception</source>
        <translation>Modbus-Ausnahme</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="372"/>
        <source>Conflict with other device</source>
        <translation>Konflikt mit einem anderen Gerät</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="375"/>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="385"/>
        <source>Illegal Modbus function</source>
        <translation>Unzulässige Modbus-Funktion</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="388"/>
        <source>Illegal register address</source>
        <translation>Unzulässige Registeradresse</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="391"/>
        <source>Illegal data value</source>
        <translation>Unzulässiger Datenwert</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="394"/>
        <source>No write permission - see &quot;mbAc&quot; register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="397"/>
        <source>Possible exceed of lower border range, see manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="400"/>
        <source>Possible exceed of upper border range, see manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/mbmasterrtu.cpp" line="403"/>
        <source>Unknown exception, see manual</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMBUpdFirmwareThr</name>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="74"/>
        <source>The device can not be restarted.<byte value="xd"/>
If you sure there is no problem with connection, please click &quot;Yes&quot;, then restart the device manually.<byte value="xd"/>
<byte value="xd"/>
Do you want to try update the device with manual restart?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="93"/>
        <source>Firmware uploading error! Please check a connection between device and PC.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="94"/>
        <source>Code: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRegister</name>
    <message>
        <location filename="../../src/core/model/valueformat.cpp" line="60"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/model/valueformat.cpp" line="78"/>
        <source>[Write only]</source>
        <translation>[Nur schreibbar]</translation>
    </message>
    <message>
        <location filename="../../src/core/model/valueformat.cpp" line="78"/>
        <source>[Not initialized]</source>
        <translation>[Nicht gelesen]</translation>
    </message>
</context>
<context>
    <name>TReportSlave</name>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="67"/>
        <source>UN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="69"/>
        <source>DT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="71"/>
        <source>DTH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="73"/>
        <source>DAF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="75"/>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="92"/>
        <source>(Unknown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="86"/>
        <source>Ia 0-20mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="88"/>
        <source>Ip 4-20mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="90"/>
        <source>U 0-10V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="105"/>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="138"/>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="209"/>
        <source>[NONE]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="108"/>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="114"/>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="109"/>
        <source>Bridge [24-bit]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="112"/>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="117"/>
        <source>Current-voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="113"/>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="115"/>
        <source>Pulse (4-inputs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="118"/>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="123"/>
        <source>Thermocouple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="119"/>
        <source>RTD [16-bit] (2/3 wires)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="120"/>
        <source>BCD encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="124"/>
        <source>Rapid pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="125"/>
        <source>Economical pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="126"/>
        <source>Current 4-20mA [16-bit]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="127"/>
        <source>DCF77, Temperature (DS18X20)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="128"/>
        <source>I, U, RTD (2/3/4 wires), TC, mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="129"/>
        <source>RTD [16-bit] (2/3/4 wires), TC/mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="130"/>
        <source>DCF77, Temperature (SHT11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="131"/>
        <source>I, U, RTD (2/3 wires), TC, mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="132"/>
        <source>Current 4-20mA + 5 Digital Inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="133"/>
        <source>Accelerometric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="134"/>
        <source>Current [12-bit]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="139"/>
        <source>Current active 0-20mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="140"/>
        <source>Current passive 4-20mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="141"/>
        <source>Current passive 4-20mA (isol.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/devinforecords.cpp" line="142"/>
        <source>Voltage active 0-10V</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TScriptBuiltins</name>
    <message>
        <location filename="../../src/core/script/formatting.cpp" line="14"/>
        <source>Format &apos;%1&apos; invalid or incompatible with argument</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TScriptError</name>
    <message>
        <location filename="../../src/core/script/error.cpp" line="6"/>
        <source>Error on line %1 : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/error.cpp" line="7"/>
        <source>Error in unit &apos;%1&apos; on line %2 : %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TScriptProgram</name>
    <message>
        <location filename="../../src/core/script/scriptprogram.cpp" line="69"/>
        <source>Unknown routine &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/scriptprogram.cpp" line="88"/>
        <source>The unit has no main block</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTemplate</name>
    <message>
        <location filename="../../src/core/model/template.cpp" line="49"/>
        <source>READ ONLY</source>
        <translation>NUR LESEN</translation>
    </message>
    <message>
        <location filename="../../src/core/model/template.cpp" line="73"/>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/model/template.cpp" line="85"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/model/template.h" line="34"/>
        <source>The selected file doesn&apos;t match into the current device!</source>
        <translation>Die gewählte Datei passt nicht zum aktuellen Gerät!</translation>
    </message>
</context>
<context>
    <name>TValue</name>
    <message>
        <location filename="../../src/core/script/value.cpp" line="44"/>
        <source>Array too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/value.cpp" line="198"/>
        <source>Integer overflow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="72"/>
        <source>No COM ports found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../tools/cli/main.cpp" line="15"/>
        <source>Usage: quillon-cli COMMAND [OPTIONS]

Commands:
  ports [--json]      the COM ports of this machine with their settings
  settings [--json]   every persisted setting
  detect [--port COMn | --all] [--readdress] [--quick] [--range FROM-TO] [--json]
                      finds the devices on the ports and keeps them in main.db;
                      --readdress gives devices at address 255 free addresses
                      until Ctrl+C
  info --port COMn --addr A [--json]
                      the identification of a device
  read --port COMn --addr A [--json]
                      every register of a device with its value and unit
  write --port COMn --addr A NAME=VALUE|ADDRESS=VALUE... [--all-registers] [--yes]
                      writes values as the device shows them (--yes lets the port
                      follow a new baud rate)
  save-template --port COMn --addr A FILE
  load-template --port COMn --addr A FILE [--write] [--yes]
                      reads the device, loads the template, writes it with --write
  logic-test --port COMn --addr A NAME=VALUE
                      the dependent registers as they would be with that value
  catalogue types [--detectable] [--by-mbid] [--json] [--file F]
                      the device types (types that have registers, or with
                      --detectable those known from detection only)
  catalogue device MBID [--json] [--file F]
                      a device type as loaded: registers, lists, functions
  catalogue check [FILE]
                      loads every device type and reports each problem
  catalogue build SOURCE.sql OUT.db
                      makes a catalogue file from SQL rows
  script TEXT [--input V] [--src V1,V2,...] [--ident NAME=VALUE ...] [--show-unit]
                      runs a register script as a register would and prints the result
                      with its type; values: numbers, true, false, null, empty or text;
                      a source &quot;none&quot; is a register the device lacks
  firmware --port COMn --addr A [--available | --yes]
                      updates the device&apos;s firmware from its loader library, or
                      with --available shows the version the library offers

Options:
  --help              this text
  --version           the program&apos;s version

Files live in the program folder ($QUILLON_HOME, or the folder of this program).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../tools/cli/main.cpp" line="105"/>
        <source>Unknown command &quot;%1&quot;; see quillon-cli --help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../tools/cli/main.cpp" line="119"/>
        <source>The settings could not be saved to main.db.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>scriptparser::TScriptParser</name>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="58"/>
        <source>&apos;Create&apos; expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="61"/>
        <source>Exception.Create takes one message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="136"/>
        <source>Not enough actual parameters for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="138"/>
        <source>Too many actual parameters for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="145"/>
        <source>Variable required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="159"/>
        <source>Expression too complex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="266"/>
        <source>Expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="119"/>
        <location filename="../../src/core/script/parser.cpp" line="220"/>
        <source>Identifier redeclared: &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="154"/>
        <source>Constant expression expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="189"/>
        <source>Invalid array bounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="205"/>
        <source>Unknown type &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="278"/>
        <source>Routine &apos;%1&apos; has no body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parserimpl.h" line="75"/>
        <source>%1 expected but %2 found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parserimpl.h" line="86"/>
        <source>Identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parsestatements.cpp" line="52"/>
        <source>%1 outside a loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parsestatements.cpp" line="118"/>
        <source>Variable expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parsestatements.cpp" line="204"/>
        <source>Exit with a value outside a function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/core/script/parsestatements.cpp" line="242"/>
        <source>Left side cannot be assigned to</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>scriptparser::TScriptParser::TNestingGuard</name>
    <message>
        <location filename="../../src/core/script/parserimpl.h" line="96"/>
        <source>Nesting too deep</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
