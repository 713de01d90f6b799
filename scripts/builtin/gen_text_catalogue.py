#!/usr/bin/env python3
"""Writes core/TextCatalogue.cpp: the English texts that the program shows from data or
composes at run time and translates by their wording, in 22 blocks. The texts of the lookup
tables and of the device catalog are taken from their generators, so a change there reaches the
catalogue when this script is run again; the other texts are listed here letter for letter,
leading and trailing blanks included.

The texts of the configuration objects, the messages of the panel and project stores and the
event names of new panel files are listed further down, each list with the block of its kind;
they follow the block's first texts, and a text the catalogue already holds is not repeated, so
the identifiers of the earlier entries never change."""

import glob
import os
import re
import sys

import gen_device_catalog as catalog
import gen_lookup_tables as lookups

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
OUT = os.path.join(ROOT, 'core', 'TextCatalogue.cpp')
# The folders whose code passes literal texts through the translation.
SOURCE_FOLDERS = ['core', 'schemas', 'panels', 'devices', 'comm', 'diagnostics', 'app', 'editors', 'reports']

# Device types the catalog offers in its lists (device-type display texts).
DEVICE_TYPE_TEXTS = [u for (_, u) in catalog.DEVICE_TYPES[:80]]
OUTPUT_TYPE_TEXTS = [u for (_, u) in catalog.DEVICE_TYPES[80:90]]

BLOCKS = [
    # 1 captions of configuration pages
    ['System', 'Events', 'IDC', 'NAC', 'Label'],
    # 2 display texts of option values
    ['US', 'Canada', 'Other', 'COM1', 'Account 1', 'Both', 'Alarm unverified',
     'Single Line DIALER', 'Modem Only', 'Tone', 'Administrator', 'Not Present',
     'Continuous Silenceable', 'Coder - 120 SPM', 'Zone Device Reporting'],
    # 3 conventional system trouble names
    ['AC Failure', 'Battery Missing', 'CMS Test Abnormal', 'Phone Line 2 Trouble',
     'XFMR 2 Trouble'],
    # 4 state and status words
    ['Test Activation', 'ForceDisable', 'Latched', 'High Sensitivity', 'Draft', 'Archive', 'In',
     'Out', 'Primary Activation'],
    # 5 property captions
    ['Market Code', 'Last Modified', 'In Suite Auto Signal Silence Cancel', 'Reset Inhibit',
     'Panel Operating Mode', 'Rings To Answer', 'Project Name'],
    # 6 device types, module operations, annunciator and printer kinds
    DEVICE_TYPE_TEXTS + ['Supervised Class A', 'Continuous Non Silenceable'],
    # 7 device and loop status names
    [d for (_, d) in lookups.STATE_BITS + lookups.STATE_BITS_4LOOP] +
    [e[3] for e in lookups.PLAIN_LOOP_STATUS],
    # 8 mapping error descriptions
    ['No mapping error was detected.', 'Greater than 125 End of Lines on the Loop'] +
    [e[1] for e in lookups.MAPPING_ERRORS] +
    [t for e in lookups.MAPPING_ERRORS for t in e[2:4] if t],
    # 9 loop and loop-interface command names
    ['Query Map Result', 'Find Serial Number', 'Assign Short Address', 'Write Value to EEPROM',
     'Read Sensor Values'] + lookups.MESSAGE_COUNTERS,
    # 10 system trouble names as the panel files store them
    ['AC_Failure', 'Dialer_Delivery_Failure', 'Xfrmr_2_Trouble', 'Low_Battery',
     'Transformer_2_Trouble'],
    # 11 addressable system event names of loops 1 and 2 and of the panel
    ['Loop 1 Initializing', 'Loop 2 Map Mismatch', 'System Startup', 'Reset/Sil Inhibit',
     'Dialer Deliver Fail.', 'Annunciator 8 Fault'],
    # 12 device trouble bits, each followed by its description
    [t for table in (lookups.SENSOR_TROUBLE, lookups.MODULE_TROUBLE)
     for bit in sorted(table) for t in table[bit]],
    # 13 loop availability, and mapping error names each followed by its description
    ['Loop 2 Available', 'CRC Table fault'] +
    [t for e in lookups.MAPPING_ERRORS for t in e[0:2]],
    # 14 loop and loop-interface command names (second set)
    ['Query End Of Line', 'Enable Visible LED', 'Disabe Visible LED', 'Output Sync Pulse'],
    # 15 conventional panel status texts
    [d for d in lookups.SYSTEM_STATUS if d != 'Not Used'] + ['Not Used'],
    # 16 names of tree nodes and panel elements
    ['Project', 'Region ', 'Site ', 'NAC Zone 4', 'Off Premises Defaults', 'Modem', 'PRINTER',
     'IP Account 8', 'IP Dialer 1', 'Inactive'],
    # 17 addressable system event names (second set)
    ['Loop 1 Interface Card Fault', 'Loop 2 Address Zero', 'User Set Unattended Download',
     'Net Receiver 8 Configuration Trouble', 'IP Gateway Trouble', 'Printer Fault'],
    # 18 event names of the conventional and dialer-family event lists
    ['Event Loop 1 Initializing', 'Event Common Trouble for Telco', 'Telco Account', 'Passcode',
     'Dialer Basic Configuration', 'Event System XFMR2 Trouble', 'Event Restore Restore'],
    # 19 words joined into composed texts
    [' for ', ' to ', ' Done', ' Loop ', ' Device ', ' Event ', 'Fault'],
    # 20 output types and release-circuit words
    OUTPUT_TYPE_TEXTS + ['Supervised Output Class A', 'Supervised Outputs Latched Class A',
                         'Abort', 'Manual', 'Release1', 'Release2', 'Prerelease1', 'Prerelease2'],
    # 21 captions, combined smoke, heat and CO types, messages of validation and file choice
    ['TCP IP Port', 'Account Restoration', 'Loop %d Device %3.3d', 'Heat Fixed + CO Alarm',
     'Panel Name Cannot be Blank', 'Configuration Errors', 'Validation is completed.',
     'User name cannot be Empty.', ' of Loop %d', ' and '] +
    [u for (_, u) in catalog.DEVICE_TYPES[102:147]],
    # 22 addressable system event names of loops 3 and 4, and loop status names
    ['Loop 3 Initializing', 'Loop 4 Map In Progress'] +
    [t for (_, t) in lookups.LOOP_STATUS_4LOOP_BYTE0 + lookups.LOOP_STATUS_4LOOP_BYTE1] +
    [h[1] if isinstance(h[1], str) else h[1](n)
     for halves in lookups.LOOP_STATUS_4LOOP_HALVES for h in halves
     for n in ((1, 2, 3, 4) if callable(h[1]) else (0,))],
]


