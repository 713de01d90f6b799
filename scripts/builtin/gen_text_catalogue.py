#!/usr/bin/env python3
"""Writes core/TextCatalogue.cpp: the English texts that the program shows from data or
composes at run time and translates by their wording, in 22 blocks. The texts of the lookup
tables and of the device catalog are taken from their generators, so a change there reaches the
catalogue when this script is run again; the other texts are listed here letter for letter,
leading and trailing blanks included."""

import os

import gen_device_catalog as catalog
import gen_lookup_tables as lookups

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'core', 'TextCatalogue.cpp')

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


def cpp(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\t', '\\t') + '"'


def main():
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
    for b, texts in enumerate(BLOCKS, start=1):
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
