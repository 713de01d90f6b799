#pragma once
// The "Transform Functions" check of an addressable panel: every block and record a write would
// send is built once (and copied under Downloaded), without a panel. The panel's
// Database_Version is what it was when the check ends, also when it fails.

namespace zel {

class TADXPanel;

void SaveAllDataToTestTranformProcedures(TADXPanel& panel);

} // namespace zel
