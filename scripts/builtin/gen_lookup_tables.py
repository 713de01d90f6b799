#!/usr/bin/env python3
"""Writes the lookup tables of the addressable diagnostics and the internal point map into
resources/builtin/lookups/. Run it again after changing a table here; commit both."""

from xmlout import table, write, resource_folder, DECLARATION

OUT = resource_folder('lookups')

# ---- device state bits --------------------------------------------------------------------

STATE_BITS = [
    ('Trouble', 'Alarm Verify'), ('Fault', 'Alarm'), ('Fault', 'Active'), ('Trouble', 'PreAlarm'),
    ('Trouble', 'Dirty Alert'), ('Trouble', 'Relay Confirmation'), ('Normal', 'not used'),
    ('Normal', 'not used'), ('Normal', 'not used'), ('Fault', 'Open Fault'),
    ('Fault', 'Ground Fault'), ('Fault', 'Communication Fault'), ('Fault', 'Short Fault'),
    ('Fault', 'Type Fault'), ('Fault', 'Personality Fault'),
    ('Fault', 'Unexpected(unconfigured) Fault'), ('Fault', 'Brand (Compatibility) Fault'),
    ('Fault', 'Internal Device Fault'), ('Fault', 'Test Fault'),
    ('Fault', 'Invalid Address Fault'), ('Fault', 'Duplicate Address Fault'),
    ('Fault', 'Riser Fault'), ('Fault', 'Dirty Fault'), ('Fault', 'Base Type Fault'),
    ('Fault', 'Device Init Fault'), ('Fault', 'Sensitivity Fault'),
    ('Fault', 'Configuration Fault'), ('Fault', 'Active3'), ('Fault', 'Aux fault'),
    ('Fault', 'RZISPI fault'), ('Normal', 'not used'), ('Normal', 'not used'),
]

STATE_BITS_4LOOP = [
    ('Trouble', 'Alarm Verify'), ('Fault', 'Alarm'), ('Fault', 'Active'), ('Trouble', 'PreAlarm'),
    ('Fault', 'Active3'), ('Trouble', 'Dirty Alert'), ('Trouble', 'Relay Confirmation'),
    ('Trouble', 'Device Generic Trouble'), ('Normal', 'Partition Complete'),
    ('Trouble', 'End of Life'), ('Normal', 'Local Status'), ('Fault', 'Open Fault'),
    ('Fault', 'Ground Fault'), ('Fault', 'Communication Fault'), ('Fault', 'Short Fault'),
    ('Fault', 'Type Fault'), ('Fault', 'Personality Fault'),
    ('Fault', 'Unexpected(unconfigured) Fault'), ('Fault', 'Brand (Compatibility) Fault'),
    ('Fault', 'Internal Device Fault'), ('Fault', 'Test Fault'),
    ('Fault', 'Invalid Address Fault'), ('Fault', 'Duplicate Address Fault'),
    ('Fault', 'Riser Fault'), ('Fault', 'Dirty Fault'), ('Fault', 'Base Type Fault'),
    ('Fault', 'Device Init Fault'), ('Fault', 'Sensitivity Fault'),
    ('Fault', 'Configuration Fault'), ('Normal', 'Interlock Feedback'), ('Fault', 'Aux fault'),
    ('Normal', 'Un used'),
]


def state_bits(name, bits):
    rows = [(i, t, d) for i, (t, d) in enumerate(bits)]
    write(OUT, name, table('DeviceStateBits_Lookup', 'DeviceStateBits_LookupItem',
                          ['BitPosition', 'Type', 'Description'], rows))


# ---- internal trouble bits (listed byte by byte, bit 7 down to bit 0) -----------------------

