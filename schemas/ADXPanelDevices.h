/*
 * Gives typed access to the XML elements of loop devices and user keys, with values handled as
 * text. Detectors and modules draw their common attributes from one macro, so an attribute added
 * there appears on both, and each class then declares what differs. The path runs from Devices
 * through Loops to a Loop and on into its separate Detectors and Modules; UserKeys is a tree of
 * its own. Inner types come first because the collections and parents name them. Both helper
 * macros are undefined at the end, so a further device element must be declared before that point.
 */
#pragma once
// What lies on the addressable panel's loops and behind its user keys: Devices/Loops with
// the detectors and modules of each loop, and UserKeys. Loop n is item n - 1 of Loops and
// user key n item n - 1 of UserKeys; devices are found by their Address, not by position.
//
// The device elements are bound here; the panel models write and read their attributes on
// behalf of the loop device objects and strip or restore the enumeration prefixes.

#include "schemas/ADXPanelPoints.h"

// A detector's correlation masks: optional value text that reads "0" when missing or empty.
#define ZEL_ADX_MASK_OR_ZERO(Name)                                                                 \
    QString Get_##Name() const                                                                     \
    {                                                                                              \
        const QString value = ReadString(#Name, ::zel::TXMLValueKind::OptionalValueText);          \
        return value.isEmpty() ? QStringLiteral("0") : value;                                      \
    }                                                                                              \
    void Set_##Name(const QString& value) { WriteString(#Name, value, ::zel::TXMLValueKind::OptionalValueText); }

// The attributes detectors and modules share, apart from the correlation masks.
#define ZEL_ADX_DEVICE_ATTRIBUTES                                                                  \
    ZEL_XML_VALUE_TEXT(Address)                                                                    \
    ZEL_XML_VALUE_TEXT(TroubleCorrelation)                                                         \
    ZEL_XML_VALUE_TEXT(PreAlarmCorrelation)                                                        \
    ZEL_XML_VALUE_TEXT(Zone)                                                                       \
    ZEL_XML_VALUE_TEXT(SecZone)                                                                    \
    ZEL_XML_TEXT(Model)                                                                            \
    ZEL_XML_TEXT(DeviceType)                                                                       \
    ZEL_XML_VALUE_TEXT(SerialNumber)                                                               \
    ZEL_XML_TEXT(MessageLine1)                                                                     \
    ZEL_XML_TEXT(MessageLine2)                                                                     \
    ZEL_XML_TEXT(Verification)                                                                     \
    ZEL_XML_TEXT(AltVerification)                                                                  \
    ZEL_XML_VALUE_TEXT(DevTypeListID)                                                              \
    ZEL_XML_VALUE_TEXT(DependentAddress)                                                           \
    ZEL_XML_VALUE_TEXT(NumberAddresses)                                                            \
    ZEL_XML_VALUE_TEXT(PanelModelID)                                                               \
    ZEL_XML_VALUE_TEXT(ModelID)                                                                    \
    ZEL_XML_TEXT(IsInput)                                                                          \
    ZEL_XML_TEXT(IsOutput)                                                                         \
    ZEL_XML_VALUE_TEXT(FamilyType)                                                                 \
    ZEL_XML_VALUE_TEXT(HardwareType)                                                               \
    ZEL_XML_VALUE_TEXT(Personality)                                                                \
    ZEL_XML_VALUE_TEXT(InputType)                                                                  \
    ZEL_XML_VALUE_TEXT(TroubleType)                                                                \
    ZEL_XML_VALUE_TEXT(Input2Type)                                                                 \
    ZEL_XML_VALUE_TEXT(AltInputType)                                                               \
    ZEL_XML_VALUE_TEXT(AltPersonality)                                                             \
    ZEL_XML_VALUE_TEXT(AltInput3Type)                                                              \
    ZEL_XML_VALUE_TEXT(AltOperation)                                                               \
    ZEL_XML_VALUE_TEXT(Operation)                                                                  \
    ZEL_XML_VALUE_TEXT(Input3Type)                                                                 \
    ZEL_XML_VALUE_TEXT(ModTimers)                                                                  \
    ZEL_XML_TEXT(Mapped)                                                                           \
    ZEL_XML_TEXT(Verified)                                                                         \
    ZEL_XML_VALUE_TEXT(NodeType)                                                                   \
    ZEL_XML_TEXT(Balanced)                                                                         \
    ZEL_XML_TEXT(EOLAnchor)                                                                        \
    ZEL_XML_VALUE_TEXT(NextAddr)                                                                   \
    ZEL_XML_VALUE_TEXT(level)                                                                      \
    ZEL_XML_VALUE_TEXT(MLinkId)                                                                    \
    ZEL_XML_VALUE_TEXT(CardAddr)                                                                   \
    ZEL_XML_TEXT(ProductionDate)                                                                   \
    ZEL_XML_TEXT(MaintenanceDate)                                                                  \
    ZEL_XML_VALUE_TEXT(Dirty)                                                                      \
    ZEL_XML_TEXT(CoLifeTime)                                                                       \
    ZEL_XML_TEXT(Communicating)                                                                    \
    ZEL_XML_TEXT(Programmed)                                                                       \
    ZEL_XML_VALUE_TEXT(InternalTroubleBits)                                                        \
    ZEL_XML_VALUE_TEXT(StateBits)                                                                  \
    ZEL_XML_VALUE_TEXT(ShortAddress)                                                               \
    ZEL_XML_VALUE_TEXT(ParentAddress)                                                              \
    ZEL_XML_VALUE_TEXT(ChildAddress)                                                               \
    ZEL_XML_VALUE_TEXT(StartAddress)                                                               \
    ZEL_XML_VALUE_TEXT(Group)                                                                      \
    ZEL_XML_VALUE_TEXT(UserKey)                                                                    \
    ZEL_XML_TEXT(UserKeyType)                                                                      \
    ZEL_XML_VALUE_TEXT(UserKeyFunction)                                                            \
    ZEL_XML_VALUE_TEXT(MappingMessageCounter)                                                      \
    ZEL_XML_VALUE_TEXT(ResponseCurrent)                                                            \
    ZEL_XML_VALUE_TEXT(DailyRetries)                                                               \
    ZEL_XML_VALUE_TEXT(HourlyRetries)                                                              \
    ZEL_XML_VALUE_TEXT(Coder1)                                                                     \
    ZEL_XML_VALUE_TEXT(Coder2)                                                                     \
    ZEL_XML_VALUE_TEXT(Coder3)                                                                     \
    ZEL_XML_VALUE_TEXT(Coder4)                                                                     \
    ZEL_XML_OPTIONAL_TEXT(BytePool)                                                                \
    ZEL_XML_CHILD(TXMLEventsType, Events)

namespace zel {

// One addressable detector (77 attributes).
class TXMLDetectorType : public TXMLNode {
    // The 77 attributes are 66 from the shared list, three correlation masks and eight
    // detector-only ones; the Events child is an element and is not counted. The mask getters turn
    // an empty result into "0", so a caller cannot tell a missing mask from one stored as "0". The
    // setters do no such conversion: setting an empty text passes it on unchanged, and the next
    // read gives "0" if nothing is stored. The macro uses the member name as the attribute name,
    // so renaming a mask member changes which attribute is read and written.
    ZEL_XML_ELEMENT("Detector")
    ZEL_ADX_DEVICE_ATTRIBUTES
    ZEL_ADX_MASK_OR_ZERO(CorrelationIN1)
    ZEL_ADX_MASK_OR_ZERO(CorrelationIN2)
    ZEL_ADX_MASK_OR_ZERO(CorrelationOUT)
    ZEL_XML_TEXT(Sensitivity)      // TSarnaSensitivity without "sg"
    ZEL_XML_TEXT(AltSensitivity)
    ZEL_XML_TEXT(PreAlarm)         // TSarnaPreAlarm without "pa"
    ZEL_XML_TEXT(AltPreAlarm)
    ZEL_XML_TEXT(BaseType)
    ZEL_XML_DEFAULTED(FollowOption, "Follow_Head")
    ZEL_XML_DEFAULTED(Latched, "No")
    ZEL_XML_DEFAULTED(Follow_CO, "No")
};
using IXMLDetector = TXMLDetectorType;

// Position says nothing about the address. With detectors at addresses 3 and 7, item 0 is address
// 3 and item 1 is address 7, so a lookup has to compare Address on the items rather than index by
// it.
class TXMLDetectorsType : public TXMLNodeCollection<TXMLDetectorType> {
    ZEL_XML_ELEMENT("Detectors")
};
using IXMLDetectors = TXMLDetectorsType;

// One addressable module (69 attributes): a detector's without the eight detector-only ones,
// and correlation masks that are plain value text.
class TXMLModuleType : public TXMLNode {
    // The same 66 shared attributes plus three masks make 69. The masks carry the same names as a
    // detector's but go through the general value-text macro, without the "0" substitution defined
    // in this header, so code that handles both device kinds should not assume that an absent mask
    // reads alike on each. Sensitivity, pre-alarm, base, follow and latch settings have no
    // accessor here and must be reached through the detector type.
    ZEL_XML_ELEMENT("Module")
    ZEL_ADX_DEVICE_ATTRIBUTES
    ZEL_XML_VALUE_TEXT(CorrelationIN1)
    ZEL_XML_VALUE_TEXT(CorrelationIN2)
    ZEL_XML_VALUE_TEXT(CorrelationOUT)
};
using IXMLModule = TXMLModuleType;

// Kept apart from the detectors of the same loop. A search by address that does not know the
// device kind has to go through both collections, since neither one refers to the other.
class TXMLModulesType : public TXMLNodeCollection<TXMLModuleType> {
    ZEL_XML_ELEMENT("Modules")
};
using IXMLModules = TXMLModulesType;

// Holds the loop's own settings beside its two device lists. Num is stored as an attribute, yet
// the loop is located by its place in Loops, so the two should agree: the element at item 1 is
// loop 2. FastGroupRange is kept without its "gr" prefix, which must be put back before the text
// is matched against the enumeration's names.
class TXMLLoopType : public TXMLNode {
    ZEL_XML_ELEMENT("Loop")
    ZEL_XML_VALUE_TEXT(Num)
    ZEL_XML_TEXT(Mapping)
    ZEL_XML_TEXT(LoopClass)
    ZEL_XML_TEXT(FastGroupRange)   // TLoopFastGroupRange without "gr"
    ZEL_XML_CHILD(TXMLDetectorsType, Detectors)
    ZEL_XML_CHILD(TXMLModulesType, Modules)
};
using IXMLLoop = TXMLLoopType;

// Because position gives the loop number, removing or inserting an element renumbers those behind
// it. If the first Loop were taken out, loop 2 would move to item 0 and be read as loop 1,
// together with all its devices.
class TXMLLoopsType : public TXMLNodeCollection<TXMLLoopType> {
    ZEL_XML_ELEMENT("Loops")
};
using IXMLLoops = TXMLLoopsType;

// A wrapper with no attributes of its own; a device is reached through Loops and its Loop, and no
// list here spans the loops.
class TXMLDevicesType : public TXMLNode {
    ZEL_XML_ELEMENT("Devices")
    ZEL_XML_CHILD(TXMLLoopsType, Loops)
};
using IXMLDevices = TXMLDevicesType;

// Describes a key on the panel side. The device elements have UserKey, UserKeyType and
// UserKeyFunction attributes of their own, and nothing in these bindings ties the two together, so
// changing one leaves the other as it was. The function text lacks its "uf" prefix here.
class TXMLUserKeyType : public TXMLNode {
    ZEL_XML_ELEMENT("UserKey")
    ZEL_XML_VALUE_TEXT(Id)
    ZEL_XML_VALUE_TEXT(UserKeyFunction)     // TUserKeyFunction without "uf"
    ZEL_XML_VALUE_TEXT(CorrelationGroups)
    ZEL_XML_VALUE_TEXT(CorrelationDevices)
};
using IXMLUserKey = TXMLUserKeyType;

// The place in the list is the key number, so a key without a use still needs its element:
// dropping item 0 would make key 2 answer as key 1. Id is a separate stored value and does not
// move an element.
class TXMLUserKeysType : public TXMLNodeCollection<TXMLUserKeyType> {
    ZEL_XML_ELEMENT("UserKeys")
};
using IXMLUserKeys = TXMLUserKeysType;

} // namespace zel

#undef ZEL_ADX_DEVICE_ATTRIBUTES
#undef ZEL_ADX_MASK_OR_ZERO
