#pragma once
#include <string>

namespace game {

// One row of the player level table: the row number shown to the player, its coin multiplier, the
// dollars to earn from the previous row and the dollars earned in total to reach it.
class level_info {
public:
    int level = 0;
    double gain_percent = 1;
    float usd_request = 0;
    float usd_request_total = 0;

    level_info() = default;
    level_info(int level_, double gain_percent_, float usd_request_, float usd_request_total_)
        : level(level_),
          gain_percent(gain_percent_),
          usd_request(usd_request_),
          usd_request_total(usd_request_total_) {}

    // "level {0}, gain_percent {1}, usd_request {2}, usd_request_total {3}"
    std::string to_string() const;
};

}  // namespace game