SENSOR_TROUBLE = {
    7: ('OPTICAL VALUE TOO HIGH', 'Filtered Optical Test value too big.'),
    6: ('OPTICAL QUIESCENT (8 filter) TOO LOW',
        'Min. quiescent value threshold Optical sensor not met - dirtied.'),
    5: ('OPTICAL QUIESCENT(8 filter) TOO HIGH',
        'Max. quiescent value threshold Optical sensor exceed  - dirtied.'),
    4: ('AMBIENT LIGHT TOO HIGH', 'Ambient light 4x in a row too high.'),
    3: ('VERIFY ERROR', 'Double failure by EEPROM WRITE Verify.'),
    2: ('TYPE ERROR', 'In EEPROM data, non-existent device type.'),
    1: ('EE TIMEOUT', 'Timeout with EEPROM-WRITE.'),
    0: ('EEPROM ERROR', 'Error with EEPROM Id, EEProm not initialized.'),
    15: ('AD TIMEOUT', 'A/D converter defect - no conversion end.'),
    14: ('THERMAL VALUE TOO LOW', 'Filtered Thermal Test value too small.'),
    13: ('THERMAL VALUE TOO HIGH', 'Filtered Thermal Test value too big.'),
    12: ('ION VALUE TOO LOW', 'Filtered Ion Test value too small.'),
    11: ('ION QUIESCENT(filter 8) TOO LOW',
         'Min. quiescent value threshold Ion sensor not met - dirtied.'),
    10: ('ION QUIESCENT(filter 8) TOO HIGH',
         'Max. quiescent value threshold Ion sensor exceed  - dirtied.'),
    9: ('ION SLOPE TOO STEEP', 'Ion chamber test value slope was 2x too steep.'),
    8: ('OPTICAL VALUE TOO LOW', 'Filtered Optical Test value too small.'),
    23: ('RELAY TOGGLED', 'External or isolator relay is toggled.'),
    22: ('RELAY TOGGLE FAULT', 'External of isolator relay does not switch.'),
    21: ('RELAY BASE SHORT', 'Short circuit on relay base.'),
    20: ('VECTOR TOO SMALL', 'Static value for vector measurement too small.'),
    19: ('VECTOR TOO BIG', 'Static value for vector measurement too big.'),
    18: ('AMP DECAY TOO LOW', 'Amplitude decay 2. test value during ESK too slow.'),
    17: ('AMP DECAY TOO HIGH', 'Amplitude decay 2. test value during ESK too fast.'),
    16: ('AMP VALUE TOO SMALL', 'Amplitude 1. test value during ESK test too small.'),
    27: ('LINE SHORT',
         'Device has switched to a short circuit with the closing of the isolator relay.'),
    26: ('LIGHT MEASUREMENT ERROR', 'Error with transmitted light measurment.'),
    25: ('EXTERNAL D LINE OPEN', 'Open circuit on external D line.'),
    24: ('EXTERNAL D LINE SHORT', 'Short circuit on external D line.'),
}

LATCH = ' On older versions of the module firmware, this fault will latch the AD.'
MODULE_TROUBLE = {
    7: ('MEMORY FAIL', 'RAM Test Failure'),
    6: ('THIRDWIRE TROUBLE', 'Voltage Level trouble on third wire, for 2-wire smoke personality.'),
    5: ('CLASS A TROUBLE', 'Class A trouble'),
    4: ('LINE MONITOR TROUBLE', 'Measured voltage on the communications line monitor input '
                                'circuit was outside the normal range.'),
    3: ('VERIFY ERROR', 'Double failure by EEPROM WRITE Verify.' + LATCH),
    2: ('AD TIMEOUT', 'Timeout during A/D conversion.' + LATCH),
    1: ('EE TIMEOUT', 'Timeout with EEPROM-WRITE.' + LATCH),
    0: ('EEPROM ERROR', 'Error with EEProm Id, EEProm notinitialized.' + LATCH),
    9: ('VECTOR TOO SMALL', 'Static value for vector measurement too small.'),
    8: ('VECTOR TOO BIG', 'Static value for vector measurement too big.'),
    19: ('CH 1/CH2 GROUND FAULT', 'Channel 1 has a ground fault. If bits are from the 2nd '
         'channel of a two channel device, than this is a Channel 2 ground fault.'),
    18: ('CH 1 RELAY TROUBLE', 'Channel 1/alarm relay has toggled from its active state.'),
    17: ('CH 1/CH2 SHORT CIRCUIT', 'Short circuit on Channel 1. If bits are from the 2nd channel '
         'of a two channel device, than this is a Channel 2 short circuit fault.'),
    16: ('CH 1/CH2 OPEN CIRCUIT', 'Open circuit on Channel 1. If bits are from the 2nd channel '
         'of a two channel device, than this is a Channel 2 open circuit fault.'),
    31: ('Fatal Fault', 'BIT 31 Fatal Module Fault'),
}


def trouble_bits(name, root, known, filler):
    rows = []
    for byte in range(4):
        for bit in range(byte * 8 + 7, byte * 8 - 1, -1):
            if bit in known:
                rows.append((bit,) + known[bit])
            else:
                rows.append((bit, 'BIT %d' % bit, 'BIT %d %s' % (bit, filler)))
    write(OUT, name, table(root, root + 'Item', ['BitPosition', 'Name', 'Description'], rows))