# Captions of the configuration objects, as the property inspector shows them (block 5).
CAPTIONS = [
    'Model', 'Panel Name', 'Firmware Version', 'DataBase Version', 'Start Date', 'AC Fail Delay',
    'Annunciator Class', 'Auto Signal Silence', 'In Suite Auto Signal Silence Timer',
    'Daylight Saving Time', 'DST', 'Day Start', 'Night Start', 'Event Notification', 'Gateway',
    'IP', 'Subnet Mask', 'Language', 'Market Place', 'Number of Loops', 'Password',
    'Level 1 Password', 'Level 2 Password', 'Annunciator Password', 'Zone Resound',
    'Panel Lock Remote Read', 'Voltage', 'Standalone Mode', 'Dialer Type', 'Transmission Test Time',
    'Transmission Test Frequency', 'Ring Type', 'Line 1 Dialing', 'Line 2 Dialing',
    'Line 1 Cut Duration / Supv', 'Line 2 Cut Duration / Supv', 'Call Disconnect Seconds',
    'Dial Tone Wait', 'Advance Configuration', 'Phone Number', 'CallBack Enable', 'CallBack Number',
    'Refresh Rate', 'Receiver Type', 'Receiver Number', 'Line Number', 'Hello Time', 'Time Out',
    'Account ID', 'Account Reporting', 'Event Format', 'Primary Phone', 'Secondary Phone',
    'Retry Count', 'Retry Time', 'Account Restorations', 'User Key', 'User Key Type',
    'User Key Function', 'ZoneName', 'Zone Type', 'Message Line 1', 'Message Line 2', 'Coder1',
    'Coder2', 'Coder3', 'Coder4', 'Byte Pool', 'NAC Type', 'NAC Class', 'Event', 'Annunciator Type',
    'Expanders', 'Printer Type', 'Correlation Name', 'Activation Count', 'Delay',
    'InSuite Signal Silence', 'Swinger Shut Down', 'Com Port Number', 'Baud', 'Data Bits', 'Parity',
    'Stop Bits', 'Mapping', 'Loop Class', 'Fast Group Range', 'IP Account', 'CID',
    'Correlation Groups', 'Correlation Devices', 'Version', 'Dialer Version', 'Revision Level',
    'Marketplace', 'Aux Power Reset', 'Dialer Model', 'Contact Name', 'Address Line 1',
    'Address Line 2', 'City', 'State/Province', 'Postal Code', 'Country', 'Phone', 'Fax',
    'E-Mail Address', 'Comment', 'Dialer Mode', 'Addr AC Fail Delay', 'Swinger Shutdown',
    'Addr Transmission Test Frequency', 'Line 1 Cut Duration', 'Line 2 Cut Duration',
    'Calling Party Disconnect', 'Dial Tone TimeOut', 'Send Restoral', 'Description', 'IDC Class',
    'Act Reporting', 'Trbl Reporting', 'NAC Zone 1', 'NAC Zone 2', 'NAC Zone 3', 'Output Type',
    'Silenceable', '4/2 Event Digit 1', '4/2 Event Digit 2', 'Account', 'NAC 4/2 Restore Digit 1',
    'IDC 4/2 Restore Digit 1', 'System 4/2 Restore Digit 1', 'Line 1', 'Line 2', 'RSI A', 'RZI1 A',
    'RZI2 A', 'RRM1 A', 'RRM2 A', 'RRM3 A', 'RRM4 A', 'RSI B', 'RZI1 B', 'RZI2 B', 'RRM1 B',
    'RRM2 B', 'RRM3 B', 'RRM4 B', 'Enable Passcode', 'RRM Mode', 'WaterFlow Delay',
    'Disable Lockout', 'Account 1 Restore', 'Account 2 Restore', 'Force Dial', 'Class', 'Coder',
    'Matrix RRM Relay', 'Service Detector Enable', 'Non Latching', 'Act 4/2 Digit 1',
    'Act 4/2 Digit 2', 'Res 4/2 Digit 1', 'Res 4/2 Digit 2', 'UseComPort', 'UseNetwork', 'ComPort',
    'Region Name', 'Site Name', 'PanelName', 'Date', 'Time', 'Code', 'State', 'ID', 'Delivery',
    'Success', 'Jumper', 'Unattended DownLoad', 'Download Date', 'Download Time', 'XFRMR2 Trouble',
    'Annunciator Supervision Trouble', 'Internal Comm Failure', 'Drill', 'Panel Silenced',
    'Annunciator Communication Trouble', 'Aux Power Trouble', 'Reset', 'Charger Trouble',
    'Battery Bad', 'Annunciator Disabled', 'Walk Test', 'Signal Silenced', 'Trouble Silenced',
    'Lamp Test', 'Remote Disconnect', 'Disabled', 'Over Current', 'Shorted', 'Trouble', 'WaterFlow',
    'Supervisory', 'DTMF High Tone Level', 'DTMF Twist Ratio',
]

