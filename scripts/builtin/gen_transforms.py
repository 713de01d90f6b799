#!/usr/bin/env python3
"""Writes the transformation files (report, lookup and diagnostics datasets) into
resources/builtin/transforms/.

Each transformation below is given as its files, direction, data encoding and document root,
then one line per dataset: the dataset's name (empty for the outermost), the path of the
element that makes one row, and its fields. A field is "Name Width [Source]" for a string,
"Name i4 [Source]" or "Name i2 [Source]" for an integer, "*Name" for a nested dataset (given on
a line of its own, indented below its parent) and "!Name" for an attribute that is selected but
has no field. A source "A" is the attribute A of the row's element, "E.A" the attribute A of its
child element E, "E/F.A" that of the element F inside E; without a source the field reads the
attribute of its own name. Lines beginning with ">" continue the line above.

Run the script after a change and commit its output.
"""

from xmlout import esc, write, resource_folder, DECLARATION

TRANSFORMS_FOLDER = resource_folder('transforms')

# Transformations written at every start begin directly with their root element; the others
# carry the declaration.
WITHOUT_DECLARATION = {
    'ConvPanel.xtr', 'VoxPanel.xtr', 'History.xtr', 'PanelStatus.xtr', 'Project.xtr',
    'User.xtr', 'WalkTest.xtr', 'Activity.xtr', 'Device.xtr', 'HistoryADX.xtr',
    'WalkTestADX.xtr', 'DeviceStatusADX.xtr', 'SensitivityADX.xtr', 'ADXPanel.xtr',
    'ProjectValidationADX.xtr'}


class Field:
    def __init__(self, name, kind, width, source):
        self.name, self.kind, self.width, self.source = name, kind, width, source


class Dataset:
    def __init__(self, name, path):
        self.name, self.path = name, path
        self.items = []      # Field, Dataset, or ('select-only', name)


class Transformation:
    def __init__(self, names, direction, encoding, root):
        self.names, self.direction, self.root = names, direction, root
        self.encoding = None if encoding == '-' else encoding
        self.dataset = None


def parse(text):
    result = []
    lines = []
    for raw in text.strip('\n').split('\n'):
        if raw.strip().startswith('>'):
            lines[-1] = (lines[-1][0], lines[-1][1] + ' ' + raw.strip()[1:].strip())
        else:
            lines.append((len(raw) - len(raw.lstrip()), raw.strip()))
    stack = []
    for indent, text in lines:
        if text.startswith('FILE '):
            _, names, direction, encoding, root = text.split()
            result.append(Transformation(names.split(','), direction, encoding, root))
            stack = []
            continue
        name, path, fields = text.split('|')
        level = indent // 2 - 1
        if level == 0:
            ds = Dataset('', path)
            result[-1].dataset = ds
        else:
            parent = stack[level - 1]
            ds = next(i for i in parent.items if isinstance(i, Dataset) and i.name == name)
            ds.path = path
        stack[level:] = [ds]
        for tok in [t.strip() for t in fields.split(',') if t.strip()]:
            if tok.startswith('*'):
                ds.items.append(Dataset(tok[1:], None))
            elif tok.startswith('!'):
                ds.items.append(('select-only', tok[1:]))
            else:
                parts = tok.split()
                kind = parts[1] if parts[1] in ('i4', 'i2') else 'string'
                width = None if kind != 'string' else int(parts[1])
                ds.items.append(Field(parts[0], kind, width, parts[2] if len(parts) > 2 else None))
    return result


def source_path(field_name, source):
    if source is None:
        return '@' + field_name
    if '.' not in source:
        return '@' + source
    elements, attr = source.rsplit('.', 1)
    return ''.join('\\' + e for e in elements.split('/')) + '@' + attr


# ---- the transform --------------------------------------------------------------------------

def transform_lines(t):
    to_xml = t.direction == 'ToXml'
    enc = ' DataEncoding="%s"' % t.encoding if t.encoding else ''
    lines = ['  <Transform Direction="%s"%s>' % (t.direction, enc)]

    def each(ds, depth, outer):
        pad = '  ' * depth
        dest = 'DATAPACKET\\ROWDATA\\ROW' if outer else '%s\\ROW%s' % (ds.name, ds.name)
        a, b = (ds.path, dest) if to_xml else (dest, ds.path)
        lines.append('%s<SelectEach dest="%s" from="%s">' % (pad, esc(a), esc(b)))
        for item in ds.items:
            if isinstance(item, Dataset):
                each(item, depth + 1, False)
            else:
                name, src = (item[1], None) if isinstance(item, tuple) else (item.name, item.source)
                a, b = ('@' + name, source_path(name, src))
                if to_xml:
                    a, b = b, a
                lines.append('%s  <Select dest="%s" from="%s"/>' % (pad, esc(a), esc(b)))
        lines.append('%s</SelectEach>' % pad)

    each(t.dataset, 2, True)
    lines.append('  </Transform>')
    return lines


# ---- the document's schema --------------------------------------------------------------------

class Element:
    def __init__(self, name, repeated):
        self.name, self.repeated = name, repeated
        self.children = []
        self.attributes = []

    def child(self, name, repeated=False):
        for c in self.children:
            if c.name == name:
                c.repeated = c.repeated or repeated
                return c
        c = Element(name, repeated)
        self.children.append(c)
        return c

    def attribute(self, name):
        if name not in self.attributes:
            self.attributes.append(name)


