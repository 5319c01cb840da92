-- Demo device type catalogue. The build turns it into types.db (the schema comes from the
-- program; this file holds the rows). Four device types:
--   $00C8 UMX-200  universal-input panel meter
--   $0120 TRC-20   temperature controller with two relays
--   $0301 CLC-4    current loop converter
--   $0400 RSG-1    RS-485 repeater (recognised, nothing to configure)

INSERT INTO Devices (ID, MBID, MBIDMask, Name, Desc, NetInfo, FromFirm, Functions, CheckRegs, MaxBlock) VALUES
 (1, '$00C8', '$FFFF', 'UMX-200', 'Universal-input panel meter, 4 digits.\nInputs: voltage, current, RTD and thermocouple.', 'UMX200', '1.00', '1,A5C3,1.02;2;3,libbootpack.so', '$40=108,109', 0),
 (2, '$0120', '$FFFF', 'TRC-20', 'Temperature controller with two relays.', NULL, '2.00', '1;3,libbootpack.so', NULL, 32),
 (3, '$0301', '$FFFF', 'CLC-4', 'Current loop converter 4-20 mA, isolated.', NULL, '1.00', '1,B7E1', NULL, NULL),
 (4, '$0400', '$FFFF', 'RSG-1', 'RS-485 repeater with galvanic isolation.', NULL, NULL, NULL, NULL, NULL);

