#pragma once
#include <string>

namespace game {

// A dollar value split into the two currencies: whole gold units and the rest as coins.
class reward_split {
public:
    float usd_total = 0;
    float usd_hard = 0;
    float usd_soft = 0;
    float hard_amount = 0;
    double soft_amount = 0;

    reward_split() = default;
    reward_split(float usd_total_, float usd_hard_, float usd_soft_, float hard_amount_, double soft_amount_)
        : usd_total(usd_total_),
          usd_hard(usd_hard_),
          usd_soft(usd_soft_),
          hard_amount(hard_amount_),
          soft_amount(soft_amount_) {}

    // "${usd_total}, {hard_amount} hard, {soft_amount} soft, ${usd_hard} hard, ${usd_soft} soft"
    std::string to_string() const;
};

}  // namespace game
