#!/usr/bin/env python3
"""Writes the nine device catalog tables into resources/builtin/tables/.

The loop device models below are our own catalog: each model code (the ordinal of the device
model enumeration) with its kind, address count, brand, family and hardware codes and the device
types each of its addresses may take. The other tables (device types, property types, lists and
values) are the catalog's fixed vocabulary. Run the script after a change and commit its output;
it refuses to write tables whose keys collide or whose references do not resolve.
"""

import sys
from xmlout import table, write, resource_folder

TABLES_FOLDER = resource_folder('tables')

# ---- device types --------------------------------------------------------------------------

DEVICE_TYPES = [
    ('devZoneAlarm', 'Zone Alarm'), ('devZoneWaterFlow', 'Zone Water Flow'),
    ('devZoneSupervisory', 'Zone Supervisory'), ('devZoneMonitor', 'Zone Monitor'),
    ('devInputSmoke', 'Smoke'), ('devInputSmokeHeat', 'Smoke Heat'),
    ('devInputSmokeVerified', 'Smoke Verified'), ('devInputHeat', 'Heat'),
    ('devInputHeatROR', 'Heat ROR'), ('devInputDuctAlarm', 'Duct Alarm'),
    ('devInputDuctSupervisoryLatching', 'Duct Supervisory Latching'),
    ('devInputDuctSupervisoryNonLatching', 'Duct Supervisory Non-Latching'),
    ('devInputPullStation', 'Pull Station'), ('devInputWaterFlow', 'Water Flow'),
    ('devInputWaterFlowRetard', 'Water Flow Retard'),
    ('devInputSupervisoryLatching', 'Supervisory Latching'),
    ('devInputSupervisoryNonLatching', 'Supervisory Non-Latching'),
    ('devInputMonitor', 'Monitor'), ('devInputRemoteReset', 'Remote Reset'),
    ('devInputRemoteDrill', 'Remote Drill'),
    ('devInputRemoteSignalSilence', 'Remote Signal Silence'),
    ('devInputRemoteACFail', 'Remote AC Fail'), ('devInputAlarm', 'Alarm'),
    ('dev2WireAlarm', '2Wire Alarm'), ('dev2WireAlarmVrfy', '2Wire Alarm Verify'),
    ('dev2WireAlarmClsA', '2Wire Alarm Class A'),
    ('dev2WireAlarmVrfyClsA', '2Wire Alarm Verify Class A'),
    ('devInputAlarmClsA', 'Alarm Class A'), ('devInputPullStationClsA', 'Pull Station Class A'),
    ('devInputHeatClsA', 'Heat Class A'), ('devInputSmokeClsA', 'Smoke Class A'),
    ('devInputWaterFlowClsA', 'Water Flow Class A'),
    ('devInputSupervisoryLatchingClsA', 'Supervisory Latching Class A'),
    ('devInputSupervisoryNonLatchingClsA', 'Supervisory Non-Latching Class A'),
    ('devInputMonitorClsA', 'Monitor Class A'),
    ('devInputRemoteACFailClsA', 'Remote AC Fail Class A'), ('devInputNone', 'None'),
    ('devInputRemoteTestStation', 'Remote Test Station'),
    ('devOutputRelayNonSilenceable', 'Relay Non-Silenceable'),
    ('devOutputRelaySilence', 'Relay Silence'), ('devOutputRelaySilenceNC', 'Relay Silence NC'),
    ('devOutputRelaySilenceNO', 'Relay Silence NO'),
    ('devOutputRelayNonSilenceNC', 'Relay Non-Silence NC'),
    ('devOutputRelayNonSilenceNO', 'Relay Non-Silence NO'),
    ('devSupervisedOutput', 'Supervised Output'),
    ('devSupervisedOutputClsA', 'Supervised Output Class A'),
    ('devOutputContinuousNonSilenceableClsA', 'Continuous Non-Silenceable Class A'),
    ('devOutputContinuousSilenceableClsA', 'Continuous Silenceable Class A'),
    ('devOutputContinuousNonSilenceable', 'Continuous Non-Silenceable'),
    ('devOutputContinuousSilenceable', 'Continuous Silenceable'),
    ('devOutputPallowNonSilenceable', 'Pallow Non-Silenceable'),
    ('devOutputPallowAudibleVisibleSilence', 'Pallow Audible Visible Silence'),
    ('devOutputPallowAudibleSilence', 'Pallow Audible Silence'),
    ('devOutputTemporalNonSilenceable', 'Temporal Non-Silenceable'),
    ('devOutputTemporalSilenceable', 'Temporal Silenceable'),
    ('devOutputCoderBasic', 'Coder Basic'), ('devOutputCoderContinuous', 'Coder Continuous'),
    ('devOutputCoder120SPM', 'Coder 120 SPM'), ('devOutputCoderTemporal', 'Coder Temporal'),
    ('devOutputCityTie', 'City Tie'), ('devPrinterSupervised', 'Printer Supervised'),
    ('devPrinterUnsupervised', 'Printer Unsupervised'),
    ('devPrinterNoneZelcor', 'Printer None Zelcor'), ('devAnnunciatorOFF', 'Annunciator OFF'),
    ('devAnnunciatorLCDCC', 'Annunciator LCD CC'),
    ('devAnnunciatorLCDCC1LED24X', 'Annunciator LCD CC1 LED 24X'),
    ('devAnnunciatorLCDCC2LED24X', 'Annunciator LCD CC2 LED 24X'),
    ('devAnnunciatorLCD', 'Annunciator LCD'),
    ('devAnnunciatorLCD1LED24X', 'Annunciator LCD 1 LED 24X'),
    ('devAnnunciatorLCD2LED24X', 'Annunciator LCD 2 LED 24X'),
    ('devAnnunciatorLEDCC', 'Annunciator LED CC'),
    ('devAnnunciatorLEDCC1LED24X', 'Annunciator LED CC1 LED 24X'),
    ('devAnnunciatorLEDCC2LED24X', 'Annunciator LED CC2 LED 24X'),
    ('devAnnunciatorGCI', 'Annunciator GCI'),
    ('devAnnunciatorGCI1LED24X', 'Annunciator GCI 1 LED 24X'),
    ('devAnnunciatorGCI2LED24X', 'Annunciator GCI 2 LED 24X'), ('devPanelEvent', 'Panel Event'),
    ('devPanelEventAlarm', 'Panel Event Alarm'), ('devPanelEventMonitor', 'Panel Event Monitor'),
    ('devPanelEventSupervisory* ', 'Panel Event Supervisory'),
    ('devInputUnlatchOutputs', 'Unlatch Outputs'),
    ('devOutputContinuousNonSilenceableLatched', 'Continuous Non-Silenceable (Latched)'),
    ('devOutputSupervisedOutputs', 'Supervised Output (Latched)'),
    ('devOutputContinuousNonSilenceableClsALatched',
     'Continuous Non-Silenceable Class A (Latched)'),
    ('devOutputSupervisedOutputsClsA', 'Supervised Output Class A (Latched)'),
    ('devOutputRelayNonSilenceableLatched', 'Relay Non-Silenceable (Latched)'),
    ('devOutputRelayNonSilenceNOLatched', 'Relay Non-Silence NO (Latched)'),
    ('devOutputRelayNonSilenceNCLatched', 'Relay Non-Silence NC (Latched)'),
    ('devOutputMXQRAutoSyncOutputSilence', 'Auto Sync Output Silenceable'),
    ('devOutputMXQRAutoSyncOutputNonSilence', 'Auto Sync Output Non-Silenceable'),
] + [('devOutputFutureUse%d' % n, 'devOutputFutureUse%d' % n) for n in range(3, 15)] + [
    ('devInputHeatSmokeAlarm', 'Heat + Smoke Alarm'),
    ('devInputHeatSupvSmokeLatching', 'Heat+Supv Smoke Latching'),
    ('devInputHeatSupvSmokeNonLatching', 'Heat+Supv Smoke Non-Latching'),
    ('devInputCOAlarm', 'CO Alarm'), ('devInputCOSupervisoryLatching', 'CO Supv Latching'),
    ('devInputCOSupervisoryNonLatching', 'CO Supv Non Latching'),
    ('devInputCOMonitorLatching', 'CO Monitor Latching'),
    ('devInputCOMonitorNonLatching', 'CO Monitor Non Latching'),
    ('devInputSmokeHeatCOAlarm', 'Smoke/Heat + CO Alarm'),
    ('devInputSmokeHeatCOMonitorLatching', 'Smoke/Heat + CO Monitor Latching'),
    ('devInputSmokeHeatCOMonitorNonLatching', 'Smoke/Heat + CO Monitor Non Latching'),
    ('devInputSmokeHeatCOSupvLatching', 'Smoke/Heat + CO Supv Latching'),
    ('devInputSmokeHeatCOSupvNonLatching', 'Smoke/Heat + CO Supv Non Latching'),
    ('devInputSmokeCOAlarm', 'Smoke Alarm + CO Alarm'),
    ('devInputSmokeCOMonitorLatching', 'Smoke Alarm + CO Monitor Latching'),
    ('devInputSmokeCOMonitorNonLatching', 'Smoke Alarm + CO Monitor Non Latching'),
    ('devInputSmokeCOSupvLatching', 'Smoke Alarm + CO Supv Latching'),
    ('devInputSmokeCOSupvNonLatching', 'Smoke Alarm + CO Supv Non Latching'),
    ('devInputHeatFixedSupvLatching', 'Heat_Fixed + CO Supv Latching'),
    ('devInputHeatFixedSupvNonLatching', 'Heat_Fixed + CO Supv Non Latching'),
    ('devInputHeatRORSupvLatching', 'Heat_ROR + CO Supv Latching'),
    ('devInputHeatRORSupvNonLatching', 'Heat_ROR + CO Supv Non Latching'),
    ('devInputHeatFixedAlarm', 'Heat_Fixed + CO Alarm'),
    ('devInputHeatRORAlarm', 'Heat_ROR + CO Alarm'),
    ('devInputHeatFixedMonitorLatching', 'Heat_Fixed + CO Monitor Latching'),
    ('devInputHeatFixedMonitorNonLatching', 'Heat_Fixed + CO Monitor Non Latching'),
    ('devInputHeatRORMonitorLatching', 'Heat_ROR + CO Monitor Latching'),
    ('devInputHeatRORMonitorNonLatching', 'Heat_ROR + CO Monitor Non Latching'),
    ('devInputWaterFlow_NoDelay', 'Water Flow_NoDelay'),
    ('devInputWaterFlow_NoDelayClassA', 'Water Flow_NoDelay_ClsA'),
    ('devInputSmokeSupvLatch_COAlarm', 'Smoke Supv Latching + CO Alarm'),
    ('devInputSmokeSupvLatch_COSupvLatch', 'Smoke Supv Latching + CO Supv Latching'),
    ('devInputSmokeSupvLatch_COSupvNonLatch', 'Smoke Supv Latching + CO Supv Non Latching'),
    ('devInputSmokeSupvLatch_COMonitorLatch', 'Smoke Supv Latching + CO Monitor Latching'),
    ('devInputSmokeSupvLatch_COMonitorNonLatch', 'Smoke Supv Latching + CO Monitor Non Latching'),
    ('devInputSmokeSupvNonLatch_COAlarm', 'Smoke Supv Non Latching + CO Alarm'),
    ('devInputSmokeSupvNonLatch_COSupvLatch', 'Smoke Supv Non Latching + CO Supv Latching'),
    ('devInputSmokeSupvNonLatch_COSupvNonLatch',
     'Smoke Supv Non Latching + CO Supv Non Latching'),
    ('devInputSmokeSupvNonLatch_COMonitorLatch', 'Smoke Supv Non Latching + CO Monitor Latching'),
    ('devInputSmokeSupvNonLatch_COMonitorNonLatch',
     'Smoke Supv Non Latching + CO Monitor Non Latching'),
    ('devInputSmokeVerified_COAlarm', 'Smoke Verified + CO Alarm'),
    ('devInputSmokeVerified_COSupvLatch', 'Smoke Verified + CO Supv Latching'),
    ('devInputSmokeVerified_COSupvNonLatch', 'Smoke Verified + CO Supv Non Latching'),
    ('devInputSmokeVerified_COMonitorLatch', 'Smoke Verified + CO Monitor Latching'),
    ('devInputSmokeVerified_COMonitorNonLatch', 'Smoke Verified + CO Monitor Non Latching'),
    ('MAX_DEVICE_TYPES', 'MAX_DEVICE_TYPES'),
]
assert len(DEVICE_TYPES) == 148

