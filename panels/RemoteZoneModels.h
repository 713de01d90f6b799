#pragma once
// The device models that are remote zone interfaces, by their model code (the ordinal of the
// device model enumeration), as the device editors and checks ask for them.

namespace zel {

// Models 73, 74, 76 to 79, 85 and 86.
constexpr bool IsRemoteZoneModel(int model)
{
    return model == 73 || model == 74 || (model >= 76 && model <= 79) || model == 85 || model == 86;
}

// The remote zone interfaces with an input: models 76, 77, 85 and 86.
constexpr bool IsRemoteZoneInputModel(int model)
{
    return model == 76 || model == 77 || model == 85 || model == 86;
}

// The output parts of the remote zone interfaces (two addresses after the sixteen of their
// input part): models 73, 74, 78 and 79.
constexpr bool IsRemoteZoneOutputModel(int model)
{
    return model == 73 || model == 74 || model == 78 || model == 79;
}

} // namespace zel
