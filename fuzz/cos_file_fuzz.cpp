// Feeds arbitrary bytes to the Cos.dat reader (FillCodeTable over SplitTextLines): any input must fill
// CodeTable or end in a ConvertError. Either way every entry must be a number of at most four decimal
// digits or 0, with nothing left over from the table's earlier contents.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/errors.h"
#include "fuzz/fuzz_check.h"
#include "readers/code_table.h"
#include "readers/cos_file.h"

namespace {

constexpr std::uint16_t kLeftOver = 0xFFFF;  // what an earlier reading left; never a four-digit number
constexpr std::uint16_t kLargestNumber = 9999;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    phonecheck::CodeTable.fill(kLeftOver);
    try {
        phonecheck::FillCodeTable(phonecheck::SplitTextLines(bytes));
    } catch (const phonecheck::ConvertError&) {
    }
    phonecheck::fuzz::Check(std::all_of(phonecheck::CodeTable.begin(), phonecheck::CodeTable.end(),
                                        [](std::uint16_t number) { return number <= kLargestNumber; }),
                            "every CodeTable entry is 0 or a number of four decimal digits");
    return 0;
}
