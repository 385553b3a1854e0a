// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writing a file's whole new content so that a failure never destroys what the file held before: the
// text goes to a temporary file beside the target, which replaces the target by a rename only when
// every byte is written and flushed. Files that cannot be replaced that way (devices, pipes) are written
// in place.
#pragma once

#include <string>
#include <string_view>

#include "common/platform.h"  // WriteAll

namespace phonecheck {

// Makes text the whole content of the file named fileName, creating it when it does not exist.
//  - A regular file (or a name that does not exist yet) is replaced through a temporary file in the same
//    folder; the new file keeps the old one's permission bits (a new one gets 0666 less the umask). A
//    symbolic link is followed and its target replaced; the link stays.
//  - A device, pipe or other special file is opened and written in place, never replaced; a pipe that
//    has no reader fails at once instead of waiting.
//  - When the folder takes no new files but the existing file itself may be written, it is written in
//    place.
// Throws Error "Cannot create file <fileName>" when the file cannot be created or opened for writing (it
// is then unchanged), and Error "Stream write error" when writing or flushing fails (a full disk): a
// replaced file is then unchanged and no temporary file is left; a file written in place holds what was
// written before the failure.
void ReplaceFileWith(const std::string& fileName, std::string_view text);

// WriteAll, or Error "Stream write error" whose detail names what fd stands for and the system's reason
// ("standard output: No space left on device").
void WriteWholeText(int fd, std::string_view text, const std::string& name);

}  // namespace phonecheck
