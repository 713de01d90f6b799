#pragma once
// Where a text sits across the width of its cell: one meaning for the report pages and for the
// program's own grids.

namespace zel {

enum class TTextAlign { Left, Center, Right };

} // namespace zel