# ---- loop status ------------------------------------------------------------------------

PLAIN_LOOP_STATUS = [
    # (first ID, type, loops, description); two loops = IDs first and first + 1
    (1, 'undef', [0], 'Undefined'),
    (2, 'Fault', [1, 2], 'Lim Fault'),
    (4, 'Fault', [1, 2], 'Line Fault'),
    (6, 'Fault', [1, 2], 'Map Fault'),
    (8, 'Normal', [1, 2], 'Mapping in Progress'),
    (10, 'Normal', [1, 2], 'Mapping Enabled'),
    (12, 'Trouble', [1, 2], 'Trouble from an unconfigured device'),
    (14, 'Fault', [1, 2], 'Line Quality Fault'),
    (16, 'Normal', [1, 2], 'Line Initialization'),
    (18, 'Trouble', [1, 2], 'Alarm from an unconfigured device'),
    (20, 'Fault', [1, 2], 'One or more device(s) is(are) set to address zero'),
    (22, 'Fault', [0], 'Loop 1 or Loop 2 has a device ground fault or a system ground fault'),
    (23, 'Normal', [0], 'Device reset in progress on Loop 1 or Loop 2'),
    (24, 'Normal', [1], 'Aux Reset'),
    (25, 'Trouble', [1, 2], 'A Dirty Device has been detected'),
    (27, 'Fault', [0], 'Ground Fault'),
    (28, 'Fault', [1, 2], 'Lim card is not communicating'),
    (30, 'Trouble', [1, 2], 'A Balanced Map has been detected'),
    (32, 'Normal', [1, 2], 'Mapping has been suspended'),
    (34, 'Normal', [0], 'The loop controller is in stand alone'),
    (35, 'Normal', [0], 'A stand alone alarm'),
    (36, 'Fault', [1, 2], 'A device is in ground fault'),
    (38, 'Normal', [1, 2], 'A line reset is in progress'),
    (40, 'Normal', [1, 2], 'Device new starts are in progress'),
    (42, 'Normal', [1, 2], 'Device supervision is in progress'),
    (44, 'Normal', [1, 2], 'Sensor initialization is in progress'),
    (46, 'Normal', [1, 2], 'is powering Up'),
    (48, 'Normal', [1, 2], 'Device reset is in progress'),
    (50, 'Normal', [1, 2], 'Actual map does not match expected map'),
    (52, 'Fault', [1, 2], 'Maximum devices has exeeded on Loop'),
    (54, 'Fault', [0], 'LIM 1 is incompatible with current brand of panel'),
    (55, 'Fault', [0], 'LIM 2 is incompatible with current brand of panel'),
    (56, 'Trouble', [0], 'Service Detector (Dirty Trouble or Fault on both Loops)'),
    (57, 'Normal', [1, 2], 'Query ready comm current test in operation'),
    (59, 'Fault', [1, 2], 'LIM Internal fault (OP AMP monitor fault)'),
    (61, 'Normal', [2], 'Loop 2 Available'),
    (62, 'Fault', [0], 'CRC Table fault'),
    (63, 'Undef', [-1, -1], 'Undefined'),
]