# ---- property types, lists and values ------------------------------------------------------

PROPERTY_TYPES = ['Sensitivity', 'Alt Sensitivity', 'Pre Alarm', 'Alt Pre Alarm', 'Verification',
                  'Alt Verification', 'Base', 'Operation', 'AltOperation']

# list -> [(property type, set, default index)]
_SENS = [(1, 1, 4), (2, 1, 4)]
_NA_SENS = [(1, 2, 4), (2, 2, 4)]
PROPERTY_LISTS = {
    1: _SENS + [(3, 2, 0), (4, 2, 0), (5, 1, 1), (6, 1, 1), (7, 1, 0)],
    2: _SENS + [(3, 1, 0), (4, 1, 0), (5, 2, 0), (6, 2, 0), (7, 1, 0)],
    3: _NA_SENS + [(3, 2, 0), (4, 2, 0), (5, 2, 0), (6, 2, 0), (7, 2, 1)],
    4: [(1, 1, 2), (2, 1, 2), (3, 2, 0), (4, 2, 0), (5, 2, 0), (6, 2, 0), (7, 1, 0)],
    5: _NA_SENS + [(3, 2, 0), (4, 2, 0), (5, 2, 0), (6, 2, 0), (7, 1, 0)],
    6: _NA_SENS + [(3, 2, 0), (4, 2, 0), (5, 2, 0), (6, 2, 0), (7, 3, 2)],
    7: [(5, 2, 0), (6, 2, 0)],
    8: [(5, 1, 1), (6, 1, 1)],
    9: _SENS + [(3, 2, 0), (4, 2, 0), (5, 2, 0), (6, 2, 0), (7, 1, 0), (8, 1, 0), (9, 1, 1)],
    10: _SENS + [(3, 1, 0), (4, 1, 0), (5, 2, 0), (6, 2, 0), (7, 1, 0), (8, 1, 0), (9, 2, 0)],
    11: _SENS + [(3, 2, 0), (4, 2, 0), (5, 1, 1), (6, 1, 1), (7, 1, 0), (8, 1, 0), (9, 2, 0)],
    12: _SENS + [(3, 2, 0), (4, 2, 0), (5, 2, 0), (6, 2, 0), (7, 1, 0), (8, 2, 0), (9, 2, 0)],
}

