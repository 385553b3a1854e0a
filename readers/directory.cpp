#include "readers/directory.h"

namespace phonecheck {

std::vector<std::uint16_t> Directory;
std::int32_t DirectoryCount = 0;

}  // namespace phonecheck
