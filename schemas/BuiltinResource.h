#pragma once
// The texts of the built-in documents (lookup tables, device catalog tables, transformations)
// are compiled into the program from resources/builtin/ (schemas/CMakeLists.txt). Every such
// text is 7-bit ASCII; it is handed out with CR LF line ends, exactly as it is written to a file.

#include <QString>

namespace zel {

// The text of one compiled-in document, by its path below resources/builtin/
// ("tables/tblModels.XML"). A path that is not compiled in is a fault of the program and raises
// std::logic_error.
QString BuiltinResourceText(const QString& path);

} // namespace zel