_LEVELS = [(0, 'Most', 1), (1, 'More', 2), (2, 'Normal', 3), (3, 'Less', 4), (4, 'Least', 5)]
_PRE = [(0, 'None', 0)] + [(n, '%d%%' % (n * 5 + 45), n) for n in range(1, 8)] + [(9, '90%', 9)]
_NO_YES = [(0, 'No', 0), (1, 'Yes', 1)]
PROPERTY_VALUES = []  # (type, set, index, name, value)
for t in (1, 2):
    PROPERTY_VALUES += [(t, 1) + v for v in _LEVELS]
    PROPERTY_VALUES += [(t, 2, 4, 'N/A', 0), (t, 3, 0, 'N/A', 0)]
for t in (3, 4):
    PROPERTY_VALUES += [(t, 1) + v for v in _PRE] + [(t, 2, 0, 'None', 0)]
for t in (5, 6):
    PROPERTY_VALUES += [(t, 1) + v for v in _NO_YES] + [(t, 2, 0, 'N/A', 0)]
PROPERTY_VALUES += [(7, 1, 0, 'Standard', 0), (7, 1, 1, 'Relay', 1), (7, 1, 2, 'Isolator', 2),
                    (7, 1, 3, 'Sounder', 3), (7, 2, 1, 'Relay', 1), (7, 3, 2, 'Isolator', 2)]
PROPERTY_VALUES += [(9, 1) + v for v in _NO_YES] + [(9, 2, 0, 'N/A', 0)]

# ---- device type groups ------------------------------------------------------------------

# Non-latching supervisory types are offered for the US market only, except on the lists of the
# newer Sarna2 modules and heads, which are offered in every market.
M1 = {11, 16, 33, 104}
ALL_MARKET_LISTS = {54, 55, 56, 49, 65, 1065, 68, 1068}

SMOKE = [4, 6, 15, 16, 17]
DUCT = [9, 10, 11]
HEAT = [7, 15, 16, 17]
ROR = [7, 8, 15, 16, 17]
PHOTO_HEAT = [4, 5, 6, 15, 16, 102, 103, 104]
CO = [105, 106, 107, 108, 109]
SMOKE_HEAT_CO = [5, 110, 111, 112, 113, 114]
SMOKE_CO = [4, 6, 115, 116, 117, 118, 119, 132, 142]
HEAT_CO = [7, 8, 120, 122, 124, 125, 126, 128]
MINI_INPUT = [12, 13, 15, 16, 17, 22]
MINI_MONITOR = [13, 15, 17]

IN = [12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 37, 80, 130]
IN_SHORT = [13, 15, 16, 17, 22]
REMOTE = [18, 19, 20, 21]
IN_A = [27, 28, 31, 32, 33, 34, 35, 131]
ZONE = [0, 1, 2, 3, 23, 24]
ZONE_A = [0, 1, 2, 3, 25, 26]
ZONE_A_ONLY = [25, 26]
ZONE_4WIRE = [17, 22]
PULL = [12, 22]
OUT = [44, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 81, 82]
OUT_SHORT = [44, 48, 49, 53]
OUT_A = [45, 46, 47, 83, 84]
RELAY = [38, 39, 40, 41, 42, 43, 59, 85, 86, 87]
RELAY_SHORT = [38, 39, 43]
SYNC = [88, 89]
NONE = [36]
SOUNDER = [48, 49, 53, 54]

