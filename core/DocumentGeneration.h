#pragma once
// A count of the changes made to any configuration document of the program: every write of an
// attribute or element text, every element added or removed, every document loaded. An object
// that pulled a value when the count stood at n holds what the document holds as long as the
// count still stands at n, so it need not pull again.

#include <QtGlobal>

namespace zel {

namespace detail {
extern quint64 gDocumentGeneration;
}

inline quint64 DocumentGeneration() { return detail::gDocumentGeneration; }
inline void DocumentChanged() { ++detail::gDocumentGeneration; }

} // namespace zel