# Display texts of option values of the configuration objects (block 2).
VALUE_TEXTS = [
    'Off', '1 hour', '2 hours', '3 hours', '4 hours', '5 hours', '6 hours', '7 hours', '8 hours',
    '9 hours', '10 hours', '11 hours', '12 hours', '13 hours', '14 hours', '15 hours', 'B', 'A',
    '5 Minutes', '6 Minutes', '7 Minutes', '8 Minutes', '9 Minutes', '10 Minutes', '11 Minutes',
    '12 Minutes', '13 Minutes', '14 Minutes', '15 Minutes', '16 Minutes', '17 Minutes',
    '18 Minutes', '19 Minutes', '20 Minutes', '21 Minutes', '22 Minutes', '23 Minutes',
    '24 Minutes', '25 Minutes', '26 Minutes', '27 Minutes', '28 Minutes', '29 Minutes',
    '30 Minutes', '1 Minute', '2 Minutes', '3 Minutes', '4 Minutes', 'No', 'Yes', 'Zone',
    'Zone/Device', 'Device ', 'English', 'French', 'Spanish', 'Portuguese', 'International',
    'January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
    'October', 'November', 'December', 'First', 'Second', 'Third', 'Fourth', 'Last', 'Sunday',
    'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Single Line', 'Dual Line',
    'Any', 'Normal', 'Pulse', 'Device', 'Event', 'CID', 'NACs', 'Devices', 'Zones', 'Supervisory',
    'WaterFlow', 'Pallow - Non-Silenceable', 'Pallow - Audible Visible Silence',
    'Pallow - Silenceable', 'Temporal - Nonsilenceable', 'Temporal - Silenceable', 'Coder - Basic',
    'Coder - Continuous', 'Coder - Temporal', 'LCD C', 'LCD', 'LED', 'Graphic Driver', 'Supervised',
    'Unsupervised', 'None / Zelcor', 'False', 'True', 'COM2', 'COM3', 'COM4', 'COM5', 'COM6',
    'COM7', 'COM8', 'Odd', 'Even', 'grNone', 'gr1To25', 'gr101To125', 'gr126To150', 'gr151To175',
    'Account 2', 'Account 1 & 2', 'ufNone', 'ufActivate', 'ufDisable', 'ufUnlatch', 'ufRestore',
    'TORDACT', 'T-DACT', 'Dual Line Dialer', 'Modem/LCD', 'LCD Only', 'Daily', 'Monthly',
    'Alarm verified', 'Monitor nonLatching', 'WaterFlow No Retard', 'WaterFlow Retard',
    'WaterFlow Retard Supervisory', 'WaterFlow Supervisory', 'Continuous',
    'Pallow with Horn Silence', 'Temporal (3-3-3)', 'Unknown', 'Present', 'FACP', 'FACom',
    'Sprinkler Supervisory', 'Common Alarm', 'Matrix', '0 Second', '5 Seconds', '10 Seconds',
    '15 Seconds', '20 Seconds', '25 Seconds', '30 Seconds', '35 Seconds', '40 Seconds',
    '45 Seconds', '50 Seconds', '55 Seconds', '60 Seconds', '65 Seconds', '70 Seconds',
    '75 Seconds', '80 Seconds', '85 Seconds', '90 Seconds', '95 Seconds', '100 Seconds',
    '105 Seconds', '110 Seconds', '115 Seconds', '120 Seconds', '125 Seconds', '130 Seconds',
    '135 Seconds', '140 Seconds', '145 Seconds', '150 Seconds', 'IDC/NAC', 'Remote Disconnect',
    'All', 'WaterFlow Retard w/ Supervisory', 'WaterFlow w/ Supervisory', 'Remote Silence Drill',
    'Cross Zone Alarm', 'Pallow', 'Pallow AV Silence', 'Coder', 'Parallel',
]