# ---- models ----------------------------------------------------------------------------------
# code: (enum name, display name, detector, addresses, brand, family, model id, switch position)
# Family codes: Sarna detectors 21, Sarna modules 5, Sarna remote zone interfaces 12,
# Sarna2 detectors 22, Sarna2 modules 6, Sarna2 remote zone interfaces 13,
# Qor detectors 48, Qor modules 49.

D, M = 1, 0
MODELS = {
    1: ('Sarna_ION', 'Sarna Ion', D, 1, 4, 21),
    2: ('Sarna_PHOTO_HEAT', 'Sarna Photo Heat', D, 1, 4, 21),
    3: ('Sarna_LASER', 'Sarna Laser', D, 1, 4, 21),
    4: ('Sarna_PHOTO', 'Sarna Photo', D, 1, 4, 21),
    5: ('Sarna_DUCT', 'Sarna Duct', D, 1, 4, 21),
    6: ('Sarna_HEAT', 'Sarna Heat', D, 1, 4, 21),
    7: ('Sarna_HEAT_ROR', 'Sarna ROR Heat', D, 1, 4, 21),
    8: ('Sarna_MINI_INPUT', 'Sarna Mini Input', D, 1, 4, 5),
    9: ('Sarna_INPUT', 'Sarna Input', M, 1, 4, 5),
    10: ('Sarna_PULL', 'Sarna Pull Station', M, 1, 4, 5),
    11: ('Sarna_OUTPUT', 'Sarna Supervised Output', M, 1, 4, 5),
    12: ('Sarna_RELAY', 'Sarna Relay', M, 1, 4, 5),
    13: ('Sarna_ISOLATOR', 'Sarna Isolator', M, 1, 4, 5),
    14: ('Sarna_ZONE', 'Sarna Zone', M, 1, 4, 5),
    15: ('Sarna_INPUT_CLSA', 'Sarna Input Class A', M, 1, 4, 5),
    16: ('Sarna_OUTPUT_CLSA', 'Sarna Output Class A', M, 1, 4, 5),
    17: ('Sarna_ZONE_CLSA', 'Sarna Zone Class A', M, 1, 4, 5),
    18: ('Sarna_SOUNDER', 'Sarna Sounder', M, 1, 4, 5),
    19: ('Sarna_DUAL_INPUT', 'Sarna Dual Input', M, 2, 4, 5),
    20: ('Sarna_DUAL_RELAY', 'Sarna Dual Relay', M, 2, 4, 5),
    22: ('Sarna_INPUT_RELAY', 'Sarna Input Relay', M, 2, 4, 5),
    23: ('Sarna_INPUT_OUTPUT', 'Sarna Input Output', M, 2, 4, 5),
    24: ('Sarna_ZONE_OUTPUT', 'Sarna Zone Output', M, 2, 4, 5),
    25: ('Qor_PHOTO', 'Qor Photo', D, 1, 1, 48),
    26: ('Qor_ION', 'Qor Ion', D, 1, 1, 48),
    27: ('Qor_HEAT', 'Qor Heat', D, 1, 1, 48),
    28: ('Qor_HEAT_ROR', 'Qor ROR Heat', D, 1, 1, 48),
    29: ('Sarna_MONITOR_RELAY', 'Sarna Monitor Relay', M, 2, 4, 5),
    33: ('Sarna_DUAL_INPUT_CLSA', 'Sarna Dual Input Class A', M, 2, 4, 5),
    34: ('Sarna_DUAL_INPUT_V1', 'Sarna Dual Input V1', M, 2, 0, 5),
    35: ('Sarna_DUAL_RELAY_V1', 'Sarna Dual Relay V1', M, 2, 0, 5),
    36: ('Qor_INPUT', 'Qor Input', M, 1, 1, 49),
    37: ('Qor_OUTPUT', 'Qor Supervised Output', M, 1, 1, 49),
    38: ('Qor_RELAY', 'Qor Relay', M, 1, 1, 49),
    39: ('Qor_ISOLATOR', 'Qor Isolator', M, 1, 1, 49),
    40: ('Qor_PULL', 'Qor Pull Station', M, 1, 1, 49),
    41: ('Sarna_MULTI_INPUT', 'Sarna Multi Input', M, 2, 4, 5),
    42: ('Sarna_INPUT_OUTPUT_CLSA', 'Sarna Input Output Class A', M, 2, 4, 5),
    43: ('Sarna_REL', 'Sarna Releasing Module', M, 6, 4, 5),
    46: ('Qor_ZONE', 'Qor Zone', M, 1, 1, 49),
    47: ('Qor_DUCT', 'Qor Duct', D, 1, 1, 48),
    48: ('Qor_LASER', 'Qor Laser', D, 1, 1, 48),
    49: ('Sarna2_INPUT', 'Sarna2 Input', M, 1, 4, 6, 49, 1),
    50: ('Sarna2_INPUT_CLSA', 'Sarna2 Input Class A', M, 1, 4, 6, 49, 2),
    51: ('Sarna2_RELAY', 'Sarna2 Relay', M, 1, 4, 6),
    52: ('Sarna2_ISOLATOR', 'Sarna2 Isolator', M, 1, 4, 6),
    53: ('Qor_MINI_INPUT', 'Qor Mini Input', D, 1, 1, 49),
    54: ('Sarna2_PHOTO', 'Sarna2 Photo', D, 1, 2, 22),
    55: ('Sarna2_HEAT', 'Sarna2 Heat', D, 1, 2, 22),
    56: ('Sarna2_HEAT_ROR', 'Sarna2 ROR Heat', D, 1, 2, 22),
    59: ('Sarna2_OUTPUT_RELAY', 'Sarna2 Output Relay', M, 1, 4, 6, 59, 0),
    60: ('Sarna2_OUTPUT_SUPV', 'Sarna2 Output Supervised', M, 1, 4, 6, 59, 1),
    61: ('Sarna2_OUTPUT_SYNC', 'Sarna2 Output Sync', M, 1, 4, 6, 59, 2),
    62: ('Sarna2_ZONE_2WIRE', 'Sarna2 Zone 2-Wire', M, 1, 4, 6, 62, 0),
    63: ('Sarna2_ZONE_2WIRE_CLSA', 'Sarna2 Zone 2-Wire Class A', M, 1, 4, 6, 62, 1),
    64: ('Sarna2_ZONE_4WIRE', 'Sarna2 Zone 4-Wire', M, 1, 4, 6, 62, 2),
    65: ('Sarna2_DUAL_INPUT', 'Sarna2 Dual Input', M, 2, 4, 6, 65, 0),
    66: ('Sarna2_DUAL_INPUT_CLSA', 'Sarna2 Dual Input Class A', M, 2, 4, 6, 65, 1),
    67: ('Sarna2_DUAL_REMOTE', 'Sarna2 Dual Remote Input', M, 2, 4, 6, 65, 2),
    68: ('Sarna2_DUAL_IO', 'Sarna2 Dual IO', M, 2, 4, 6, 68, 1),
    69: ('Sarna2_DUAL_IO_CLSA', 'Sarna2 Dual IO Class A', M, 2, 4, 6, 68, 2),
    70: ('Sarna2_PULL', 'Sarna2 Pull Station', M, 1, 4, 6),
    71: ('Sarna2_SOUNDER', 'Sarna2 Sounder', M, 1, 4, 6),
    73: ('Sarna_RZI_RELAY', 'Sarna RZI Relay Output', M, 2, 4, 12, 73, 1),
    74: ('Sarna_RZI_SUPV', 'Sarna RZI Supervised Output', M, 2, 4, 12, 73, 2),
    75: ('Sarna2_MINI_MONITOR', 'Sarna2 Mini Monitor', M, 1, 4, 6),
    76: ('Sarna_RZI_ZONE', 'Sarna RZI Zone Input', M, 16, 4, 12, 76, 1),
    77: ('Sarna_RZI_ZONE_CLSA', 'Sarna RZI Zone Input Class A', M, 16, 4, 12, 76, 2),
    78: ('Sarna2_RZI_RELAY', 'Sarna2 RZI Relay Output', M, 2, 4, 13, 78, 1),
    79: ('Sarna2_RZI_SUPV', 'Sarna2 RZI Supervised Output', M, 2, 4, 13, 78, 2),
    80: ('Sarna2_CO', 'Sarna2 CO', D, 1, 4, 22),
    81: ('Sarna2_HEAT_ISO', 'Sarna2 Heat Isolator', D, 1, 4, 22),
    82: ('Sarna2_PHOTO_HEAT_CO', 'Sarna2 Photo Heat CO', D, 1, 4, 22),
    83: ('Sarna2_PHOTO_CO', 'Sarna2 Photo CO', D, 1, 4, 22),
    84: ('Sarna2_HEAT_CO', 'Sarna2 Heat CO', D, 1, 4, 22),
    85: ('Sarna2_RZI_ZONE', 'Sarna2 RZI Zone Input', M, 16, 4, 13, 85, 1),
    86: ('Sarna2_RZI_ZONE_CLSA', 'Sarna2 RZI Zone Input Class A', M, 16, 4, 13, 85, 2),
    87: ('Sarna2_DUAL_CO', 'Sarna2 Dual Smoke CO', D, 2, 4, 22),
}
# Hardware codes: the model code itself, except the models that report none (255) and the
# two-address smoke/CO detector, which reports 58.
HARDWARE = {8: 255, 34: 255, 35: 255, 53: 255, 87: 58}

