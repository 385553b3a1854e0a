#include "app/application_title.h"

namespace phonecheck::app {

std::string ApplicationTitle(const std::string& executablePath) {
    const std::size_t slash = executablePath.rfind('/');
    std::string title = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    const std::size_t dot = title.find('.');
    if (dot != std::string::npos) {
        title.erase(dot);
    }
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z') {
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
        }
    }
    return title;
}

}  // namespace phonecheck::app