-- Register definitions shared by the types (Regs.ID), then each type's registers (DevRegs).
INSERT INTO Regs (ID, RegNo, RegCount, Mask, Format, Editor, ListNo, Point, RW, MinValue, MaxValue, Units, Name, Desc, Hide, SrcRegs, ReadCode, WriteCode, RegsToRead, UpdPriority) VALUES
 -- Registers every device has.
 (1, '32', 1, NULL, '3', 6, NULL, '0', 0, '1', '247', NULL, 'Modbus address', '@RD26', NULL, NULL, NULL, NULL, NULL, 100),
 (2, '33', 1, NULL, '3', 12, NULL, '0', 3, '0', '65535', NULL, 'Device identifier', 'Modbus identifier of the device type.', NULL, NULL, NULL, NULL, NULL, 99),
 (3, '34', 1, NULL, '1', 8, 1, '0', 0, '3', '11', NULL, 'Baud rate', '@RD27', NULL, NULL, NULL, NULL, NULL, 98),
 (4, '35', 1, NULL, '1', 8, 2, '0', 0, '0', '1', NULL, 'Write permission', '@RD28', NULL, NULL, NULL, NULL, NULL, 97),
 (5, '36', 1, NULL, '1', 8, 3, '0', 0, '0', '5', NULL, 'Response delay', '@RD29', NULL, NULL, NULL, NULL, NULL, 96),
 (6, '47', 1, NULL, '1', 8, 4, '0', 0, '0', '3', NULL, 'Data format', 'Data bits, parity and stop bits of the serial line.', NULL, NULL, NULL, NULL, NULL, 95),

 -- UMX-200 panel meter.
 (101, '$01', 1, NULL, '2', 0, NULL, '-R[1]', 3, '-19999', '99999', 'R=$10;0=mV;1=mA;2=°C;3=°C', 'Measured value', '@RD43', NULL, '$03', NULL, NULL, NULL, 90),
 (102, '$02', 1, NULL, '3', 12, NULL, '0', 3, '0', '255', NULL, 'Measurement status', '@RD44', NULL, NULL, NULL, NULL, NULL, 89),
 (103, '$03', 1, NULL, '1', 7, 10, '0', 0, '0', '3', NULL, 'Decimal point', '@RD16', NULL, NULL, NULL, NULL, '$01', 80),
 (104, '$10', 1, NULL, '1', 8, 11, '0', 0, '0', '3', NULL, 'Input type', '@RD17', NULL, NULL, NULL, NULL, '$01;$03', 79),
 (105, '$11', 1, NULL, '1', 8, 12, '0', 0, '0', '5', NULL, 'Filter', '@RD19', NULL, NULL, NULL, NULL, NULL, 78),
 (106, '$12', 1, NULL, '2', 5, NULL, '-1', 0, '-1000', '1000', 'R=$10;0=mV;1=mA;2=°C;3=°C', 'Scale shift', '@RD24', NULL, NULL, NULL, NULL, NULL, 77),
 (107, '$13', 1, NULL, '11', 13, 13, '0', 128, '0', '15', NULL, 'Alarm flags', 'Active alarm conditions; the last one is set by the device only.', NULL, NULL, NULL, NULL, NULL, 76),
 (108, '$40', 3, NULL, '7', 0, NULL, '0', 3, '0', '281474976710655', 'pcs', 'Pulse counter', 'Counted pulses since the last reset.', NULL, NULL, NULL, NULL, NULL, 20),
 (109, '$44', 4, NULL, '8', 0, NULL, '-3', 3, NULL, NULL, 'kWh', 'Energy', 'Energy since the last reset.', NULL, NULL, NULL, NULL, NULL, 19),
 (110, '$14', 1, '$00FF', '3', 6, NULL, '0', 0, '0', '250', 's', 'Relay delay', 'Delay of the alarm relay.', NULL, NULL, NULL, NULL, NULL, 70),
 (111, '$14', 1, '$FF00', '3', 6, NULL, '0', 0, '0', '$6300', 'R=0;0=%;1=%', 'Relay hysteresis', 'Hysteresis of the alarm relay in per cent of the range.', NULL, NULL, 'R[0] div 256', 'R[0] * 256', NULL, 69),
 (112, '$15', 1, NULL, '3', 6, NULL, '0', 0, '1', 'if HRev >= 2 then Result := 15 else Result := 8', NULL, 'Brightness (register {#RegNo})', 'Display brightness level.', NULL, NULL,
      'if FVer >= 105 then Result := R[0] div 2 else Result := R[0]', 'if FVer >= 105 then Result := R[0] * 2 else Result := R[0]', NULL, 60),
 (113, '$16', 1, NULL, '1', 8, 14, '0', 8, '0', '1', NULL, 'Cold junction compensation', 'Thermocouple inputs only.', 'R[1] <> 2', '$10', NULL, NULL, NULL, 59),
 (114, '$18', 2, NULL, '4', 5, NULL, '-1', 0, '-199999', '999999', 'R=$10', 'Display low', '@RD21', NULL, NULL, NULL, NULL, NULL, 50),
 (115, '$1A', 2, NULL, '5', 5, NULL, '-1', 0, '0', '999999', 'R=$10', 'Display high', '@RD22', NULL, NULL, NULL, NULL, NULL, 49),
 (116, '$48', 4, NULL, '9', 0, NULL, '0', 3, NULL, NULL, 's', 'Operating time', 'Seconds of operation since manufacture.', NULL, NULL, NULL, NULL, NULL, 18),
 (117, '$4C', 4, NULL, '12', 0, NULL, '0', 3, NULL, NULL, NULL, 'Calibration date', 'Packed as year, month and day.', NULL, NULL, NULL, NULL, NULL, 17),
 (118, '$50', 3, NULL, '13', 0, NULL, '0', 3, NULL, NULL, NULL, 'Calibration code', 'Packed calibration record.', NULL, NULL, NULL, NULL, NULL, 16),
 (119, '$30', -2, NULL, '3', 6, NULL, '0', 0, '0', '9999', NULL, 'Alarm threshold {#RNo - 29}', 'Alarm threshold in display units.', NULL, NULL, NULL, NULL, NULL, 40),
 (120, '$58', 2, NULL, '5', 9, NULL, '0', 0, '20000101', '20991231', NULL, 'Next service', 'Date of the next service, as the number yyyymmdd.', NULL, NULL, NULL, NULL, NULL, 15),
 (121, '$5A', 2, NULL, '5', 10, NULL, '0', 0, '0', '235959', NULL, 'Display off at', 'Time of day the display dims, as the number hhmmss.', NULL, NULL, NULL, NULL, NULL, 14),
 (122, '$5C', 4, NULL, '9', 11, NULL, '0', 0, '20000101000000', '20991231235959', NULL, 'Clock', 'Date and time of the device clock, as the number yyyymmddhhmmss.', NULL, NULL, NULL, NULL, NULL, 13),
 (123, '$60', 1, NULL, '3', 2, NULL, '0', 0, '0', '9999', NULL, 'Tag number', 'Number of the measuring point on the plant drawing.', NULL, NULL, NULL, NULL, NULL, 12),
 (124, '$61', 1, NULL, '3', 4, NULL, '0', 0, '0', '65535', NULL, 'Note', 'A number kept for the operator.', NULL, NULL, NULL, NULL, NULL, 11),

 -- TRC-20 temperature controller.
 (201, '$00', 1, NULL, '2', 0, NULL, '-1', 3, '-2000', '13720', 'R=$25', 'Process value', '@RD59', NULL, NULL, NULL, NULL, NULL, 90),
 (202, '$01', 1, NULL, '2', 5, NULL, '-1', 0, '-2000', 'if IType = 13 then Result := 13720 else Result := 8500', 'R=$25', 'Setpoint', 'Target temperature of the control loop.', NULL, NULL, NULL, NULL, NULL, 85),
 (203, '$40', 1, NULL, '1', 8, 20, '0', 0, '0', '7', NULL, 'Sensor', '@RD17', NULL, NULL, NULL, NULL, '$00', 80),
 (204, '$25', 1, NULL, '1', 8, 21, '0', 0, '0', '1', 'R=0;0=°C;1=°F', 'Temperature unit', '@RD77', NULL, NULL, NULL, NULL, '$00;$01', 79),
 (205, '$26', 1, NULL, '1', 8, 22, '0', 0, '0', '2', NULL, 'Relay 1 mode', 'Switching rule of relay 1.', NULL, NULL, NULL, NULL, NULL, 70),
 (206, '$27', 1, NULL, '1', 3, 22, '0', 0, '0', '2', NULL, 'Relay 2 mode', 'Switching rule of relay 2.', 'RelN < 2', NULL, NULL, NULL, NULL, 69),
 (207, '$28', 1, NULL, '11', 13, 23, '0', 49, '0', '3', NULL, 'Relay states', 'Present state of the relays.', NULL, NULL, NULL, NULL, NULL, 68),
 (208, '$29', 1, NULL, '3', 5, NULL, '-1', 0, '1', '500', 'R=$25', 'Hysteresis', 'Switching hysteresis of both relays.', NULL, NULL, NULL, NULL, NULL, 67),
 (209, '$2A', 1, NULL, '1', 8, 14, '0', 0, '0', '1', NULL, 'Critical reaction', '@RD61', NULL, NULL, NULL, NULL, NULL, 66),

 -- CLC-4 current loop converter.
 (301, '$01', 1, NULL, '3', 0, NULL, '-2', 3, '0', '2400', 'mA', 'Output current', '@RD2', NULL, NULL, NULL, NULL, NULL, 90),
 (302, '$04', 1, NULL, '1', 8, 30, '0', 0, '0', '2', NULL, 'Output mode', '@RD37', NULL, NULL, NULL, NULL, '$01', 80),
 (303, '$05', 1, NULL, '3', 5, NULL, '-2', 0, '400', '2000', 'mA', 'Interface current', 'Output current set through the interface.', 'R[1] <> 2', '$04', NULL, NULL, NULL, 79),
 (304, '$06', 2, NULL, '4', 5, NULL, '-3', 0, '-99999', '99999', NULL, 'Input low', '@RD38', NULL, NULL, NULL, NULL, NULL, 70),
 (305, '$08', 2, NULL, '4', 5, NULL, '-3', 0, '-99999', '99999', NULL, 'Input high', '@RD39', NULL, NULL, NULL, NULL, NULL, 69),
 (306, '$0A', 1, NULL, '3', 5, NULL, '-2', 0, '0', '2400', 'mA', 'Current on error', '@RD42', NULL, NULL, NULL, NULL, NULL, 68);