# The sensor series: the models it lacks, and its own names for four detector heads.
FERROW_LACKS = {1, 3, 43, 71, 73, 74, 76, 77, 78, 79, 80, 82, 83, 84, 85, 86}
FERROW_NAMES = {2: ('Ferrow Photo Heat', 'Ferrow_PHOTO_HEAT_MODEL'),
                4: ('Ferrow Photo', 'Ferrow_PHOTO_MODEL'),
                6: ('Ferrow Heat', 'Ferrow_HEAT_MODEL'),
                7: ('Ferrow ROR Heat', 'Ferrow_HEAT_ROR_MODEL')}
FERROW_HARDWARE = {87: 0}

# ---- device type lists -----------------------------------------------------------------------
# list id -> [(device types, model code the device becomes, match key)]; rows in this order.


def own(code, types, match=0):
    return [(types, code, match)]


LISTS = {}
for code, types in [(1, SMOKE), (2, PHOTO_HEAT), (3, SMOKE), (4, SMOKE), (5, DUCT), (6, HEAT),
                    (7, ROR), (8, MINI_INPUT), (9, IN), (10, PULL), (11, OUT), (12, RELAY),
                    (13, NONE), (14, ZONE), (15, IN_A), (16, OUT_A), (17, ZONE_A), (18, SOUNDER),
                    (19, IN_SHORT), (20, RELAY_SHORT), (25, SMOKE), (26, SMOKE), (27, HEAT),
                    (28, ROR), (33, IN_A), (36, IN_SHORT), (37, OUT_SHORT), (38, RELAY_SHORT), (39, NONE),
                    (40, PULL), (46, ZONE), (47, DUCT), (48, SMOKE), (51, RELAY_SHORT),
                    (52, NONE), (53, MINI_INPUT), (54, SMOKE), (55, HEAT), (56, ROR), (70, PULL),
                    (71, SOUNDER), (75, MINI_MONITOR), (80, CO), (81, [8, 15]),
                    (82, SMOKE_HEAT_CO), (83, SMOKE_CO), (84, HEAT_CO), (87, [4, 6, 15, 16])]:
    LISTS[code] = own(code, types)
