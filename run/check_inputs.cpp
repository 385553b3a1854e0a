#include "run/check_inputs.h"

#include "common/file_identity.h"

namespace phonecheck {

CheckInputs::CheckInputs(const std::string& cosFile, const std::string& directoryFile,
                         const std::string& tabFile) {
    m_files = {{"Cos.dat file", cosFile}, {"Directory file", directoryFile}, {"Tab file", tabFile}};
}

const InputFile* CheckInputs::SameFileAs(const std::string& target) const {
    const std::optional<FileIdentity> targetIdentity = IdentityOf(target);
    if (!targetIdentity) {
        return nullptr;
    }
    for (const InputFile& input : m_files) {
        if (IdentityOf(input.name) == targetIdentity) {
            return &input;
        }
    }
    return nullptr;
}

}  // namespace phonecheck