INSERT INTO DevRegs (RNo, DID, RID, FromFirm, Views, CustName, CustDesc) VALUES
 (1, 1, 1, NULL, '0;1', NULL, NULL), (2, 1, 2, NULL, '1', NULL, NULL), (3, 1, 3, NULL, '0;1', NULL, NULL),
 (4, 1, 4, NULL, '1', NULL, NULL), (5, 1, 5, '1.02', '1', NULL, NULL), (6, 1, 6, NULL, '1', NULL, NULL),
 (10, 1, 101, NULL, '0;1', NULL, NULL), (11, 1, 102, NULL, '1', NULL, NULL), (12, 1, 103, NULL, '0;1', NULL, NULL),
 (13, 1, 104, NULL, '0;1', NULL, NULL), (14, 1, 105, NULL, '1', NULL, NULL), (15, 1, 106, NULL, '1', NULL, NULL),
 (16, 1, 107, NULL, '0;1', NULL, NULL), (17, 1, 108, NULL, '1', NULL, NULL), (18, 1, 109, NULL, '1', NULL, NULL),
 (19, 1, 110, NULL, '1', NULL, NULL), (20, 1, 111, NULL, '1', NULL, NULL), (21, 1, 112, '1.05', '0;1', NULL, NULL),
 (22, 1, 113, NULL, '1', NULL, NULL), (23, 1, 114, NULL, '1', NULL, NULL), (24, 1, 115, NULL, '1', NULL, NULL),
 (25, 1, 116, NULL, '1', NULL, NULL), (26, 1, 117, NULL, '1', NULL, NULL), (27, 1, 118, NULL, '1', NULL, NULL),
 (30, 1, 119, NULL, '0;1', NULL, NULL),
 (31, 1, 120, NULL, '1', NULL, NULL), (32, 1, 121, NULL, '1', NULL, NULL), (33, 1, 122, NULL, '1', NULL, NULL),
 (34, 1, 123, NULL, '1', NULL, NULL), (35, 1, 124, NULL, '1', NULL, NULL),
 (1, 2, 1, NULL, '0;1', NULL, NULL), (2, 2, 2, NULL, '1', NULL, NULL), (3, 2, 3, NULL, '0;1', NULL, NULL),
 (4, 2, 4, NULL, '1', NULL, NULL), (6, 2, 6, NULL, '1', NULL, NULL),
 (10, 2, 201, NULL, '0;1', NULL, NULL), (11, 2, 202, NULL, '0;1', NULL, NULL), (12, 2, 203, NULL, '0;1', NULL, NULL),
 (13, 2, 204, NULL, '0;1', NULL, NULL), (14, 2, 205, NULL, '1', NULL, NULL), (15, 2, 206, NULL, '1', NULL, NULL),
 (16, 2, 207, NULL, '0;1', NULL, NULL), (17, 2, 208, NULL, '1', NULL, NULL), (18, 2, 209, '2.10', '1', 'Sensor break reaction', NULL),
 (1, 3, 1, NULL, '0;1', NULL, NULL), (2, 3, 2, NULL, '1', NULL, NULL), (3, 3, 3, NULL, '0;1', NULL, NULL),
 (6, 3, 6, NULL, '1', NULL, NULL),
 (10, 3, 301, NULL, '0;1', NULL, NULL), (11, 3, 302, NULL, '0;1', NULL, NULL), (12, 3, 303, NULL, '0;1', NULL, NULL),
 (13, 3, 304, NULL, '1', NULL, NULL), (14, 3, 305, NULL, '1', NULL, NULL), (15, 3, 306, NULL, '1', NULL, 'Output current while the input is out of range or broken.');