# Two-address modules: address 1 names the list of address 2 as its match key.
LISTS[22] = own(22, IN_SHORT, 1022)
LISTS[1022] = own(22, IN_SHORT + RELAY_SHORT)      # address 2 is an input or a relay
LISTS[23] = own(23, IN_SHORT, 1023)
LISTS[1023] = own(23, IN_SHORT + OUT_SHORT)      # address 2 is an input or an output
LISTS[24] = own(24, ZONE, 1024)
LISTS[1024] = own(24, [23, 24] + OUT_SHORT)       # a 2-wire zone or an output
LISTS[29] = own(29, IN_SHORT)
LISTS[1029] = own(29, IN_SHORT + RELAY_SHORT)
LISTS[42] = own(42, IN_A, 1042)
LISTS[1042] = own(42, IN_A + OUT_A)              # address 2 is an input or an output
LISTS[1087] = own(87, [15] + CO)
# The multi input: a class B input leaves address 2 free for a second input (list 1041); a
# class A input takes both circuits, so address 2 can only be None (list 2041).
LISTS[41] = [(IN_SHORT, 41, 1041), (IN_A, 41, 2041)]
LISTS[1041] = own(41, IN_SHORT)
LISTS[2041] = own(41, NONE)
# The releasing module: abort, manual release, release output, spare.
LISTS[4301] = own(43, [17])
LISTS[4302] = own(43, [12])
LISTS[4303] = own(43, [44])
LISTS[4304] = own(43, NONE)
# Switch products: the device type decides the switch position and so the model code.
LISTS[49] = [(IN_SHORT, 49, 0), (IN_A, 50, 0)]
LISTS[59] = [(RELAY_SHORT, 59, 0), (OUT_SHORT, 60, 0), (SYNC, 61, 0)]
LISTS[62] = [(ZONE, 62, 0), (ZONE_A_ONLY, 63, 0), (ZONE_4WIRE, 64, 0)]
_DUAL_IN = [([t for t in IN if t not in REMOTE], 65), (IN_A, 66), (REMOTE, 67)]
LISTS[65] = [(types, code, 1065) for types, code in _DUAL_IN]
LISTS[1065] = [(types, code, 0) for types, code in _DUAL_IN]
LISTS[68] = [(IN, 68, 1068), (IN_A, 69, 1068)]
# address 2 of the dual IO module is an input or an output
LISTS[1068] = [(IN, 68, 0), (IN_A, 69, 0), (RELAY_SHORT, 68, 0), (OUT_A, 69, 0)]
LISTS[73] = [(RELAY_SHORT, 73, 0), (OUT_SHORT, 74, 0)]
LISTS[78] = [(RELAY_SHORT, 78, 0), (OUT_SHORT, 79, 0)]
for code, second in ((76, 77), (85, 86)):
    # The first switch code and the second share one list content; each has its own list.
    LISTS[code] = [(ZONE, code, 0), (ZONE_A_ONLY, second, 0)]
    LISTS[second] = [(ZONE, code, 0), (ZONE_A_ONLY, second, 0)]

# ---- model addresses: model id -> [(list, dependent, default type)] per address -------------

ADDRESSES = {}
for code, m in MODELS.items():
    model_id = m[6] if len(m) > 6 else code
    if model_id != code or m[4] == 0:
        continue                      # switch variants and unsold models have no rows
    first_type = LISTS[code if code in LISTS else 4301][0][0][0]
    ADDRESSES[code] = [(code, 0, first_type)]
ADDRESSES[43] = [(4301, 0, 17), (4302, 0, 12), (4303, 0, 44), (4304, 0, 36)]
for code, second in ((19, 19), (20, 20), (22, 1022), (23, 1023), (24, 1024), (29, 1029),
                     (33, 33), (42, 1042), (65, 1065), (68, 1068), (73, 73), (78, 78),
                     (87, 1087)):
    ADDRESSES[code].append((second, 0, LISTS[second][0][0][0]))
ADDRESSES[41] = [(41, 2, 22), (0, 1, 22)]
ADDRESSES[74] = ADDRESSES[73]         # the second switch codes use the lists of the first
ADDRESSES[79] = ADDRESSES[78]
ADDRESSES[76] = [(76, 0, 0)] * 16
ADDRESSES[77] = [(77, 0, 0)] * 16
ADDRESSES[85] = [(85, 0, 0)] * 16
ADDRESSES[86] = [(86, 0, 0)] * 16
# Defaults that are not the first type of the list.
DEFAULTS = {(1, 1): 4, (3, 1): 4, (4, 1): 4, (9, 1): 17, (19, 1): 17, (19, 2): 17, (22, 1): 17,
            (23, 1): 17, (29, 1): 17, (36, 1): 17, (41, 1): 17, (49, 1): 17, (65, 1): 17,
            (65, 2): 17, (68, 1): 17, (11, 1): 44, (37, 1): 44, (23, 2): 44, (24, 2): 44,
            (59, 1): 38, (12, 1): 38}
for (model_id, address), dtype in DEFAULTS.items():
    lst, dep, _ = ADDRESSES[model_id][address - 1]
    ADDRESSES[model_id][address - 1] = (lst, dep, dtype)

# ---- model properties --------------------------------------------------------------------

OUTPUT_TYPES = set(range(38, 60)) | set(range(81, 90))


def active_type(t):
    """Input code the panel gets for the device type (0 for outputs)."""
    if t in OUTPUT_TYPES:
        return 0
    table_ = {0: 1, 1: 5, 2: 2, 3: 4, 4: 1, 5: 1, 6: 1, 7: 1, 8: 1, 9: 1, 10: 2, 11: 3, 12: 1,
              13: 5, 14: 6, 15: 2, 16: 3, 17: 4, 18: 7, 19: 8, 20: 9, 21: 10, 22: 1, 23: 1,
              24: 1, 25: 1, 26: 1, 27: 1, 28: 1, 31: 5, 32: 2, 33: 3, 34: 4, 35: 10, 36: 0,
              37: 11, 80: 12, 102: 1, 103: 1, 104: 1, 130: 13, 131: 13}
    if t in table_:
        return table_[t]
    # combined CO types: the fire element's code
    if 105 <= t <= 109:
        return 0
    return 1 if 'Alarm' in DEVICE_TYPES[t][1] else 2 if 'Supv' in DEVICE_TYPES[t][1] else 4


def active3_type(t):
    """Code of the CO element of the combined types (0 when there is none)."""
    name = DEVICE_TYPES[t][1]
    if 'CO ' not in name + ' ':
        return 0
    tail = name.split('CO', 1)[1]
    if 'Alarm' in tail:
        return 14
    if 'Supv Non' in tail:
        return 16
    if 'Supv' in tail:
        return 15
    if 'Monitor Non' in tail:
        return 18
    return 17