# State and status words: history and status texts, notification event names (block 4).
STATE_WORDS = [
    'Enabled', 'Disabled', 'Activation', 'Restoration', 'Trouble', 'Disable', 'Pre Alarm',
    'Maintenance Alert', 'Test', 'Maintenance', 'Supervisory', 'Active',
]

# Event names as the panel files store them: the notification events of the addressable zone
# and the system events of the conventional panels (block 10).
STORED_EVENT_NAMES = [
    'Alarm_Verify', 'Maintenance_Alert', 'Pre_Alarm', 'Annunciator_Trouble', 'Aux_Power_Trouble',
    'Battery_Bad', 'Battery_Missing', 'Charger_Trouble', 'CMS_Test_Abnormal', 'CMS_Test_Normal',
    'Phone_Delivery_Failure', 'Phone_Disabled', 'Ground_Fault', 'Internal_Comm_Trouble',
    'Phone_Line_1_Trouble', 'Phone_Line_2_Trouble', 'Program_Mode', 'Reset_Mode', 'Signal_Silenced',
    'Trouble_Silenced', 'Walk_Test', 'Peripherals_Trouble', 'Missing_Battery', 'Dialer_Disabled',
    'Panel_Reset', 'RRM_Disable', 'Panel_Silenced', 'Dialer_Delivery_Trouble',
]

# Names and descriptions of the addressable system events of loops 1 and 2 and of the
# panel, as a new panel file holds them (block 11).
PANEL_EVENT_NAMES = [
    'Disable', 'Test', 'Trouble', 'Supervisory', 'Loop 1 Fault', 'Loop 1 Map Fault',
    'Loop 1 Card Fault', 'Loop 1 Unconfigured Alarm', 'Loop 1 Uncfgrd Alarm',
    'Loop 1 Unconfigured Trouble', 'Loop 1 Uncfgrd Trbl', 'Loop 1 Map Mismatch',
    'Loop 1 Device Limit Exceeded', 'Loop 1 Over Limits', 'Loop 1 Address Zero',
    'Loop 1 Device 000', 'Loop 1 Map In Progress', 'Loop 1 Mapping', 'Loop 2 Initializing',
    'Loop 2 Fault', 'Loop 2 Map Fault', 'Loop 2 Interface Card Fault', 'Loop 2 Card Fault',
    'Loop 2 Unconfigured Alarm', 'Loop 2 Uncfgrd Alarm', 'Loop 2 Unconfigured Trouble',
    'Loop 2 Uncfgrd Trbl', 'Loop 2 Device Limit Exceeded', 'Loop 2 Over Limits',
    'Loop 2 Device 000', 'Loop 2 Map In Progress', 'Loop 2 Mapping', 'Reset',
    'Reset Signal Silence Inhibit', 'Panel Silence', 'Signal Silence', 'Drill', 'Walk Test',
    'Test Fire', 'Clear History', 'User Set Time', 'Time', 'User Set Date', 'Date',
    'Common Disable', 'Common Trouble', 'Battery Charger', 'Battery Low', 'Battery Placement',
    'AC Power', 'Local AC Power', 'Auxiliary Power 1', 'Aux. Power 1', 'Auxiliary Power 2',
    'Aux. Power 2', 'System AC Power', 'System Wide AC Power', 'Common Alarm', 'Common Supervisory',
    'Common Monitor', 'Common Trouble for Telco', 'Common Trouble for Network',
    'Outputs Are Latched', 'Firmware Download Progress', 'Firmware Download Aborted',
    'Firmware Download Failed', 'Firmware Download Completed', 'Internal Self Test Fault',
    'Self Test Fault', 'Internal panel Fault', 'Dialer Disable Remote Disconnect',
    'Dialer Dsbl/Rem Disc', 'Dialer Telephone Line 1 Fault', 'Dialer Line 1 Fault',
    'Dialer Telephone Line 2 Fault', 'Dialer Line 2 Fault', 'Dialer Delivery Failure',
    'Dialer Normal Test', 'Dialer Abnormal Test', 'Dialer Configuration Trouble',
    'Dialer Configuration', 'WaterFlow',
]