INSERT INTO Lists (No, PosID, Value, Desc) VALUES
 -- Baud rates as the devices encode them: the index into 110, 300, ... 256000.
 (1, 0, '3', '@LD31'), (1, 1, '4', '@LD32'), (1, 2, '5', '@LD33'), (1, 3, '6', '@LD34'),
 (1, 4, '8', '@LD35'), (1, 5, '9', '@LD36'), (1, 6, '10', '@LD37'), (1, 7, '11', '@LD38'),
 (2, 0, '0', '@LD39'), (2, 1, '1', '@LD40'),
 -- Data formats in the order of the port settings.
 (4, 0, '0', '8N1'), (4, 1, '1', '8N2'), (4, 2, '2', '8E1'), (4, 3, '3', '8O1'),
 (3, 0, '0', '@LD41'), (3, 1, '1', '@LD42'), (3, 2, '2', '@LD43'), (3, 3, '3', '@LD44'), (3, 4, '4', '@LD45'), (3, 5, '5', '@LD46'),
 (10, 0, '0', '0'), (10, 1, '1', '0@CM0@0'), (10, 2, '2', '0@CM0@00'), (10, 3, '3', '0@CM0@000'),
 (11, 0, '0', 'Voltage 0-100 mV'), (11, 1, '1', 'Current 4-20 mA'), (11, 2, '2', '@LD10'), (11, 3, '3', 'Pt100'),
 (12, 0, '0', '@LD22'), (12, 1, '1', '@LD23'), (12, 2, '2', '@LD24'), (12, 3, '3', '@LD25'), (12, 4, '4', '@LD26'), (12, 5, '5', '@LD27'),
 (13, 0, '1', 'Low alarm'), (13, 1, '2', 'High alarm'), (13, 2, '4', 'Rate alarm'), (13, 3, '8', 'Sensor break'),
 (14, 0, '0', '@LD1'), (14, 1, '1', '@LD2'),
 (20, 0, '0', '@LD10'), (20, 1, '1', '@LD11'), (20, 2, '2', '@LD12'), (20, 3, '3', '@LD13'),
 (20, 4, '4', '@LD14'), (20, 5, '5', '@LD15'), (20, 6, '6', '@LD16'), (20, 7, '7', '@LD17'),
 (21, 0, '0', '°C'), (21, 1, '1', '°F'),
 (22, 0, '0', 'off'), (22, 1, '1', 'heating'), (22, 2, '2', 'cooling'),
 (23, 0, '1', 'Relay 1'), (23, 1, '2', 'Relay 2'),
 (30, 0, '0', '@LD51'), (30, 1, '1', '@LD52'), (30, 2, '2', '@LD53');