def personality(code, t):
    if code == 2 and t in (103, 104):
        return 50 if t == 103 else 51
    if t in OUTPUT_TYPES:
        if t in RELAY:
            return 8
        return 9 if t in OUT_A else 10
    if t in ZONE_A or t in IN_A:
        return 3
    if t in (23, 24):
        return 4
    if t == 36:
        return 0
    return 1 if MODELS[code][2] == D else 2


def mod_timer(t):
    if t == 14:
        return 30              # water flow retard
    if t == 13:
        return 10
    if t in (53, 54, 58):
        return 768             # temporal pattern
    if t in (55, 56, 57):
        return 20561           # coder pattern
    return 0


def property_list(code, t):
    kind = MODELS[code][2]
    if kind == M or code in (8, 53):
        return 8 if t in (24, 26) else 7
    if code == 2:
        return {4: 12, 5: 12, 6: 11, 15: 10, 16: 10, 102: 9, 103: 10, 104: 10}[t]
    if code in (5, 47):
        return 3               # duct housing: relay base only
    if code == 81:
        return 6               # isolator base only
    if t in (6, 142, 143, 144, 145, 146):
        return 1               # verification offered
    if t in (7, 8) or 105 <= t <= 109 or 120 <= t <= 129:
        return 5               # no sensitivity setting
    return 2


def property_row(code, t):
    p = personality(code, t)
    alt_p = 1 if code == 2 and t in (103, 104) else p
    act, act3 = active_type(t), active3_type(t)
    return (code, t, property_list(code, t), 0 if t in OUTPUT_TYPES else 1, p, act,
            7 if t in OUTPUT_TYPES else 17, act3, 29, mod_timer(t), act, act3, alt_p)


# Pairs of a switch product's own code with device types its list hands to another position.
# These rows let a device keep its own code while its type is being changed.
# The default types of the product's addresses come first, so that every switch position has
# a row for the type its new devices start with.
EXTRA_PAIRS_PER_GROUP = {50: 'all', 60: 'all', 61: 'all', 63: 'all', 64: 'all', 66: 6, 67: 6,
                         69: 11, 74: 'all', 77: 'all', 79: 'all', 86: 'all',
                         49: 2, 59: 2, 62: 2, 65: 2, 68: 2, 73: 2}

# ---- build ---------------------------------------------------------------------------------


def model_id_of(code):
    m = MODELS[code]
    return m[6] if len(m) > 6 else code


def lists_of_model_id(model_id):
    ids = set()
    for lst, _, _ in ADDRESSES.get(model_id, []):
        if lst:
            ids.add(lst)
    for lst in list(ids):
        for types, _, match in LISTS[lst]:
            if match:
                ids.add(match)
    return sorted(ids)


def build():
    models = [(0, 0, 1, 4, 'Illegal Model', 0, 0, 0, 0, 'ILLEGAL_MODEL')]
    for code in sorted(MODELS):
        m = MODELS[code]
        switch = m[7] if len(m) > 7 else 0
        models.append((model_id_of(code), code, switch, m[4], m[1], m[2], m[3], m[5],
                       HARDWARE.get(code, code), m[0] + '_MODEL'))
    ferrow = []
    for r in models:
        code = r[1]
        if code in FERROW_LACKS:
            continue
        r = list(r)
        if code in FERROW_NAMES:
            r[4], r[9] = FERROW_NAMES[code]
        if code in FERROW_HARDWARE:
            r[8] = FERROW_HARDWARE[code]
        ferrow.append(tuple(r))

    dev_types = [(i, n, u) for i, (n, u) in enumerate(DEVICE_TYPES)] + \
        [(255, 'devInvalidDevice', 'Invalid Device')]

    type_lists = []
    for lst in sorted(LISTS):
        for types, code, match in LISTS[lst]:
            for t in types:
                us_only = t in M1 and lst not in ALL_MARKET_LISTS
                type_lists.append((lst, t, 1 if us_only else 3, match, code))

    model_address = []
    for model_id in sorted(ADDRESSES):
        for a, (lst, dep, default) in enumerate(ADDRESSES[model_id], start=1):
            model_address.append((model_id, a, lst, dep, default))

    pairs = []
    seen = set()
    for _, t, _, _, code in type_lists:
        if (code, t) not in seen:
            seen.add((code, t))
            pairs.append((code, t))
    listed = len(pairs)
    for code, how in EXTRA_PAIRS_PER_GROUP.items():
        offered = []
        for a in ADDRESSES[model_id_of(code)]:
            if (code, a[2]) not in seen and a[2] not in offered:
                offered.append(a[2])
        for lst in lists_of_model_id(model_id_of(code)):
            for _, t, _, _, _ in [r for r in type_lists if r[0] == lst]:
                if (code, t) not in seen and t not in offered:
                    offered.append(t)
        if how != 'all':
            offered = offered[:how]
        for t in offered:
            seen.add((code, t))
            pairs.append((code, t))
    props = [property_row(code, t) for code, t in sorted(pairs)]

    prop_lists = [(l, t, s, d) for l in sorted(PROPERTY_LISTS) for t, s, d in PROPERTY_LISTS[l]]
    prop_types = [(i + 1, n) for i, n in enumerate(PROPERTY_TYPES)]
    return models, ferrow, dev_types, type_lists, model_address, props, prop_lists, prop_types, \
        PROPERTY_VALUES, listed


def run_keys(rows, run_of):
    """Text keys of an index that numbers rows within runs of equal run ids."""
    keys, prev, pos = [], None, 0
    for r in rows:
        run = run_of(r)
        pos = pos + 1 if run == prev else 1
        prev = run
        keys.append(''.join(str(x) for x in run) + str(pos))
    return keys