def document_tree(t):
    root = Element(t.root, False)

    def walk(ds, element):
        for item in ds.items:
            if isinstance(item, Dataset):
                parts = [p for p in item.path.split('\\') if p]
                e = element
                for i, p in enumerate(parts):
                    e = e.child(p, repeated=(i == len(parts) - 1))
                walk(item, e)
            else:
                name, src = (item[1], None) if isinstance(item, tuple) else (item.name, item.source)
                path = source_path(name, src)
                elements, attr = path.split('@')
                e = element
                for p in [p for p in elements.split('\\') if p]:
                    e = e.child(p)
                e.attribute(attr)

    parts = [p for p in t.dataset.path.split('\\') if p]
    assert parts[0] == t.root, t.names
    row = root
    for i, p in enumerate(parts[1:]):
        row = row.child(p, repeated=(i == len(parts) - 2))
    walk(t.dataset, row)
    return root


def schema_lines(t):
    lines = ['<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">']

    def element(e, depth):
        pad = '  ' * depth
        occurs = ' minOccurs="0" maxOccurs="unbounded"' if e.repeated else ''
        if not e.children and not e.attributes:
            lines.append('%s<xs:element name="%s"%s/>' % (pad, e.name, occurs))
            return
        lines.append('%s<xs:element name="%s"%s>' % (pad, e.name, occurs))
        lines.append('%s  <xs:complexType>' % pad)
        if e.children:
            lines.append('%s    <xs:sequence>' % pad)
            for c in e.children:
                element(c, depth + 3)
            lines.append('%s    </xs:sequence>' % pad)
        for a in e.attributes:
            lines.append('%s    <xs:attribute name="%s" type="xs:string"/>' % (pad, a))
        lines.append('%s  </xs:complexType>' % pad)
        lines.append('%s</xs:element>' % pad)

    element(document_tree(t), 1)
    lines.append('</xs:schema>')
    return lines


# ---- the data packet skeleton -----------------------------------------------------------------

def metadata_lines(ds, delta):
    lines = []

    def fields(d, depth):
        pad = '  ' * depth
        lines.append(pad + '<FIELDS>')
        for item in d.items:
            if isinstance(item, Dataset):
                lines.append('%s  <FIELD attrname="%s" fieldtype="nested">' % (pad, item.name))
                fields(item, depth + 2)
                lines.append('%s    <PARAMS/>' % pad)
                lines.append('%s  </FIELD>' % pad)
            elif isinstance(item, Field):
                width = ' WIDTH="%d"' % item.width if item.kind == 'string' else ''
                lines.append('%s  <FIELD attrname="%s" fieldtype="%s"%s/>'
                             % (pad, item.name, item.kind, width))
        lines.append(pad + '</FIELDS>')

    lines.append('  <METADATA>')
    fields(ds, 2)
    lines.append('    <PARAMS DATASET_DELTA="TRUE"/>' if delta else '    <PARAMS/>')
    lines.append('  </METADATA>')
    lines.append('  <ROWDATA/>')
    return lines


def datapacket_lines(t):
    delta = t.direction == 'ToXml'
    block = metadata_lines(t.dataset, delta)
    return (['<?xml version="1.0" standalone="yes"?>', '<DATAPACKET Version="2.0">'] + block +
            block + ['</DATAPACKET>'])


def document_skeleton_lines(t):
    parts = [p for p in t.dataset.path.split('\\') if p]
    attrs = ' '.join('%s=""' % source_path(i.name, i.source).split('@')[1]
                     for i in t.dataset.items if isinstance(i, Field))
    inner = '<%s %s/>' % (parts[-1], attrs)
    for p in reversed(parts[1:-1]):
        inner = '<%s>%s</%s>' % (p, inner, p)
    return ['<!-- Skeleton of the document written from the dataset: -->',
            '<!-- one %s element per row. -->' % parts[-1],
            '<%s>%s</%s>' % (parts[0], inner, parts[0])]


def cdata(lines, indent='  '):
    return ['<![CDATA['] + [indent + l for l in lines] + [']]>']


def transformation_text(t, with_declaration):
    lines = [DECLARATION] if with_declaration else []
    lines.append('<XmlTransformation Version="1.0">')
    lines += transform_lines(t)
    lines.append('  <XmlSchema RootName="%s">' % t.root)
    lines += ['    ' + l for l in cdata(schema_lines(t))]
    lines.append('  </XmlSchema>')
    if t.direction == 'ToXml':
        lines.append('  <CdsSkeleton>')
        lines += ['    ' + l for l in cdata(datapacket_lines(t))]
        lines.append('  </CdsSkeleton>')
    else:
        lines.append('  <CdsSkeleton/>')
    lines.append('  <XslTransform/>')
    lines.append('  <Skeleton>')
    skeleton = document_skeleton_lines(t) if t.direction == 'ToXml' else datapacket_lines(t)
    lines += ['    ' + l for l in cdata(skeleton)]
    lines.append('  </Skeleton>')
    lines.append('</XmlTransformation>')
    return lines


def main():
    for t in parse(TRANSFORM_TABLE):
        first = t.names[0]
        write(TRANSFORMS_FOLDER, first, transformation_text(t, first not in WITHOUT_DECLARATION))