# Names and descriptions of the addressable system events of the network receivers, NAC
# circuits, annunciators and printer (block 17).
MORE_EVENT_NAMES = [
    'Net Receiver 1 Communication Trouble', 'Net Recvr 1 Comm Fault',
    'Net Receiver 2 Communication Trouble', 'Net Recvr 2 Comm Fault',
    'Net Receiver 3 Communication Trouble', 'Net Recvr 3 Comm Fault',
    'Net Receiver 4 Communication Trouble', 'Net Recvr 4 Comm Fault',
    'Net Receiver 5 Communication Trouble', 'Net Recvr 5 Comm Fault',
    'Net Receiver 6 Communication Trouble', 'Net Recvr 6 Comm Fault',
    'Net Receiver 7 Communication Trouble', 'Net Recvr 7 Comm Fault',
    'Net Receiver 8 Communication Trouble', 'Net Recvr 8 Comm Fault',
    'Net Receiver 1 Configuration Trouble', 'Net Recvr 1 Conf Fault',
    'Net Receiver 2 Configuration Trouble', 'Net Recvr 2 Conf Fault',
    'Net Receiver 3 Configuration Trouble', 'Net Recvr 3 Conf Fault',
    'Net Receiver 4 Configuration Trouble', 'Net Recvr 4 Conf Fault',
    'Net Receiver 5 Configuration Trouble', 'Net Recvr 5 Conf Fault',
    'Net Receiver 6 Configuration Trouble', 'Net Recvr 6 Conf Fault',
    'Net Receiver 7 Configuration Trouble', 'Net Recvr 7 Conf Fault', 'Net Recvr 8 Conf Fault',
    'NAC 1 Fault', 'NAC 1', 'NAC 2 Fault', 'NAC 2', 'NAC 3 Fault', 'NAC 3', 'NAC 4 Fault', 'NAC 4',
    'Annunciator 1 Fault', 'Annunciator 1', 'Annunciator 2 Fault', 'Annunciator 2',
    'Annunciator 3 Fault', 'Annunciator 3', 'Annunciator 4 Fault', 'Annunciator 4',
    'Annunciator 5 Fault', 'Annunciator 5', 'Annunciator 6 Fault', 'Annunciator 6',
    'Annunciator 7 Fault', 'Annunciator 7', 'Annunciator 8',
]

# Names and descriptions of the addressable system events of loops 3 and 4 (block 22).
LOOP_3_4_EVENT_NAMES = [
    'Loop 3 Fault', 'Loop 3 Map Fault', 'Loop 3 Interface Card Fault', 'Loop 3 Card Fault',
    'Loop 3 Unconfigured Alarm', 'Loop 3 Uncfgrd Alarm', 'Loop 3 Unconfigured Trouble',
    'Loop 3 Uncfgrd Trbl', 'Loop 3 Map Mismatch', 'Loop 3 Device Limit Exceeded',
    'Loop 3 Over Limits', 'Loop 3 Address Zero', 'Loop 3 Device 000', 'Loop 3 Map In Progress',
    'Loop 3 Mapping', 'Loop 4 Initializing', 'Loop 4 Fault', 'Loop 4 Map Fault',
    'Loop 4 Interface Card Fault', 'Loop 4 Card Fault', 'Loop 4 Unconfigured Alarm',
    'Loop 4 Uncfgrd Alarm', 'Loop 4 Unconfigured Trouble', 'Loop 4 Uncfgrd Trbl',
    'Loop 4 Map Mismatch', 'Loop 4 Device Limit Exceeded', 'Loop 4 Over Limits',
    'Loop 4 Address Zero', 'Loop 4 Device 000', 'Loop 4 Mapping',
]

# Messages of ranges and rules and of the panel and project stores (block 21); "%d" and "%1"
# are filled in after translation.
MESSAGES = [
    'Panel name must be less than 33 characters', 'Password must be 4 digits long',
    'Transmission test frequency value must be between %d and %d',
    'Rings to answer must be between %d and %d',
    'Line %d Cut Duration value must be between %d and %d',
    'Calling Party Disconnect value must be between %d and %d',
    'Dial tone timeout value must be between %d and %d', 'Refresh rate must be between %d and %d',
    'Hello time must be between %d and %d', 'Time out value must be between %d and %d',
    'Port value must be between %d and %d', 'Account Code Length must be equal to %d',
    'Retry Count value must be between %d and %d', 'Retry Time value must be between %d and %d',
    'Value must be between %d and %d', 'Swinger shut down value must be between %d and %d',
    'Access code must be 7 digits long', 'Swinger Shutdown must be between %d and %d',
    'Test Frequency must be between %d and %d', 'CID must have a length of 3 digits',
    '4/2 event digit 1 must have a length of 1 digit',
    '4/2 Event digit 2 must have a length of 1 digit', 'Access code must be 4 digits long',
    'AC Fail Delay value must be between %d and %d',
    'Auto Signal Silence value must be between %d and %d',
    'Test message frequency value must be between %d and %d',
    'Matrix RRM Relay value must be between %d and %d', 'value must be between %d and %d',
    'Adjustment value must be from 0 to %d', 'Panel name is not valid', 'Panel name must be unique',
    'Cannot rename %1', ' File does not exist!', 'Cannot parse data', 'No panel document is open',
    'Cannot write "%1"', 'Region cannot be blank', 'Site cannot be blank',
    "Invalid value '%1' for property %2", "'%1' is not a valid value for property %2",
    'The value of %1 could not be stored: %2', 'The value of %1 could not be read: %2',
]

