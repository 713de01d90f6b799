#!/usr/bin/env python3
"""Writes the addressable panel files of schema versions 1 to 5 that the upgrade tests start
from (Panel_v1.XML .. Panel_v5.XML): two loops with a few detectors and modules, zones, NAC
zones, system events, correlation groups and the reporting settings, each version with the
elements and attributes files of that version carry. Run it here; the files are checked in.
The expected results (Panel_v<n>.expected.XML) are the reviewed output of the upgrade."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def attrs(pairs):
    return ''.join(' %s="%s"' % (k, v) for k, v in pairs)


class W:
    def __init__(self):
        self.lines = ['<?xml version="1.0" encoding="ISO-8859-1"?>']
        self.depth = 0

    def open(self, tag, pairs=()):
        self.lines.append('\t' * self.depth + '<%s%s>' % (tag, attrs(pairs)))
        self.depth += 1

    def close(self, tag):
        self.depth -= 1
        self.lines.append('\t' * self.depth + '</%s>' % tag)

    def empty(self, tag, pairs=()):
        self.lines.append('\t' * self.depth + '<%s%s/>' % (tag, attrs(pairs)))

    def text(self):
        return '\r\n'.join(self.lines) + '\r\n'


def events(w, v, notes):
    w.open('Events')
    for name, account, ip_account, cid in notes:
        pairs = [('Name', name), ('LCD', 'Yes'), ('Printer', 'No'), ('Account', account)]
        if v >= 3:
            ip_account = {'None': '0', 'Account_1': '255'}.get(ip_account, ip_account)
        pairs += [('IPAccount', ip_account), ('CID', cid)]
        if v <= 2:
            pairs += [('Act42', '1'), ('Res42', '3')]
        w.empty('Event', pairs)
    if v >= 4 and notes is DEVICE_NOTES:
        w.empty('Event', [('Name', 'Active3'), ('LCD', 'Yes'), ('Printer', 'No'), ('Account', 'None'),
                          ('IPAccount', '0'), ('CID', '000')])
    w.close('Events')


DEVICE_NOTES = [('Alarm', 'Account_1', 'Account_1', '110')]


def correlation(v, active, user_key, function, output=False):
    """The correlation and user-key attributes of a point of version v (given as version 1
    stores them; later versions carry what the upgrade to 2 made of them, written by hand)."""
    if v == 1:
        pairs = []
        if active is not None:
            pairs.append(('ActiveCorrelation', active))
        return pairs + [('UserKey', user_key), ('UserKeyFunction', function)]
    in1, out = ('0', 'FF') if output else ('FF', '0')
    if active is None:
        in1, out = ('0', '') if output else ('', '0')
    return [('CorrelationIN1', in1), ('CorrelationIN2', '0'), ('CorrelationOUT', out),
            ('UserKey', '0'), ('UserKeyFunction', '17')]


def device(w, v, tag, address, parent, child, extra, corr, notes=DEVICE_NOTES):
    pairs = [('Address', address), ('Model', extra.pop('Model')), ('Description', 'Device %s' % address),
             ('ParentAddress', parent), ('ChildAddress', child)]
    if v >= 3:
        start = address
        if 0 < int(parent) < int(address):
            start = parent
        elif 0 < int(child) < int(address):
            start = child
        pairs.append(('StartAddress', start))
    pairs += list(extra.items()) + corr
    if v >= 4:
        pairs += [('Input3Type', '0'), ('AltInputType', '0'), ('AltPersonality', '0'), ('AltInput3Type', '0'),
                  ('AltOperation', 'No'), ('SecZone', '0')]
    w.open(tag, pairs)
    events(w, v, notes)
    w.close(tag)


def detector(w, v, address, parent, child, base, follow, corr):
    extra = {'Model': 'Qor_PHOTO', 'BaseType': base}
    if v == 1:
        extra.update({'FollowLocalAlarm': follow, 'FollowVerification': follow, 'FollowPreAlarm': follow})
    else:
        extra.update({'FollowOption': 'Follow_Alarm_Verify' if base == 'Relay' and follow == 'Yes' else 'Follow_None',
                      'Latched': 'No'})
    device(w, v, 'Detector', address, parent, child, extra, corr)


def module(w, v, address, parent, child, output, corr):
    device(w, v, 'Module', address, parent, child, {'Model': 'Qor_OUTPUT' if output else 'Qor_INPUT',
                                                     'IsOutput': 'TRUE' if output else 'False'}, corr)


SYSTEM_NOTE = [('Trouble', 'Account_1', 'None', '300')]


def system_events(w, v):
    w.open('SystemEvents')
    ids = [loop * 1000 + j for loop in (1, 2) for j in range(1, 11)] + list(range(3001, 3028))
    if v >= 2:
        ids.append(3028)
    ids += [4001, 5001]
    for i in ids:
        pairs = [('ID', str(i)), ('Name', 'Event %d' % i), ('Description', 'Event %d' % i)]
        pairs += correlation(v, '0', '0', '0')[:3] if v >= 2 else [('ActiveCorrelation', '0')]
        pairs += [('TroubleCorrelation', '0'), ('PreAlarmCorrelation', '0'), ('Zone', '0'), ('BytePool', '0' * 8),
                  ('UserKey', '0'), ('UserKeyFunction', '0' if v == 1 else '17')]
        w.open('SystemEvent', pairs)
        events(w, v, SYSTEM_NOTE)
        w.close('SystemEvent')
    w.close('SystemEvents')


def panel(v):
    w = W()
    root = [('PanelName', 'Plant'), ('Model', 'WydA' if v == 2 else 'QorC'), ('NumberOfLoop', '2'),
            ('UserKey1Enabled', 'Yes'), ('UserKey2Enabled', 'Yes' if v == 1 else 'No')]
    if v >= 2:
        root += [('InSuiteAutoSignalSilenceTimer', '10')]
    if v >= 2:
        root += [('CUDBVersion', str(v))]
    w.open('ADXPanel', root)
    w.open('Zones')
    for n, (active, key, function) in enumerate([('3', '3', '1'), (None, '2', '0')], start=1):
        w.open('Zone', [('Number', '%02d' % n), ('ZoneName', 'Zone %d' % n), ('ZoneType', 'Fire')]
               + correlation(v, active, key, function))
        events(w, v, [('Alarm', 'Account_1', 'Account_1', '110')])
        w.close('Zone')
    w.close('Zones')
    w.open('NACZones')
    for n, nac_type in enumerate(['Pallow_Audible_Visual_Silence', 'Pallow_Audio_Visual_Silence'], start=1):
        if v >= 2:
            nac_type = 'Pallow_Audible_Visible_Silence'
        w.open('NACZone', [('Number', '%02d' % n), ('NACName', 'NAC %d' % n), ('NACType', nac_type)]
               + correlation(v, '255', '1' if n == 1 else '0', '0', output=True))
        events(w, v, [('Trouble', 'Account_1', 'Account_1', '321')])
        w.close('NACZone')
    w.close('NACZones')
    w.empty('Dialer', [('Mode', 'Dual_Line'), ('TransmissionTestFrequency', ['7', '10', '12', '72', '0'][v - 1])])
    if v <= 2:
        w.open('IPDialer', [('ReceiverType', 'Active'), ('ReceiverNumber', '1'), ('LineNumber', '1'),
                            ('HelloTime', '30'), ('TimeOut', '60'), ('BytePool', '0' * 32)])
        w.open('IPAccounts')
        w.empty('IPAccount', [('Number', '1234'), ('IP', '10.0.0.7'), ('TCPIPPort', '3061'),
                              ('AccountRestoration', 'No'), ('AccountReporting', 'Zone')])
        w.close('IPAccounts')
        w.close('IPDialer')
    else:
        w.open('IPSettings')
        for n in range(1, 9):
            w.open('IPSetting')
            w.empty('IPDialer', [('ReceiverType', 'Active' if n == 1 else 'Inactive'), ('ReceiverNumber', '2'),
                                 ('LineNumber', '2'), ('HelloTime', '25'), ('TimeOut', '40'), ('BytePool', '0' * 32)])
            w.empty('IPAccount', [('Number', 'FFFF'), ('IP', '10.0.0.%d' % n), ('TCPIPPort', str(n) * 4),
                                  ('AccountRestoration', 'Yes'), ('AccountReporting', 'Device')])
            w.close('IPSetting')
        w.close('IPSettings')
    w.open('OffPremisesDefault', [('SwingerShutDown', '0')])
    events(w, v, [('Alarm', 'Account_1', 'Account_1', '110'), ('Monitor', 'None', 'None', '570')])
    w.close('OffPremisesDefault')
    system_events(w, v)
    w.open('Correlations')
    for n in (1, 2):
        pairs = [('Number', str(n)), ('Description', 'Group %d' % n)]
        if v >= 2:
            pairs += [('ActivationCount', '1'), ('Delay', '0'), ('InSuiteSignalSilence', 'False')]
        w.open('Correlation', pairs)
        notes = [('Active', 'None', 'None', '140')]
        if v >= 2:
            notes.append(('Disable', 'Account_1', 'Account_1', '570'))
        events(w, v, notes)
        w.close('Correlation')
    w.close('Correlations')
    if v >= 2:
        w.open('UserKeys')
        for key in ('1', '2'):
            w.empty('UserKey', [('Id', key), ('UserKeyFunction', 'None'), ('CorrelationGroups', '0'),
                                ('CorrelationDevices', '0')])
        w.close('UserKeys')
    w.open('Devices')
    w.open('Loops')
    for num in (1, 2):
        pairs = [('Num', str(num)), ('Mapping', 'No'), ('LoopClass', 'B')]
        if v >= 2:
            pairs.append(('FastGroupRange', 'None' if num == 1 else '1To25'))
        w.open('Loop', pairs)
        w.open('Detectors')
        if num == 1:
            detector(w, v, '10', '8', '11', 'Relay', 'Yes', correlation(v, '255', '3', '1'))
            detector(w, v, '20', '0', '0', 'Standard', 'Yes', correlation(v, None, '2', '0'))
        else:
            detector(w, v, '12', '0', '9', 'Standard', 'No', correlation(v, '16', '1', '7'))
        w.close('Detectors')
        w.open('Modules')
        if num == 1:
            module(w, v, '130', '0', '0', True, correlation(v, '255', '1', '0', output=True))
            module(w, v, '140', '0', '139', False, correlation(v, '4', '2', '2'))
        else:
            module(w, v, '150', '0', '0', True, correlation(v, '1', '3', '3', output=True))
        w.close('Modules')
        w.close('Loop')
    w.close('Loops')
    w.close('Devices')
    w.close('ADXPanel')
    return w.text()


if __name__ == '__main__':
    for v in range(1, 6):
        with open(os.path.join(HERE, 'Panel_v%d.XML' % v), 'w', encoding='latin-1', newline='') as f:
            f.write(panel(v))