LOOP_STATUS_4LOOP_BYTE0 = [  # bit 7 first
    ('undef', 'Undefined'), ('Fault', 'Internal Fault'), ('Fault', 'EEPROM Fault'),
    ('Fault', 'EPROM Fault'), ('Normal', 'Device reset in progress on Loops (1,2,3,4)'),
    ('Normal', 'Aux Reset'), ('Fault', 'CRC Table Fault'), ('Fault', 'Service Detector'),
]
LOOP_STATUS_4LOOP_BYTE1 = [
    ('Normal', 'The loop controller is in standalone'), ('Normal', 'A Standalone alarm'),
    ('Normal', 'Announciator Fault'), ('Trouble', 'Loader Mode'), ('Trouble', 'Program Mode'),
    ('Fault', 'RAM Fault'), ('Fault', 'Stack Fault'), ('Normal', 'All New Starts'),
]
# Bytes 2 to 20: (first half: bits 7-4 = loops 1-4, second half: bits 3-0 = loops 1-4).
# A description may be a function of the loop; a third element forces the Loop column.
LOOP_STATUS_4LOOP_HALVES = [
    (('Fault', 'Lim Fault'), ('Fault', 'Line Fault')),
    (('Fault', 'Map Fault'), ('Normal', 'Mapping in Progress')),
    (('Normal', 'Mapping Enabled'), ('Trouble', 'Trouble from an unconfigured device')),
    (('Fault', 'Line Quality Fault'), ('Normal', 'Line Initialization')),
    (('Trouble', 'Alarm from an unconfigured device'),
     ('Fault', 'One or more device(s) is(are) set to address zero')),
    (('Trouble', 'A Dirty Device has been detected'), ('Fault', 'Lim card is not communicating')),
    (('Trouble', 'A Balanced Map has been detected'), ('Normal', 'Mapping has been suspended')),
    (('Trouble', 'A device is in ground fault'), ('Normal', 'A line reset is in progress')),
    (('Normal', 'Device new starts are in progress'),
     ('Normal', 'Device supervision is in progress')),
    (('Normal', 'Sensor initialization is in progress'), ('Normal', 'is powering Up')),
    (('Normal', 'Device reset in progress'),
     ('Normal', 'Actual map does not match expected map')),
    (('Fault', 'Maximum devices has exeeded on Loop'),
     ('Fault', lambda n: 'LIM %d is incompatible with current brand of panel' % n, 0)),
    (('Normal', 'Query ready comm current test in operation'),
     ('Fault', 'LIM Internal fault (OP AMP monitor fault)')),
    (('Normal', lambda n: 'Loop %d Available' % n), ('Normal', 'Device Configuration required')),
    (('Normal', 'Infm Bypass'), ('Fault', 'Lim Fault')),
    (('Fault', 'Loops (1,2,3,4) has a device ground fault or a System Ground Fault', 0),
     ('Fault', 'Lim Startup Fault')),
    (('Trouble', 'Lim Smoke Power'), ('Fault', 'System Ground Fault', 0)),
    (('Trouble', 'Spare'), ('Fault', 'Spare')),
    (('Trouble', 'Spare'), ('Fault', 'Spare')),
]

LOOP_STATUS_COLUMNS = ['ID', 'StatusType', 'Byte', 'Bit', 'Loop', 'Description']


def byte_bit(ident):
    return (ident - 1) // 8, 7 - (ident - 1) % 8


def plain_loop_status():
    rows = []
    for first, kind, loops, text in PLAIN_LOOP_STATUS:
        for i, loop in enumerate(loops):
            ident = first + i
            rows.append((ident, kind) + byte_bit(ident) + (loop, text))
    assert [r[0] for r in rows] == list(range(1, 65)), 'plain loop status IDs'
    return rows


def four_loop_status():
    rows = []
    ident = 1
    for entries in (LOOP_STATUS_4LOOP_BYTE0, LOOP_STATUS_4LOOP_BYTE1):
        for kind, text in entries:
            rows.append((ident, kind) + byte_bit(ident) + (0, text))
            ident += 1
    for halves in LOOP_STATUS_4LOOP_HALVES:
        for half in halves:
            kind, text = half[0], half[1]
            for loop in range(1, 5):
                words = text(loop) if callable(text) else text
                column = half[2] if len(half) > 2 else loop
                rows.append((ident, kind) + byte_bit(ident) + (column, words))
                ident += 1
    assert len(rows) == 168, 'four-loop status rows'
    return rows


# ---- mapping errors, message counters, system status ---------------------------------------

SAME_AS_1 = ('The actual mapping command failed, the device did not draw current, or it was not '
             'possible to obtain stable mapping data from the loop.')
INCONSISTENT = ('This would indicate that one or more devices are not operating consistently on '
                'the line.')