def check(models, ferrow, dev_types, type_lists, model_address, props, prop_lists, prop_types,
          prop_values, listed):
    errors = []

    def expect(what, got, want):
        if got != want:
            errors.append('%s: %s, expected %s' % (what, got, want))

    expect('models', len(models), 79)
    expect('ferrow models', len(ferrow), 63)
    expect('device types', len(dev_types), 149)
    expect('device type list rows', len(type_lists), 518)
    expect('device type lists', len({r[0] for r in type_lists}), 79)
    expect('market 1 rows', sum(1 for r in type_lists if r[2] == 1), 33)
    expect('model address rows', len(model_address), 147)
    expect('models with addresses', len({r[0] for r in model_address}), 68)
    expect('models with a second address', len({r[0] for r in model_address if r[1] == 2}), 21)
    expect('dependent rows', sum(1 for r in model_address if r[3] != 0), 2)
    expect('model property rows', len(props), 513)
    expect('listed pairs', listed, 427)
    expect('property list rows', len(prop_lists), 82)
    expect('property value rows', len(prop_values), 49)

    def unique(what, keys):
        if len(keys) != len(set(keys)):
            dup = sorted({k for k in keys if keys.count(k) > 1})
            errors.append('%s: duplicate keys %s' % (what, dup[:10]))

    unique('models', [str(r[1]) for r in models])
    unique('device types', [str(r[0]) for r in dev_types])
    unique('model address', [str(r[0]) + str(r[1]) for r in model_address])
    unique('model properties', [str(r[0]) + str(r[1]) for r in props])
    unique('type lists', run_keys(type_lists, lambda r: (r[0],)))
    unique('type lists (list, type, market)', [(r[0], r[1], r[2]) for r in type_lists])
    unique('property lists', run_keys(prop_lists, lambda r: (r[0],)))
    unique('property values', run_keys(prop_values, lambda r: (r[0], r[1])))

    codes = {r[1] for r in models}
    types = {r[0] for r in dev_types}
    lists = {r[0] for r in type_lists}
    pair_keys = {str(r[0]) + str(r[1]): (r[0], r[1]) for r in props}
    for r in type_lists:
        if r[4] not in codes or r[1] not in types:
            errors.append('type list row %s refers to nothing' % (r,))
        if r[3] and r[3] not in lists:
            errors.append('match key %s of list %s has no list' % (r[3], r[0]))
        if (r[4], r[1]) not in pair_keys.values():
            errors.append('type list row %s has no model property row' % (r,))
    for r in model_address:
        if r[0] not in codes or r[4] not in types or (r[2] and r[2] not in lists):
            errors.append('model address row %s refers to nothing' % (r,))
        if r[2] == 0 and r[3] != 1:
            errors.append('model address row %s has no list' % (r,))
    for r in props:
        if r[0] not in codes or r[1] not in types or r[2] not in PROPERTY_LISTS or r[2] == 4:
            errors.append('model property row %s refers to nothing' % (r,))
    for r in models:
        if r[1] != 0 and r[3] != 0 and r[0] not in {a[0] for a in model_address}:
            errors.append('model %s has no address rows' % r[1])
    # A lookup for a pair without a row must not meet the row of another pair.
    for code in codes - {0}:
        for lst in lists_of_model_id(model_id_of(code)):
            for t in {x[1] for x in type_lists if x[0] == lst}:
                k = str(code) + str(t)
                if k in pair_keys and pair_keys[k] != (code, t):
                    errors.append('lookup (%d, %d) meets row %s' % (code, t, pair_keys[k]))
    addr_keys = {str(r[0]) + str(r[1]): (r[0], r[1]) for r in model_address}
    for r in models:
        for a in range(1, r[6] + 1):
            for mid in {r[0], r[1]}:
                k = str(mid) + str(a)
                if k in addr_keys and addr_keys[k] != (mid, a):
                    errors.append('address lookup (%d, %d) meets %s' % (mid, a, addr_keys[k]))
    return errors


def main():
    built = build()
    models, ferrow, dev_types, type_lists, model_address, props, prop_lists, prop_types, \
        prop_values, listed = built
    errors = check(*built)
    if errors:
        print('\n'.join(errors))
        sys.exit(1)
    model_cols = ['ModelID', 'PanelModelID', 'SlideSwitch', 'Brand', 'Name', 'Detector',
                  'NumberAddresses', 'FamilyType', 'HardwareType', 'ModelName']
    write(TABLES_FOLDER, 'tblModels.XML', table('Models', 'Model', model_cols, models))
    write(TABLES_FOLDER, 'tblModelsFerrow.XML', table('Models', 'Model', model_cols, ferrow))
    write(TABLES_FOLDER, 'tblDeviceTypes.XML', table('DeviceTypes', 'DeviceType',
                                           ['DeviceTypeID', 'DeviceType', 'UserDeviceType'],
                                           dev_types))
    write(TABLES_FOLDER, 'tblDeviceTypeLists.XML', table(
        'DevTypeLists', 'DevTypeList',
        ['DevTypeListID', 'DeviceTypeID', 'Market', 'MatchKeyID', 'PanelModelID'], type_lists))
    write(TABLES_FOLDER, 'tblModelAddress.XML', table(
        'ModelAddress', 'Model',
        ['ModelID', 'Address', 'DevTypeListID', 'DependentAddress', 'DefaultDeviceTypeID'],
        model_address))
    write(TABLES_FOLDER, 'tblModelProperties.XML', table(
        'ModelProperties', 'ModelProperty',
        ['PanelModelID', 'DeviceTypeID', 'PropertyListID', 'OutputInput', 'Personality',
         'ActiveType', 'Active2Type', 'Active3Type', 'TroubleType', 'ModTimer', 'AltActiveType',
         'AltActive3Type', 'AltPersonality'], props))
    write(TABLES_FOLDER, 'tblPropertyLists.XML', table(
        'PropertyLists', 'PropertyList',
        ['PropertyListID', 'PropertyTypeID', 'PropertySetID', 'DefaultIndex'], prop_lists))
    write(TABLES_FOLDER, 'tblPropertyTypes.XML', table('PropertyTypes', 'PropertyType',
                                             ['PropertyTypeID', 'Name'], prop_types))
    write(TABLES_FOLDER, 'tblPropertyValues.XML', table(
        'PropertyValues', 'PropertyValue',
        ['PropertyTypeID', 'PropertySetID', 'Index', 'Name', 'Value'], prop_values))


if __name__ == '__main__':
    main()
