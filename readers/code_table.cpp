#include "readers/code_table.h"

#include <algorithm>

namespace phonecheck {

CodeTableEntries CodeTable{};

bool CodeTableHasNumbers() {
    return std::ranges::any_of(CodeTable, [](std::uint16_t number) { return number != 0; });
}

}  // namespace phonecheck