TRANSFORM_TABLE = r'''
FILE Activity.xtr ToCds ISO-8859-1 Activities
  |\Activities\Activity|Date 15, Time 15, UserName 20, Action 100
FILE History.xtr ToCds ISO-8859-1 EventHistories
  |\EventHistories\EventHistory|Date 10, Time 5, State 15, Code 29, ID 2, Success 9, Delivery 9
FILE PanelStatus.xtr ToCds ISO-8859-1 Status
  |\Status|*StatusNAC, Version 15 StatusPanel.Version,
    > DialerVersion 15 StatusPanel.DialerVersion, RevisionLevel 15 StatusPanel.RevisionLevel,
    > Jumper 15 StatusPanel.Jumper, UnattendedDownload 15 StatusPanel.UnattendedDownload,
    > DownLoadDate 30 StatusPanel.DownLoadDate, DownLoadTime 30 StatusPanel.DownLoadTime,
    > XFRMR2Trouble 5 StatusSystem.XFRMR2Trouble, ACFailure 5 StatusSystem.ACFailure,
    > AnnunciatorSupervisionTrouble 5 StatusSystem.AnnunciatorSupervisionTrouble,
    > InternalCommFailure 5 StatusSystem.InternalCommFailure, Drill 5 StatusSystem.Drill,
    > PanelSilenced 5 StatusSystem.PanelSilenced, GroundFault 5 StatusSystem.GroundFault,
    > BatteryMissing 5 StatusSystem.BatteryMissing,
    > AnnunciatorCommunicationTrouble 5 StatusSystem.AnnunciatorCommunicationTrouble,
    > AuxPowerTrouble 5 StatusSystem.AuxPowerTrouble, Reset 5 StatusSystem.Reset,
    > ChargerTrouble 5 StatusSystem.ChargerTrouble, BatteryBad 5 StatusSystem.BatteryBad,
    > AnnunciatorDisabled 5 StatusSystem.AnnunciatorDisabled, WalkTest 5 StatusSystem.WalkTest,
    > SignalSilenced 5 StatusSystem.SignalSilenced,
    > TroubleSilenced 5 StatusSystem.TroubleSilenced, LampTest 5 StatusSystem.LampTest,
    > RemoteDisconnect 5 StatusSystem.RemoteDisconnect, *StatusIDC
    StatusNAC|\StatusNACs\StatusNAC|Number 5, NACName 30, Disabled 5, OverCurrent 5, Shorted 5,
      > Trouble 5
    StatusIDC|\StatusIDCs\StatusIDC|Number 5, IDCName 30, Disabled 5, Trouble 5, WaterFlow 5,
      > Supervisory 5, Monitor 5, Alarm 5, ServiceDetector 5
FILE Project.xtr ToCds ISO-8859-1 Project
  |\Project|Name 32, Version 10, StartDate 10, ContactName 32, Address1 32, Address2 32, City 32,
    > State 32, PostalCode 32, Country 32, Phone 32, FAX 32, EMail 50, Comment 2000,
    > Changes 2000, RegionCounter 5, SiteCounter 5, PanelCounter 5, *Region
    Region|\Region|Name 32, StartDate 10, ContactName 32, Address1 32, Address2 32, City 32,
      > State 32, PostalCode 32, Country 32, Phone 32, FAX 32, EMail 50, Comment 2000, *Site
      Site|\Site|Name 32, StartDate 10, ContactName 32, Address1 32, Address2 32, City 32,
        > State 32, PostalCode 32, Country 32, Phone 32, FAX 32, EMail 50, Comment 2000, *Panel
        Panel|\Panel|Name 32, PanelType 32, Status 32
FILE User.xtr ToCds ISO-8859-1 Users
  |\Users|NextID 10, *User
    User|\User|id 10, UserName 100, LastName 100, FirstName 100, Phone 100, EMail 200,
      > ResetPassword 100, ChangePassword 100, Authority 100, Password 100, *UserProj
      UserProj|\UserProjs\UserProj|Name 5000
FILE WalkTest.xtr ToCds ISO-8859-1 WalkTests
  |\WalkTests\WalkTest|Time 10, DeviceID 3, EventType 1, EventState 1
FILE Device.xtr ToCds - Loops
  |\Loops\Loop|Num 5, Mapping 5, LoopClass 5, FastGroupRange 15, *Device
    Device|\Devices\Device|Kind 20, Address 5, Model 40, DeviceType 60, SerialNumber 10,
      > MessageLine1 40, MessageLine2 40, Sensitivity 20, AltSensitivity 20, PreAlarm 20,
      > AltPreAlarm 20, Verification 20, AltVerification 20, BaseType 20, Operation 60,
      > FollowLocalAlarm 5, FollowVerification 5, FollowPreAlarm 5, FollowOption 30, Latched 5,
      > Follow_CO 5, Coder1 1, Coder2 1, Coder3 1, Coder4 1, CorrelationIN1 50,
      > CorrelationIN2 50, CorrelationOUT 50, TroubleCorrelation 20, PreAlarmCorrelation 20,
      > Zone 20, SecZone 20, AltOperation 60, UserKey 20, UserKeyType 20, UserKeyFunction 20,
      > *Event
      Event|\Events\Event|Name 40, LCD 5, Printer 5, Account 20, IPAccount 20, CID 3
FILE HistoryADX.xtr ToCds ISO-8859-1 History
  |\History\Record|Date 15, Time 15, Message 41, Status 100, State 12, Loop 1, Address 3
FILE WalkTestADX.xtr ToCds ISO-8859-1 History
  |\History\Record|Date 15, Time 15, Message 41, Status 100, State 12, Loop 1, Address 3
FILE DeviceStatusADX.xtr ToCds ISO-8859-1 Status
  |\Status\Record|Loop 2, Address 3, State 15, Message 45
FILE SensitivityADX.xtr ToCds ISO-8859-1 Sensitivity
  |\Sensitivity\Record|Loop 2, Address 3, Dirty i4, Sensitivity 10, Message 45, COLifeTime 3
FILE ProjectValidationADX.xtr ToCds - ProjectValidation
  |\ProjectValidation\Record|ErrorType 1, Description 255
FILE UserKeys.xtr ToCds ISO-8859-1 UserKeys
  |\UserKeys\UserKey|Id 1, UserKeyFunction 8, *correlation
    correlation|\correlations\correlation|number i4, option 1, exist 1
FILE Correlations.xtr ToCds ISO-8859-1 Correlations
  |\Correlations\Correlation|Number 3, Description 60, ActivationCount 3, Delay 3,
    > InSuiteSignalSilence 5, *Members
    Members|\Members|*Detector, *Module, *Zone, *NACZone, MemberType 6, *SystemEvent
      Detector|\Detectors\Detector|Loop 3, Address 3, DeviceType 50, MessageLine1 60,
        > MessageLine2 60, Model 15
      Module|\Modules\Module|Loop 3, Address 3, DeviceType 50, MessageLine1 60, MessageLine2 60,
        > Model 15
      Zone|\Zones\Zone|Number 3, ZoneName 60, ZoneType 30, MessageLine1 60, MessageLine2 60
      NACZone|\NACZones\NACZone|Number 3, NacType 30, MessageLine1 60, MessageLine2 60
      SystemEvent|\SystemEvents\SystemEvent|ID 3, Name 30, Description 60
FILE DeviceStateBits_Lookup_FromXML.XTR,DeviceStateBits_4Loop_Lookup_FromXML.XTR ToCds - DeviceStateBits_Lookup
  |\DeviceStateBits_Lookup\DeviceStateBits_LookupItem|BitPosition 2, Type 7, Description 30
FILE InternalSensorTroubleBits_Lookup_FromXML.XTR ToCds - InternalSensorTroubleBits_Lookup
  |\InternalSensorTroubleBits_Lookup\InternalSensorTroubleBits_LookupItem|BitPosition 2,
    > Name 255, Description 255
FILE InternalModuleTroubleBits_Lookup_FromXML.XTR ToCds - InternalModuleTroubleBits_Lookup
  |\InternalModuleTroubleBits_Lookup\InternalModuleTroubleBits_LookupItem|BitPosition 2,
    > Name 255, Description 255
FILE LoopStatus_Lookup_FromXML.XTR,LoopStatus_4Loop_Lookup_FromXML.XTR ToCds - LoopStatus_Lookup
  |\LoopStatus_Lookup\LoopStatus_LookupItem|ID i4, StatusType 7, Byte i4, Bit i2, Loop i4,
    > Description 255
FILE MappingErrors_Lookup_FromXML.XTR ToCds - MappingError_Lookup
  |\MappingError_Lookup\MappingError_LookupItem|Value 2, MapError 21, Description 531, Data1 92,
    > Data2 51, Sol 4
FILE MessageCounters_Lookup_FromXML.XTR ToCds - MessageCounters_lookup
  |\MessageCounters_lookup\MessageCounters_lookupItem|Value 2, DisplayMsg 32, Msg 31
FILE SystemStatus_Lookup_FromXML.XTR ToCds - SystemStatus_Lookup
  |\SystemStatus_Lookup\SystemStatus_LookupItem|ID i4, Byte i4, Bit i2, Description 255
FILE DeviceStatus_FromXML.XTR ToCds - DeviceStatus
  |\DeviceStatus\DeviceStatusItem|Serial 10, Device 3, Model 20, Loop 1, M1 20, M2 20,
    > DirtyValue 3, TroubleBits 5, StateBits 5
FILE DeviceStatus_ToXML.XTR ToXml - DeviceStatus
  |\DeviceStatus\DeviceStatusItem|Serial 10, Device 3, Model 20, Loop 1, M1 20, M2 20,
    > DirtyValue 3, TroubleBits 5, StateBits 5
FILE LoopStatus_History_FromXML.XTR ToCds - LoopStatus_History
  |\LoopStatus_History\LoopStatus_HistoryItem|ID 2, DateTime 20, Active 5, Device 5
FILE LoopStatus_History_ToXML.XTR ToXml - LoopStatus_History
  |\LoopStatus_History\LoopStatus_HistoryItem|ID 2, DateTime 20, Active 5, Device 5
FILE ConvPanel.xtr ToCds ISO-8859-1 Panel
  |\Panel|*Account, *VoxAccount, *NACZone, *IDCZone, *SystemEvent, *IDCEvent, *VoxSystemEvent,
    > *VoxIDCEvent, Model 32, StartDate 20, Phone1 20 Phone, ResetInhibit 15,
    > autoSignalSilenceTimer 15, auxPowerReset 5, Version 10, Dialer_Version1 10 Dialer_Version,
    > Revision_Level 10, LCDMessage1 20, LCDMessage2 20, MarketCode 32, Validated 5, DST 5,
    > AccessCode 100, OldAccessCode 100, Dialer_Model 20, PanelName 32, LastModified 20,
    > Name1 32 Contact.Name, Address1 32 Contact.Address1, Address2 32 Contact.Address2,
    > City 32 Contact.City, State 32 Contact.State, PostalCode 32 Contact.PostalCode,
    > Country 32 Contact.Country, Phone2 20 Contact.Phone, FAX 32 Contact.FAX,
    > Email 50 Contact.Email, Comment 2000 Comment.Comment,
    > Dialer_PhoneNumber 32 Dialer.PhoneNumber,
    > Dialer_CallBackRequired 5 Dialer.CallBackRequired,
    > Dialer_CallBackPhone 32 Dialer.CallBackPhone,
    > Dialer_AnswerOnRingNumber 5 Dialer.AnswerOnRingNumber, Dialer_GUID 32 Dialer.GUID,
    > Dialer_SelfCheckDelay 32 Dialer.SelfCheckDelay,
    > Dialer_SelfCheckTimeOfDay 32 Dialer.SelfCheckTimeOfDay,
    > Dialer_RingTypeToAnswer 32 Dialer.RingTypeToAnswer, Dialer_Version2 10 Dialer.Version,
    > Dialer_PulseDialing1 5 Dialer.PulseDialing1, Dialer_PulseDialing2 5 Dialer.PulseDialing2,
    > Dialer_Mode 32 Dialer.Mode, Dialer_SwingerShutdown 5 Dialer.SwingerShutdown,
    > Dialer_AC_Fail_Delay 10 Dialer.AC_Fail_Delay,
    > CallingPartyDisconnect1 5 Dialer/AdvancedConfiguration.CallingPartyDisconnect,
    > DialToneTimeOut1 5 Dialer/AdvancedConfiguration.DialToneTimeOut,
    > LineCut1Duration1 5 Dialer/AdvancedConfiguration.LineCut1Duration,
    > LineCut2Duration1 5 Dialer/AdvancedConfiguration.LineCut2Duration,
    > VoxDialer_PhoneNumber 32 VoxDialer.PhoneNumber,
    > VoxDialer_CallBackRequired 5 VoxDialer.CallBackRequired,
    > VoxDialer_CallBackPhone 32 VoxDialer.CallBackPhone,
    > VoxDialer_AnswerOnRingNumber 5 VoxDialer.AnswerOnRingNumber,
    > VoxDialer_GUID 32 VoxDialer.GUID, VoxDialer_SelfCheckDelay 32 VoxDialer.SelfCheckDelay,
    > VoxDialer_SelfCheckTimeOfDay 32 VoxDialer.SelfCheckTimeOfDay,
    > VoxDialer_RingTypeToAnswer 32 VoxDialer.RingTypeToAnswer,
    > VoxDialer_Version 10 VoxDialer.Version, VoxDialer_PulseDialing1 5 VoxDialer.PulseDialing1,
    > VoxDialer_PulseDialing2 5 VoxDialer.PulseDialing2, VoxDialer_Mode 32 VoxDialer.Mode,
    > VoxDialer_SwingerShutdown 5 VoxDialer.SwingerShutdown,
    > VoxDialer_AC_Fail_Delay 10 VoxDialer.AC_Fail_Delay,
    > Account1Restore 5 VoxDialer.Account1Restore, Account2Restore 5 VoxDialer.Account2Restore,
    > GroundFault 5 VoxDialer.GroundFault, BlindCallDial 5 VoxDialer.BlindCallDial,
    > TestMessageFrequency 5 VoxDialer.TestMessageFrequency,
    > DSTAdjustment 5 VoxDialer.DSTAdjustment, DSTStartMonth 20 VoxDialer.DSTStartMonth,
    > DSTEndMonth 20 VoxDialer.DSTEndMonth, DSTStartWeek 15 VoxDialer.DSTStartWeek,
    > DSTEndWeek 15 VoxDialer.DSTEndWeek, DSTStartDay 20 VoxDialer.DSTStartDay,
    > DSTEndDay 20 VoxDialer.DSTEndDay, DSTStartHour 2 VoxDialer.DSTStartHour,
    > DSTEndHour 2 VoxDialer.DSTEndHour,
    > CallingPartyDisconnect2 5 VoxDialer/VoxAdvancedConfiguration.CallingPartyDisconnect,
    > DialToneTimeOut2 5 VoxDialer/VoxAdvancedConfiguration.DialToneTimeOut,
    > LineCut1Duration2 5 VoxDialer/VoxAdvancedConfiguration.LineCut1Duration,
    > LineCut2Duration2 5 VoxDialer/VoxAdvancedConfiguration.LineCut2Duration,
    > Name2 32 Events/NAC/NACEvent.Name, CID 3 Events/NAC/NACEvent.CID,
    > Event_Digit_1 1 Events/NAC/NACEvent.Event_Digit_1,
    > Event_Digit_2 1 Events/NAC/NACEvent.Event_Digit_2,
    > NAC_Restore_Code 1 Events/Restore.NAC_Restore_Code,
    > IDC_Restore_Code 1 Events/Restore.IDC_Restore_Code,
    > System_Restore_Code 1 Events/Restore.System_Restore_Code, RSI_A 20 Peripherals.RSI_A,
    > RZI1_A 20 Peripherals.RZI1_A, RZI2_A 20 Peripherals.RZI2_A, RRM1_A 20 Peripherals.RRM1_A,
    > RRM2_A 20 Peripherals.RRM2_A, RRM4_A 20 Peripherals.RRM4_A, RSI_B 20 Peripherals.RSI_B,
    > RZI1_B 20 Peripherals.RZI1_B, RZI2_B 20 Peripherals.RZI2_B, RRM1_B 20 Peripherals.RRM1_B,
    > RRM2_B 20 Peripherals.RRM2_B, RRM4_B 20 Peripherals.RRM4_B, *VoxNACEvent
    Account|\Dialer\Accounts\Account|Number 5, PrimaryPhone 32, SecondaryPhone 32, Format 10,
      > AccountCode 4, RetryTime 5, RetryCount 5, EventRestore 5
    VoxAccount|\VoxDialer\VoxAccounts\VoxAccount|Number 5, PrimaryPhone 32, SecondaryPhone 32,
      > Format 10, AccountCode 4, RetryTime 5, RetryCount 5, EventRestore 5
    NACZone|\NACZones\NACZone|Number 5, NACName 32, NACType 60, NACClass 1, Silenceable 5,
      > CMS_Trouble_Reporting 32
    IDCZone|\IDCZones\IDCZone|Number 5, IDCName 32, IDCClass 1, NAC1 5, NAC2 5, NAC3 5, NAC4 5,
      > ReportType 32, Act_Reporting 32, Trbl_Reporting 32
    SystemEvent|\Events\System\SystemEvent|Name 32, CID 3, Event_Digit_1 1, Event_Digit_2 1,
      > Dialer 32
    IDCEvent|\Events\IDC\IDCEvent|Name 32, CID 3, Event_Digit_1 1, Event_Digit_2 1
    VoxSystemEvent|\Events\VoxSystem\VoxSystemEvent|Name 32, CID 3, Act_42_Digit_1 1,
      > Act_42_Digit_2 1, Res_42_Digit_1 1, Res_42_Digit_2 1, Dialer 32
    VoxIDCEvent|\Events\VoxIDC\VoxIDCEvent|Name 32, CID 3, Act_42_Digit_1 1, Act_42_Digit_2 1,
      > Res_42_Digit_1 1, Res_42_Digit_2 1
    VoxNACEvent|\Events\VoxNAC\VoxNACEvent|Name 32, CID 3, Act_42_Digit_1 1, Act_42_Digit_2 1,
      > Res_42_Digit_1 1, Res_42_Digit_2 1
FILE VoxPanel.xtr ToCds ISO-8859-1 Panel
  |\Panel|*Account, *NACZone, *IDCZone, *SystemEvent, *IDCEvent, PanelName 32, Model 15,
    > StartDate 20, LastModified 20, Phone1 32 Phone, ResetInhibit 15, autoSignalSilenceTimer 15,
    > auxPowerReset 5, Version1 10 Version, Dialer_Version 10, Revision_Level 10, LCDMessage1 25,
    > LCDMessage2 25, MarketCode 20, Validated 3, DST 5, AccessCode 50, OldAccessCode 50,
    > ACFailDelay 5, PanelOperatingMode 20, EnablePasscode 5, AutoNACSilence 5, RRMCommonMode 20,
    > WaterFlowDelay 5, DisableLockOut 20, Name 32 Contact.Name, Address1 32 Contact.Address1,
    > Address2 32 Contact.Address2, City 32 Contact.City, State 32 Contact.State,
    > PostalCode 32 Contact.PostalCode, Country 32 Contact.Country, Phone2 32 Contact.Phone,
    > FAX 32 Contact.FAX, Email 32 Contact.Email, Comment 2000 Comment.Comment,
    > PhoneNumber 32 Dialer.PhoneNumber, CallBackRequired 5 Dialer.CallBackRequired,
    > CallBackPhone 32 Dialer.CallBackPhone, AnswerOnRingNumber 5 Dialer.AnswerOnRingNumber,
    > GUID 32 Dialer.GUID, SelfCheckDelay 5 Dialer.SelfCheckDelay,
    > SelfCheckTimeOfDay 5 Dialer.SelfCheckTimeOfDay,
    > RingTypeToAnswer 10 Dialer.RingTypeToAnswer, Version2 10 Dialer.Version,
    > PulseDialing1 5 Dialer.PulseDialing1, PulseDialing2 5 Dialer.PulseDialing2,
    > Mode 32 Dialer.Mode, SwingerShutdown 32 Dialer.SwingerShutdown,
    > AC_Fail_Delay 32 Dialer.AC_Fail_Delay, Account1Restore 5 Dialer.Account1Restore,
    > Account2Restore 5 Dialer.Account2Restore, GroundFault 5 Dialer.GroundFault,
    > BlindCallDial 5 Dialer.BlindCallDial, TestMessageFrequency 5 Dialer.TestMessageFrequency,
    > DSTAdjustment 5 Dialer.DSTAdjustment, DSTStartMonth 20 Dialer.DSTStartMonth,
    > DSTEndMonth 20 Dialer.DSTEndMonth, DSTStartWeek 15 Dialer.DSTStartWeek,
    > DSTEndWeek 15 Dialer.DSTEndWeek, DSTStartDay 20 Dialer.DSTStartDay,
    > DSTEndDay 20 Dialer.DSTEndDay, DSTStartHour 2 Dialer.DSTStartHour,
    > DSTEndHour 2 Dialer.DSTEndHour,
    > CallingPartyDisconnect 5 Dialer/AdvancedConfiguration.CallingPartyDisconnect,
    > DialToneTimeOut 5 Dialer/AdvancedConfiguration.DialToneTimeOut,
    > LineCut1Duration 5 Dialer/AdvancedConfiguration.LineCut1Duration,
    > LineCut2Duration 5 Dialer/AdvancedConfiguration.LineCut2Duration,
    > RSI_A 32 Peripherals.RSI_A, RZI1_A 32 Peripherals.RZI1_A, RZI2_A 32 Peripherals.RZI2_A,
    > RRM1_A 32 Peripherals.RRM1_A, RRM2_A 32 Peripherals.RRM2_A, RRM3_A 32 Peripherals.RRM3_A,
    > RRM4_A 32 Peripherals.RRM4_A, RSI_B 32 Peripherals.RSI_B, RZI1_B 32 Peripherals.RZI1_B,
    > RZI2_B 32 Peripherals.RZI2_B, RRM1_B 32 Peripherals.RRM1_B, RRM2_B 32 Peripherals.RRM2_B,
    > RRM3_B 32 Peripherals.RRM3_B, RRM4_B 32 Peripherals.RRM4_B, *NACEvent
    Account|\Dialer\Accounts\Account|Number 5, PrimaryPhone 32, SecondaryPhone 32, Format 5,
      > AccountCode 4, RetryTime 5, RetryCount 5, EventRestore 5
    NACZone|\NACZones\NACZone|Number 5, NACName 32, NACType 60, NACClass 10, Silenceable 5,
      > CMS_Trouble_Reporting 32
    IDCZone|\IDCZones\IDCZone|Number 5, IDCName 32, IDCClass 10, NAC1 5, NAC2 5, NAC3 5, NAC4 5,
      > ReportType 35, Act_Reporting 32, Trbl_Reporting 32, MatrixRRMRelay 20, NonLatching 5,
      > ServiceDetectorEnable 5, Coder1 5, Coder2 5, Coder3 5, Coder4 5
    SystemEvent|\Events\System\SystemEvent|Name 32, CID 3, Act_42_Digit_1 1, Act_42_Digit_2 1,
      > Res_42_Digit_1 1, Res_42_Digit_2 1, Dialer 32
    IDCEvent|\Events\IDC\IDCEvent|Name 32, CID 3, Act_42_Digit_1 1, Act_42_Digit_2 1,
      > Res_42_Digit_1 1, Res_42_Digit_2 1
    NACEvent|\Events\NAC\NACEvent|Name 32, CID 3, Act_42_Digit_1 1, Act_42_Digit_2 1,
      > Res_42_Digit_1 1, Res_42_Digit_2 1
FILE ADXPanel.xtr ToCds ISO-8859-1 ADXPanel
  |\ADXPanel|*Zone, *NACZone, *Account, *IPSetting, *SystemEvent, *Annunciator, *Loop,
    > *Correlation, *UserKey, Model 10, PanelVersion 5 Version, StartDate 10, Date 10,
    > OldPassword 44, MarketPlace 2, Language 5, ACFailDelay 8, ZoneResound 3, ResetInhibit 8,
    > AutoSignalSilence 3, DayStart 5, EventNotification 11, LCRAClass 1, PositiveAlarm 3,
    > DaylightSavings 3, RefreshRate 1, BannerLine2 20, NumberOfLoop 1, Gateway 15,
    > DSTAdjustment 2, DSTStartMonth 10, DSTEndMonth 10, DSTStartWeek 6, DSTEndWeek 6,
    > DSTStartDay 10, DSTEndDay 10, DSTStartHour 2, DSTEndHour 2, AnnunciatorClass 1,
    > PanelFirmwareVersion 8, DatabaseVersion 8, CUDBVersion 3, NightStart 5, Panel_IP 15 IP,
    > SubNetMask 15, Password 44, Level1Password 44, Level2Password 44, Connection 10,
    > AnnunciatorPassword 32, BannerLine1 20, DateFormat 8, UserKey1Type 15, UserKey2Type 15,
    > AuxReset 3, StandAlone 3, UserKey1Enabled 3, UserKey2Enabled 3, Voltage 5,
    > InSuiteAutoSignalSilenceTimer 5, PanelLockRemoteRead 5, PanelName 32, LastModified 10,
    > ContactCountry 2 Contact.Country, ContactAddress1 32 Contact.Address1,
    > ContactAddress2 32 Contact.Address2, ContactCity 32 Contact.City,
    > ContactPhone 15 Contact.Phone, ContactFAX 15 Contact.FAX, ContactEmail 32 Contact.Email,
    > ContactPostalCode 6 Contact.PostalCode, ContactState 2 Contact.State,
    > ContactName 32 Contact.Name, Comment 2000 Comment.Comment,
    > DialerPhoneNumber 32 Dialer.PhoneNumber, DialerCallBackRequired 3 Dialer.CallBackRequired,
    > DialerCallBackPhone 32 Dialer.CallBackPhone,
    > DialerAnswerOnRingNumber 1 Dialer.AnswerOnRingNumber, DialerGUID 32 Dialer.GUID,
    > DialerTransmissionTestTime 5 Dialer.TransmissionTestTime,
    > DialerDialerVersion 5 Dialer.Version, DialerPulseDialing1 5 Dialer.PulseDialing1,
    > DialerSwingerShutdown 5 Dialer.SwingerShutdown, DialerAC_Fail_Delay 7 Dialer.AC_Fail_Delay,
    > DialerAccount1Restore 3 Dialer.Account1Restore,
    > DialerAccount2Restore 3 Dialer.Account2Restore, DialerGroundFault 3 Dialer.GroundFault,
    > DialerBlindCallDial 3 Dialer.BlindCallDial,
    > DialerTestMessageFrequency 1 Dialer.TestMessageFrequency,
    > DialerCallingPartyDisconnect 2 Dialer.CallingPartyDisconnect,
    > DialerDialToneTimeOut 2 Dialer.DialToneTimeOut,
    > DialerLineCut1Duration 3 Dialer.LineCut1Duration,
    > DialerLineCut2Duration 3 Dialer.LineCut2Duration,
    > DialerDialer_RefreshRate 1 Dialer.RefreshRate,
    > DialerTransmissionTestFrequency 3 Dialer.TransmissionTestFrequency,
    > DialerRingTypeToAnswer 10 Dialer.RingTypeToAnswer,
    > DialerPulseDialing2 5 Dialer.PulseDialing2, DialerMode 12 Dialer.Mode,
    > DialerAdvanceConfiguration 10 Dialer.AdvanceConfiguration,
    > DialerDTML_Level 10 Dialer.DTML_Level, DialerDTMT_Level 10 Dialer.DTMT_Level,
    > IPDialerReceiverType 30 IPDialer.ReceiverType,
    > IPDialerReceiverNumber 4 IPDialer.ReceiverNumber, IPDialerLineNumber 4 IPDialer.LineNumber,
    > IPDialerHelloTime 3 IPDialer.HelloTime, IPDialerTimeOut 3 IPDialer.TimeOut,
    > IPDialerAccountRestoration 3 IPDialer/IPAccounts/IPAccount.AccountRestoration,
    > IPDialerIP 15 IPDialer/IPAccounts/IPAccount.IP,
    > IPDialerAccountReporting 6 IPDialer/IPAccounts/IPAccount.AccountReporting,
    > IPDialerTCPIPPort 5 IPDialer/IPAccounts/IPAccount.TCPIPPort,
    > IPDialerIPAccountNumber 10 IPDialer/IPAccounts/IPAccount.Number,
    > TCPIP_AccountID 1 TCPIP.AccountID, TCPIP_IP 15 TCPIP.IP, TCPIP_Port 5 TCPIP.TCPIPPort,
    > TCPIP_Gateway 15 TCPIP.Gateway, TCPIP_Mask 15 TCPIP.Mask,
    > TCPIP_SendRestoral 3 TCPIP.SendRestoral,
    > TCPIP_EventNotification 11 TCPIP.EventNotification, TCPIP_HelloTime 3 TCPIP.HelloTime,
    > TCPIP_ReceiverNumber 5 TCPIP.ReceiverNumber, TCPIP_LineNumber 5 TCPIP.LineNumber,
    > TCPIP_RefreshRate 3 TCPIP.RefreshRate, ComPortNumber 1 ComPort.ComPortNumber,
    > Baud 6 ComPort.Baud, DataBits 1 ComPort.DataBits, Parity 1 ComPort.Parity,
    > StopBits 1 ComPort.StopBits, ComPort_RefreshRate 1 ComPort.RefreshRate,
    > PrinterType 15 Printer.PrinterType, CallBackEnable 32 Modem.CallBackEnable,
    > Modem_RefreshRate 1 Modem.RefreshRate, CallBackNumber 10 Modem.CallBackNumber,
    > Modem_PhoneNumber 32 Modem.PhoneNumber,
    > SwingerShutDown 5 OffPremisesDefault.SwingerShutDown, *OPDEvent
    Zone|\Zones\Zone|Number 2, ZoneName 32, TroubleCorrelation 10, PreAlarmCorrelation 10,
      > ZoneType 20, CorrelationIN1 50, CorrelationIN2 50, CorrelationOUT 50, MessageLine1 20,
      > MessageLine2 20, UserKey 1, Coder1 5, Coder2 5, Coder3 5, Coder4 5, *Event
      Event|\Events\Event|Name 32, LCD 3, Printer 3, CID 3, IPAccount 12, Account 12, Zone 10
    NACZone|\NACZones\NACZone|Number 2, TroubleCorrelation 10, PreAlarmCorrelation 10, Zone 10,
      > NACType 60, NACClass 1, Silenceable 3, CMS_Trouble_Reporting 4, NACName 20,
      > MessageLine2 20, MessageLine1 20, CorrelationIN1 50, CorrelationIN2 50,
      > CorrelationOUT 50, UserKey 1, *Event
      Event|\Events\Event|Name 32, LCD 3, Printer 3, CID 3, IPAccount 12, Account 12, Zone 10
    Account|\Dialer\Accounts\Account|Number 2, RetryTime 1, RetryCount 1, EventRestore 3,
      > Format 3, PrimaryPhone 15, SecondaryPhone 15, AccountCode 4, AccountRestoration 3,
      > AccountReporting 6
    IPSetting|\IPSettings\IPSetting|ReceiverType 8 IPDialer.ReceiverType,
      > ReceiverNumber 4 IPDialer.ReceiverNumber, LineNumber 4 IPDialer.LineNumber,
      > HelloTime 3 IPDialer.HelloTime, TimeOut 3 IPDialer.TimeOut,
      > BytePool 32 IPDialer.BytePool, Number 4 IPAccount.Number, IP 15 IPAccount.IP,
      > TCPIPPort 5 IPAccount.TCPIPPort, AccountRestoration 3 IPAccount.AccountRestoration,
      > AccountReporting 6 IPAccount.AccountReporting, ID 3
    SystemEvent|\SystemEvents\SystemEvent|ID 5, Name 50, Description 20, CorrelationIN1 50,
      > CorrelationIN2 50, CorrelationOUT 50, TroubleCorrelation 10, PreAlarmCorrelation 10,
      > Zone 10, UserKey 10, UserKeyFunction 10, *Event
      Event|\Events\Event|Name 32, LCD 3, Printer 3, CID 3, IPAccount 12, Account 12, Zone 10
    Annunciator|\Annunciators\Annunciator|Number 2, LCRAClass 1, AnnunciatorType 14,
      > LabelLine1 20, Expanders 1, LabelLine2 20
    Loop|\Devices\Loops\Loop|Num 1, Mapping 3, LoopClass 1, FastGroupRange 15, *Detector,
      > *Module
      Detector|\Detectors\Detector|ParentAddress 3, ChildAddress 3, StartAddress 3,
        > ShortAddress 3, Address 3, Model 20, SerialNumber 10, TroubleCorrelation 10,
        > PreAlarmCorrelation 10, FollowOption 30, Latched 5, Follow_CO 5, Zone 10, SecZone 10,
        > DeviceType 60, AltSensitivity 6, PreAlarm 4, AltPreAlarm 4, Verification 3,
        > AltVerification 3, Sensitivity 6, MessageLine2 20, MessageLine1 20, BaseType 8,
        > Operation 60, CorrelationIN1 50, CorrelationIN2 50, CorrelationOUT 50, Input3Type 2,
        > AltOperation 60, UserKey 1, *Event
        Event|\Events\Event|Name 32, LCD 3, Printer 3, CID 3, IPAccount 12, Account 12, Zone 10
      Module|\Modules\Module|ParentAddress 3, ChildAddress 3, StartAddress 3, ShortAddress 3,
        > Address 3, Model 20, DeviceType 60, SerialNumber 10, TroubleCorrelation 10,
        > PreAlarmCorrelation 10, Verification 3, AltVerification 3, MessageLine1 20,
        > MessageLine2 20, Zone 10, SecZone 10, CorrelationIN1 50, CorrelationIN2 50,
        > CorrelationOUT 50, Input3Type 2, UserKey 1, *Event
        Event|\Events\Event|Name 32, LCD 3, Printer 3, CID 3, IPAccount 12, Account 12, Zone 10
    Correlation|\Correlations\Correlation|Number 3, Description 60, ActivationCount 5, Delay 5,
      > InSuiteSignalSilence 5, *Event
      Event|\Events\Event|Name 32, LCD 3, Printer 3, CID 3, IPAccount 12, Account 12, !Zone
    UserKey|\UserKeys\UserKey|Id 3, UserKeyFunction 30, CorrelationGroups 50,
      > CorrelationDevices 50
    OPDEvent|\OffPremisesDefault\Events\Event|Name 32, LCD 3, Printer 3, CID 3, IPAccount 12,
      > Account 12, Zone 10
'''


if __name__ == '__main__':
    main()
