#pragma once
#include "engine/services/ShareSheet.h"

namespace engine {

// The share sheet on the desktop: there is none; the log says what would be shared, on one line.
class DesktopShareSheet : public ShareSheet {
public:
    void open(const ShareRequest& request) override;
    // share sheet: file "<path>" subject "<...>" text "<...>" title "<...>" (texts JSON-quoted).
    static std::string describe(const ShareRequest& request);
};

}  // namespace engine
