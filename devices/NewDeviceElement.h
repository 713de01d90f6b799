#pragma once
// The element of a loop device that is added: its attributes in their stored order, written from
// the device's own values (its store not bound yet, so its getters answer from its fields), the
// flags and event texts it was given before it had an element as their setters would have stored
// them, and its eight events, each with the defaults of its kind unless given.

#include "devices/PropDevice.h"
#include "schemas/XmlNode.h"

#include <span>

namespace zel {

// The property names of a new element's attributes, in their stored order.
std::span<const char* const> NewDeviceAttributeOrder(bool detector);

// Fills the new Detector or Module element of the device (appended in one pass when it has no
// attribute yet, else written attribute by attribute) and appends its events; awaited: what the
// device was given while it awaited the element, or null.
void WriteNewDeviceElement(TXMLNode& element, TPropDevice* device, bool detector,
                           const TPropDevice::TAwaitedElement* awaited);

// Writes what WriteNewDeviceElement writes into a new element over an element of that form (the
// same attributes in the same order, the Events list of eight entries and nothing else), such as
// the element of a device that went, kept aside: only the texts that differ are written, and the
// element ends as a new one would. False when it has another form; it may then be partly written.
bool OverwriteDeviceElement(pugi::xml_node element, TPropDevice* device, bool detector,
                            const TPropDevice::TAwaitedElement* awaited);

} // namespace zel