# Default names of panels, of the correlation groups of a new addressable panel and of the
# zones of new conventional and Vox panels, and the comment of a new panel (block 16).
ELEMENT_NAMES = (['PANEL', 'Correlation', 'Panel Comment', 'Panel comment'] +
                 ['NAC Zone %d' % n for n in range(1, 5)] + ['IDC Zone %d' % n for n in range(1, 11)] +
                 ['NAC %d' % n for n in range(1, 5)] + ['IDC %d' % n for n in range(1, 11)])

# Filter words, labels and messages of the report launchers (block 21).
REPORT_TEXTS = [
    'All Events', 'All Alarm Events', 'All Trouble Events', ' from ', 'From Date', 'All Conditions',
    'Devices in MONITOR condition', 'Devices in ALARM condition', 'Devices in SUPERVISORY condition',
    'Devices in TROUBLE condition', 'Devices in DISABLED condition',
    'Devices in conditions other than above', 'Devices in LATCHED OUTPUTS condition',
    'Groups in DISABLED condition', 'Monitor', 'Alarm', 'Supervisory', 'Trouble', 'Disable',
    'Other Conditions', 'Latched', 'Disabled Group', 'All Devices', 'Devices >= 20% Dirty',
    'Devices >= 80% Dirty', 'None of the option is selected', 'No Rel Devices',
    '%s Project Validation file not found!', '%s history file not found!',
]

# Captions, value texts and messages of the loop devices and the device catalog (block 21).
DEVICE_TEXTS = [
    'A device record needs %d bytes; %d received.', 'Cannot create file',
    'Disable', 'Maintenance Alert', 'Pre Alarm', 'Test', 'Trouble', 'Device Address',
    'Serial number must be 10 digits', 'Duplicate Serial Number', 'Invalid Serial Number',
    'Coder', 'Value must be between %d and %d', 'Sensitivity', 'Alt Sensitivity',
    'Alt PreAlarm', 'Verification', 'Alt Verification', 'Base', 'Follow', 'Follow CO',
    'Operation', 'Alt Operation', 'Most', 'More', 'Normal', 'Less', 'Least', 'Head',
    'Alarm and Verify', 'Alarm and Pre Alarm', 'Riser', 'Duplicates not allowed',
    'Loop %1: the address \\"%2\\" is no number',
    'Loop %1, address %2: unknown device model \\"%3\\"',
    'Loop %1, address %2: a second device at this address is not listed',
    'Loop %1, address %2: the device cannot be listed',
    'The number of loops \\"%1\\" is no number',
    'Loop %1: the address "%2" is no number', 'Loop %1, address %2: unknown device model "%3"',
    'The number of loops "%1" is no number',
]

# Errors, progress lines and states of the panel communication (block 21).
COMM_TEXTS = [
    'Packet CRC Error',
    'Packet Size Error',
    'The write operation requires a\r\nuser to log on with a level 2 password at the panel',
    'NACK A',
    'NACK B',
    'Write to panel failed!',
    'Communication Time Out\rCheck your connection.',
    'Retransmitting . . .',
    'Status Requested',
    'Session initiated',
    'Waiting for callback',
    'Event History',
    'Received:',
    'Panel Type Mismatch: Expecting "%s" panel but connected to "%s" panel.',
    ' Do you wish to migrate from ',
    ' To ',
    'Invalid Panel Type',
    'Please set "RS232 CU Enable" option again after migration.',
    'Status Request',
    'Event History Report',
    'Configuration Download',
    'Configuration Upload',
    'Terminate Communications',
    'Initiate Session',
    'Walk Test Report',
    'Device Status Report',
    'Device Sensitivity/Maintenance Report',
    'Analog System Status Report',
    'Firmware Header Download',
    'Firmware Download',
    'Firmware Download Complete',
    'Device Actual Configuration',
    'Loop Progress Report',
    'Mapping Errors Report',
    'Message Counters Report',
    'Valid Device List Report',
    'Start CLI',
    'Loop Device Status Report',
    'Internal Point Range',
    'Get Panel DB Version',
    'Device Diagnostics Report',
    'Unknown Command',
    'Listening...',
    'Transferring: %s',
    'The file "%s" cannot be found at the specified location.',
    'Unexpected error!',
    'Transfer completed successfully',
    'Transfer failed!!',
    'A file transfer is in progress.  Are you sure that you want to exit?',
    'The TFTP server cannot listen on UDP port %1: %2.',
    'No connection within %1 seconds',
    'No address or port to connect to',
    'The modem does not answer',
    'No phone number to dial',
    'Dialling, attempt %1 of %2',
    'Call Cancelled',
    'Connected at %d',
    'Auto Answering . . .',
    'Answering call . . .',
    'This Version of CU is not compatible with %s firmware version. Please check the release notes and CU help for compatible firmware versions.',
    'Ports below 1024 need the CAP_NET_BIND_SERVICE capability (setcap cap_net_bind_service=+ep on the program file).',
    'Please put in the program jumper or \r\nenable the unattended download mode',
    'Packet CRC Error',
    'Panel Write Error',
    'Error writing Dialer Account ',
    'Error changing access code',
    'Error Reading event History',
    'Error Writing IDC',
    'Error Writing IDC Text ',
    'Error Writing NAC ',
    'Error reading Dialer Account ',
    'Error Reading Dialer Settings',
    'Error Reading System Event 1',
    'Error Reading System Event 2',
    'Error Reading System Event 3',
    'Error reading IDC',
    'Error Reading Dialer NAC',
    'Error Writing to NAC/IDC Restore Code',
    'Error Reading restore code ',
    'Error Writing LCD',
    'Error Reading LCD ',
    'Error Reading LCD Text',
    'Panel Mismatched',
    'Project Panel is a ',
    'Connected Panel is a ',
    'Dialer Mismatchted',
    'Project dialer is a T-DACT',
    'Project dialer is a TORDACT',
    'Panel dialer is a TORDACT',
    'Panel dialer is a T-DACT',
    '%1 %2: %3 does not fit the panel (%4 to %5)',
    '%1 %2 does not fit the panel: more than %3 characters',
    '%1 Account_ID must be 4 hexadecimal digits',
    '%1 CID must be 3 digits',
    '%1 %2: unknown code %3 from the panel, value kept',
    '%1: %2 bytes received, %3 expected',
    'Panel image',
    'Remote modules',
    'Invalid Panel',
    'The status of the panel cannot be stored',
    'Enabled',
    'Disabled',
    'Panel status',
    'Event history',
    'The event history of the panel cannot be stored',
    'The third part of the system events is only read',
    'Dialer memory',
]

