#pragma once
#include <string>

#include "engine/services/PlatformService.h"

namespace engine {

// What goes to the native share sheet.
struct ShareRequest {
    std::string file_path;
    std::string mime_type;
    std::string subject;
    std::string text;
    std::string title;  // the chooser's title

    ShareRequest& add_file(const std::string& path, const std::string& mime = {}) {
        file_path = path;
        mime_type = mime;
        return *this;
    }
    ShareRequest& set_subject(const std::string& s) {
        subject = s;
        return *this;
    }
    ShareRequest& set_text(const std::string& t) {
        text = t;
        return *this;
    }
    ShareRequest& set_title(const std::string& t) {
        title = t;
        return *this;
    }
};

// The platform's native share sheet.
class ShareSheet : public PlatformService {
public:
    virtual void open(const ShareRequest& request) = 0;
};

}  // namespace engine
