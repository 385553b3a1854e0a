// The RK number form: a 32-bit compressed number used by the RK and MULRK cell records.
#pragma once

#include <cstdint>

namespace phonecheck::spreadsheet::xls {

// Decodes an RK value. Bit 1 set: the upper 30 bits are a signed integer; clear: they are the upper 30
// bits of an IEEE double whose lower 34 bits are zero. Bit 0 set: the value is then divided by 100.
double DecodeRk(std::uint32_t rk);

}  // namespace phonecheck::spreadsheet::xls