# Texts of the program's table outside the catalogue (core/StringTable.cpp).
PROGRAM_STRINGS = ['Conversion Error']

# The topic files under texts/ in the order their texts join the catalogue: a text keeps its
# number when files are added, so a new file goes at the end of the list. A file not listed
# follows the listed ones, in name order.
TEXT_FILES = [
    'adxconfigreport.txt',
    'adxdiff.txt',
    'archive.txt',
    'checks.txt',
    'commleft.txt',
    'configread.txt',
    'configwrite.txt',
    'controls.txt',
    'convcmds.txt',
    'convdiff.txt',
    'convlink.txt',
    'devicepages.txt',
    'diagread.txt',
    'diagwindow.txt',
    'diagwindow2.txt',
    'dialerreport.txt',
    'editors.txt',
    'faceplates.txt',
    'firmware.txt',
    'holders.txt',
    'impexp.txt',
    'inspector.txt',
    'inspector2.txt',
    'loopdevices.txt',
    'loopmap.txt',
    'notifygrid.txt',
    'openpanel.txt',
    'panelcmds.txt',
    'panelstatus.txt',
    'projectcmds.txt',
    'projectwin.txt',
    'propagation.txt',
    'reads.txt',
    'relations.txt',
    'reportdata.txt',
    'reports.txt',
    'session.txt',
    'shell.txt',
    'startup.txt',
    'training.txt',
    'tree.txt',
    'upgrade.txt',
    'users.txt',
    'validation.txt',
    'windows.txt',
    'xmlfiles.txt',
    'panelsave.txt',
    'readback.txt',
    'readchecks.txt',
    'storednames.txt',
    'switchread.txt',
    'unstorable.txt',
    'convends.txt',
    'saywhatfailed.txt',
    'sessionpanels.txt',
    'adxread.txt',
    'convreplies.txt',
    'files.txt',
    'typedkeys.txt',
    'keptcopy.txt',
    'storedaccesscode.txt',
    'valuesrefused.txt',
    'exitsave.txt',
    'leavewithoutsaving.txt',
    'keptread.txt',
    'keptanswer.txt',
    'keptelsewhere.txt',
    'pastedvalues.txt',
    'renamesaved.txt',
    'keptshared.txt',
    'pastedfields.txt',
    'dialerphones.txt',
    'keptsettled.txt',
    'changedondisk.txt',
    'pastedwhole.txt',
]


def text_files():
    """The texts of later subsystems, one file a topic under texts/ (in the order of TEXT_FILES):
    one text a line, exactly as shown, leading and trailing blanks included; \\n, \\t and \\\\
    stand for a line break, a tab and a backslash; empty lines are skipped."""
    present = sorted(os.path.basename(p) for p in glob.glob(os.path.join(HERE, 'texts', '*.txt')))
    missing = [name for name in TEXT_FILES if name not in present]
    if missing:
        sys.exit('texts/ lacks the listed files: ' + ', '.join(missing))
    texts = []
    for name in TEXT_FILES + [name for name in present if name not in TEXT_FILES]:
        with open(os.path.join(HERE, 'texts', name), encoding='utf-8') as f:
            for line in f.read().split('\n'):
                if line:
                    texts.append(re.sub(r'\\([nt\\])', lambda m: {'n': '\n', 't': '\t', '\\': '\\'}[m.group(1)], line))
    return texts


