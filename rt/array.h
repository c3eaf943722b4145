#pragma once
// The run-time's dynamic arrays of texts. An array is a shared object: whoever is handed an
// ArrayRef works on the very same rows as the one who made it, never on a copy.
//
//   rt::ArrayRef table = rt::newArray({{"[date]", "29-07-2021"}});
//   rt::ArrayRef same = table;           // same.get() == table.get()

#include <memory>
#include <string>
#include <vector>

namespace rt {

using Row = std::vector<std::string>;
using Array = std::vector<Row>;
using ArrayRef = std::shared_ptr<Array>;

[[nodiscard]] inline ArrayRef newArray(Array rows = {}) {
    return std::make_shared<Array>(std::move(rows));
}

} // namespace rt