MAPPING_ERRORS = [
    ('NO ERROR', 'No mapping error was detected.', '', ''),
    ('MAP CMD FAILURE', SAME_AS_1, 'Short Address of the device being mapped', ''),
    ('UNMAPPED CMD FAILURE', SAME_AS_1, 'Short Address of the device being mapped', ''),
    ('PROCESS CHAIN ERROR 1', 'Unable to properly build a chain of devices from the loop '
     'controller. ' + INCONSISTENT,
     'Short Address of the device we are processing the chain for. This is not nescessarily '
     'an EOL', ''),
    ('BUILD TABLES ERROR', 'Map tables have not been built correctly. Read the current map and '
     'review the map against the expected map. Then write the expected map back to the panel.',
     '', ''),
    ('MAP MISMATCH', 'Unable to correlate the expected map to the map obtained from the loop '
     'wiring. Read the current map and review the map against the expected map. Then write the '
     "expected map back to the panel or 'Accept' the map via the panel LCD.", '', ''),
    ('REASSIGNMENT ERROR', 'Setting the Device Address in the device failed.',
     'Short Address of the device we are attempting to address', ''),
    ('MAP LIST LOOP ERROR', 'This is a failure detected during map supervision. The map in use '
     'has invalid data. A rebuild of the map was scheduled.', '', ''),
    ('MAP LIST DIFF ERROR', 'Mapping supervision detected a change on the loop. A rebuild of the '
     'map was scheduled.', 'Short Address of the device being supervised', ''),
    ('MAP ADDR DIFF ERROR', 'Mapping supervision detected that the Device Address or the Short '
     'Address of the Device being supervised has changed. A rebuild of the map was scheduled.',
     'Short Address of the device being supervised', ''),
    ('MAP SUPV CMD ERROR', SAME_AS_1 + ' A rebuild of the map was scheduled.',
     'Short Address of the device being supervised', ''),
    ('MAPPING ABORTED', 'Mapping was aborted by an external event, such as a device restarting.',
     '', ''),
    ('MAP BAD TYPE ERROR', 'Mapping supervision detected that the Device Type of the Device '
     'being supervised has changed. For example, a sensor was replaced with a module at the '
     'same location.', '', ''),
    ('MAP LINE FAULT ERROR', 'Mapping was aborted because there is short or open on the loop '
     'wiring. An open or short on a Class A system will cause this. A short that takes the '
     'entire loop down will cause this on a Class B system.', '', ''),
    ('MAP INIT ERROR', 'Unable to recreate current map at startup. The panel will rebuild the '
     'actual map.', '', ''),
    ('MAP ASSIGNMENT ERROR', 'Assignment of a short address to a device failed. This could lead '
     'to duplicate short addresses and mapping failures.',
     'Short Address of the device that failed assignment', ''),
    ('MAP DISABLE ERROR', 'Mapping has been configured to be disabled.', '', ''),
    ('MAP DUP ADDR ERROR', 'Map Duplicate Address Error', '', ''),
    ('MAP EOL ERROR', 'Greater than 125 End of Lines on the Loop.', '', ''),
    ('PROCESS CHAIN ERROR 2', 'Unable to properly build a chain of devices from the loop '
     'controller. This is an indication that 2 devices appear to be in the same location in '
     'the chain. ' + INCONSISTENT, '', 'Offset into the chain that we are adding the device'),
    ('PROCESS CHAIN ERROR 3', 'Unable to properly build a chain of devices from the loop '
     'controller. ' + INCONSISTENT,
     'Short Address of the device we are attempting to add into the chain',
     'Offset into the chain that we are adding the device'),
    ('EOL CHECK ERROR', 'The response list of devices at the end of lines do not match the '
     'currently built map. ' + INCONSISTENT, '', ''),
    ('MAP CUR CHAIN TBL ERROR', 'Current Map Chain Table Error(Fatal map construction error)',
     '', ''),
    ('MAP CFG CHAIN TBL ERROR', 'Configured Map Chain Table Error (Bad database map, needs '
     'replaced)', '', ''),
]

MESSAGE_COUNTERS = (
    ['Query new Status Command'] + ['Not Used'] * 4 +
    ['Map Device', 'Query End Of Line', 'Query Isolator', 'Query Status', 'Pulse Visible LED',
     'Query Map Result', 'Query Alarm Status', 'Query PreAlarm Status', 'Query Normal Status',
     'Query Trouble Status', 'Query New Start Status', 'Query Active Status',
     'Query Relay Status', 'Ground Fault Check', 'Query Additional Status', 'Query Group Mask',
     'Module PFX', 'Query Ready Comm', 'Find Serial Number', 'Find New Alarm',
     'Find New PreAlarm', 'Find New Normal', 'Find New Trouble', 'Find New Start',
     'Find New Active', 'Find New Active3', 'Find New Normal3', 'Get Device Info Command'] +
    ['Not Used'] * 3 +
    ['Reset Device', 'Enable Device', 'Disable Device', 'Release Device', 'Enable Visible LED',
     'Disable Visible LED', 'Enable External Output', 'Disable External Output',
     'Open Line Isolator', 'Close Line Isolator', 'Reset Device Status', 'Move EEPROM to RAM',
     'Assign Short Address', 'Assign Group Address', 'Enter Service Mode', 'Select Sensors',
     'Write Value to RAM', 'Write Value to EEPROM', 'Assign All Address', 'Relay Control',
     'Read Software Version', 'Read Device Status', 'Read Sensor Values',
     'Read Specific Trouble', 'Read Value From RAM', 'Send Value to Visible LED',
     'Output Sync Pulse', 'Not Used', 'LIM Command Initiate Reset',
     'LIM Command Initiate Restart', 'LIM Processor Status Query', 'LIM Enable Loop',
     'LIM Disable Loop', 'LIM Line Intialization Complete', 'LIM Send a Device Message',
     'LIM Get a Device Reply', 'LIM Configure Loop', 'LIM Query Current Configuration',
     'LIM Send Signal Rate', 'LIM Query Signal Status'])