# The lists above, each appended to its block.
ADDED = {
    2: VALUE_TEXTS,
    4: STATE_WORDS,
    5: CAPTIONS,
    10: STORED_EVENT_NAMES,
    11: PANEL_EVENT_NAMES,
    16: ELEMENT_NAMES,
    17: MORE_EVENT_NAMES,
    21: MESSAGES + REPORT_TEXTS + DEVICE_TEXTS + COMM_TEXTS + text_files(),
    22: LOOP_3_4_EVENT_NAMES,
}


def catalogue_blocks():
    """The blocks with the added texts that are not in the catalogue yet."""
    held = {t for texts in BLOCKS for t in texts}
    blocks = []
    for b, texts in enumerate(BLOCKS, start=1):
        extra = []
        for t in ADDED.get(b, []):
            if t not in held:
                held.add(t)
                extra.append(t)
        blocks.append(texts + extra)
    return blocks


# Literal texts handed to the translation: Tr("..."), FormatTr("...", ...),
# LocalizeText(QStringLiteral("...")), LocalizeText(c ? QStringLiteral("...") : QStringLiteral("..."))
# and the message (a bare literal) of DeclareRange(...).
LITERAL = r'"((?:[^"\\]|\\.)*)"'
TRANSLATED = [
    # Adjacent literals ("..." "...") are one text.
    re.compile(r'\b(?:Tr|FormatTr)\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)'),
    re.compile(r'\bLocalizeText\(\s*QStringLiteral\(\s*' + LITERAL + r'\s*\)\s*\)'),
    re.compile(r'\bLocalizeText\(\([^;]*?\?\s*QStringLiteral\(\s*' + LITERAL + r'\s*\)\s*:\s*QStringLiteral\(\s*'
               + LITERAL + r'\s*\)\s*\)'),
    re.compile(r'\bDeclareRange\((?:[^;"]|QStringLiteral\("[^"]*"\))*?,\s*' + LITERAL + r'\s*[,)]'),
]


def untranslatable_literals(texts):
    """Literal texts of the code that go through the translation but are not in the catalogue,
    with the file they are in."""
    held = set(texts)
    missing = []
    for folder in SOURCE_FOLDERS:
        paths = (glob.glob(os.path.join(ROOT, folder, '**', '*.cpp'), recursive=True)
                 + glob.glob(os.path.join(ROOT, folder, '**', '*.h'), recursive=True))
        for path in sorted(paths):
            if os.path.basename(path) == 'TextCatalogue.cpp':
                continue
            with open(path, encoding='utf-8') as f:
                code = f.read()
            for pattern in TRANSLATED:
                for match in pattern.finditer(code):
                    for literal in match.groups():
                        if literal.startswith('"'):
                            literal = ''.join(re.findall(LITERAL, literal))
                        text = literal.encode('utf-8').decode('unicode_escape')
                        # Numbers and signs read alike in every language.
                        if text in held or not re.search('[A-Za-z]', text):
                            continue
                        entry = (text, os.path.relpath(path, ROOT))
                        if entry not in missing:
                            missing.append(entry)
    return missing


def cpp(text):
    return ('"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\t', '\\t').replace('\r', '\\r')
            .replace('\n', '\\n') + '"')


def main():
    blocks = catalogue_blocks()
    missing = untranslatable_literals({t for texts in blocks for t in texts} | set(PROGRAM_STRINGS))
    if missing:
        for text, path in missing:
            print('%s: "%s" is translated but not in the catalogue' % (path, text), file=sys.stderr)
        sys.exit('add the texts above to the lists of this script')
    lines = [
        '// The translatable text catalogue: English texts of the program that are shown from data',
        '// or composed at run time and translated by their wording (TResStrings::Translate), in',
        '// 22 blocks. Generated by scripts/builtin/gen_text_catalogue.py; do not edit by hand.',
        '',
        '#include "core/TextCatalogue.h"',
        '',
        'namespace zel {',
        '',
        'namespace {',
        '',
        'const TStringEntry Entries[] = {',
    ]
    total = 0
    for b, texts in enumerate(blocks, start=1):
        seen = []
        for t in texts:
            if t not in seen:
                seen.append(t)
        lines.append('    // block %d' % b)
        for i, t in enumerate(seen, start=1):
            lines.append('    {"SCat%02d_%03d", %s},' % (b, i, cpp(t)))
        total += len(seen)
    lines += ['};', '', '} // namespace', '',
              'std::span<const TStringEntry> TextCatalogueStrings() { return Entries; }', '',
              '} // namespace zel', '']
    with open(OUT, 'w', encoding='ascii', newline='\n') as f:
        f.write('\n'.join(lines))
    print('%d entries' % total)


if __name__ == '__main__':
    main()
