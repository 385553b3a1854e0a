// Reading a whole file into memory in one piece, the way every text reader of the tool takes its input.
#pragma once

#include <string>

namespace phonecheck {

// Gives every byte of the regular file fileName, unchanged. Throws FileOpenError("Cannot open file
// <fileName>", the name exactly as passed) when the file does not exist, cannot be opened or read, or is
// not a regular file (a folder, a device, a pipe): nothing but a plain file is ever read, so a name can
// never make the reader wait on a pipe or read endlessly from a device.
std::string ReadWholeFile(const std::string& fileName);

}  // namespace phonecheck
