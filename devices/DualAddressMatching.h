#pragma once
// Dual-address matching, run after a read from an addressable panel: the devices read carry
// only their own addresses, so every device gets the Start_Address of the group it belongs to,
// and the two halves of each dual-address device are linked through Parent_Address and
// Child_Address.
//
// Each loop (1 to the panel's number of loops) is walked in list order with a running start
// address, set again for every loop:
//   - a remote zone interface is passed over: nothing of it changes;
//   - the addresses of a releasing module (model 43) share the first one's address, group by
//     group of the model's number of addresses;
//   - any other device starts at its own address;
//   - a device of a multi-address model (a row of the catalog's models table in use with
//     NumberAddresses above 1) whose serial number is even is paired with the device of the same
//     loop whose serial number differs only in bit 0: the partner takes the running start
//     address, the even half names the partner in Child_Address (Parent_Address 0), the partner
//     names the even half in Parent_Address (Child_Address 0). A half paired so, met later in
//     the walk, keeps that start address, so both halves share it in either list order.
// A Serial_Number that is not ten decimal digits leaves its device unpaired; a partner that is
// not on the loop is no error either. The values reach the panel document through the devices'
// setters.

namespace zel {

class TADXPanel;

// Without a device catalog no model counts as multi-address (a warning is logged); the start
// addresses are still set.
void MatchDualAddressDevices(TADXPanel& panel);

} // namespace zel
