// The failures the core raises. Every failure is an exception that carries the message the user is
// shown; the core never catches them, the window and the command line show them.
#pragma once

#include <stdexcept>
#include <string>

namespace phonecheck {

// Base of every failure the tool reports: what() is the message exactly as the user should read it.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A file that should be read cannot be opened (missing, a folder, access denied, gone before it was read).
class FileOpenError : public Error {
  public:
    explicit FileOpenError(const std::string& fileName) : Error("Cannot open file " + fileName) {}
};

// A text is not one of the integer forms TextToInt accepts, or its value is out of range.
class ConvertError : public Error {
  public:
    explicit ConvertError(const std::string& text) : Error("'" + text + "' is not a valid integer value") {}
};

}  // namespace phonecheck
