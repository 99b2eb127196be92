#pragma once
#include <string>

namespace e2e {

// The share of pixels of two pictures (PNG files) with a colour channel off by more than
// `channel_tolerance`; 1 when they cannot be compared (unreadable, or of different sizes).
double differing_share(const std::string& a_path, const std::string& b_path, int channel_tolerance);

}  // namespace e2e
