// A scratch folder for the files a benchmark writes, removed with everything in it when it goes.
#pragma once

#include <string>

namespace phonecheck::bench {

class ScratchFolder {
  public:
    // Makes a new folder under $TMPDIR (or /tmp); throws std::runtime_error when it cannot.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The full path of name inside the folder.
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

}  // namespace phonecheck::bench
