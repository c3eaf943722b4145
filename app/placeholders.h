#pragma once
// The built-in placeholder table: 17 rows of {key, value}. A key is a word in square brackets
// that the invoice templates contain where the value belongs, such as "[invoiceNr]". No key lies
// inside another and no value holds "[" or "]", so the order in which the rows are replaced does
// not change the page. Row 14's value begins with the byte 0x80, the euro sign in Windows-1252.

#include "rt/array.h"

namespace app {

// A new table with the 17 rows in their fixed order; each call builds a new one.
[[nodiscard]] rt::ArrayRef PLACEHOLDERS();

} // namespace app