SYSTEM_STATUS = (
    ['AC Brownout Active', 'ground fault', "charger trouble 'charger\ttroub'", 'A.C. loss',
     "battery placement troub 'batt missing'", "battery trouble 'battery bad'",
     "aux power overcurrent 'AUX   Power troub'"] +
    ['Not Used'] * 8 +
    ["Internal Comm Fail 'intcomm fail'", 'WALK TEST MODE activated', 'DRILL MODE activated',
     'RESET MODE activated', 'SIGNAL SILENCE activated', 'TROUBLE SILENCE activated',
     'ALARM SILENCE activated', 'Not Used', 'Not Used'])

# ---- internal point map: (first CU_ID, count); PANEL_ID runs on in file order ----------------

INTERNAL_POINT_BLOCKS = [(1001, 10), (2001, 10), (12001, 10), (13001, 10), (3001, 28),
                         (4001, 2), (5001, 7), (6001, 17), (3029, 4), (7001, 4), (8001, 1),
                         (9001, 8)]


def internal_points():
    lines = [DECLARATION, '<InternalPoints>']
    panel_id = 0
    for first, count in INTERNAL_POINT_BLOCKS:
        for cu_id in range(first, first + count):
            # Points two blanks in, their two child elements five.
            lines += ['  <InternalPoint>', '     <CU_ID>%d</CU_ID>' % cu_id,
                      '     <PANEL_ID>%d</PANEL_ID>' % panel_id, '  </InternalPoint>']
            panel_id += 1
    assert panel_id == 111, 'internal point rows'
    lines.append('</InternalPoints>')
    return lines


def main():
    state_bits('DeviceStateBits_Lookup.XML', STATE_BITS)
    state_bits('DeviceStateBits_4Loop_Lookup.XML', STATE_BITS_4LOOP)
    trouble_bits('InternalSensorTroubleBits_Lookup.XML', 'InternalSensorTroubleBits_Lookup',
                 SENSOR_TROUBLE, 'Sensor Trouble')
    trouble_bits('InternalModuleTroubleBits_Lookup.XML', 'InternalModuleTroubleBits_Lookup',
                 MODULE_TROUBLE, 'Module Trouble')
    write(OUT, 'LoopStatus_Lookup.XML', table('LoopStatus_Lookup', 'LoopStatus_LookupItem',
                                              LOOP_STATUS_COLUMNS, plain_loop_status()))
    write(OUT, 'LoopStatus_4Loop_Lookup.XML', table('LoopStatus_Lookup', 'LoopStatus_LookupItem',
                                                    LOOP_STATUS_COLUMNS, four_loop_status()))
    assert len(MAPPING_ERRORS) == 24
    write(OUT, 'MappingErrors_Lookup.XML', table(
        'MappingError_Lookup', 'MappingError_LookupItem',
        ['Value', 'MapError', 'Description', 'Data1', 'Data2', 'Sol'],
        [(i,) + e + ('TODO',) for i, e in enumerate(MAPPING_ERRORS)]))
    assert len(MESSAGE_COUNTERS) == 76
    write(OUT, 'MessageCounters_Lookup.XML', table(
        'MessageCounters_lookup', 'MessageCounters_lookupItem', ['Value', 'DisplayMsg', 'Msg'],
        [(i, '', m) for i, m in enumerate(MESSAGE_COUNTERS)]))
    assert len(SYSTEM_STATUS) == 24
    write(OUT, 'SystemStatus_Lookup.XML', table(
        'SystemStatus_Lookup', 'SystemStatus_LookupItem', ['ID', 'Byte', 'Bit', 'Description'],
        [(i + 1,) + byte_bit(i + 1) + (d,) for i, d in enumerate(SYSTEM_STATUS)]))
    write(OUT, 'InternatlPoints.XML', internal_points())


if __name__ == '__main__':
    main()
