#pragma once
#include <vector>

#include "engine/services/ShareSheet.h"

namespace engine {

// Records every request handed to the share sheet.
class FakeShareSheet : public ShareSheet {
public:
    void open(const ShareRequest& request) override { opened.push_back(request); }
    std::vector<ShareRequest> opened;
};

}  // namespace engine
