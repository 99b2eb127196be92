#pragma once

namespace game {

// A coin pack sold for gold: the gold price and the extra share of coins (0.05 is 5 % more).
class exchange_offer {
public:
    float price = 0;
    float bonus = 0;

    exchange_offer() = default;
    exchange_offer(float price_, float bonus_) : price(price_), bonus(bonus_) {}

    // Coins the pack gives at the player's current level: price x 8000 x (gain + 1) x (bonus + 1) x 5,
    // the bonus sum in single precision and the product in double.
    double get_coin_amount() const;
    // Dollar value of the gold paid (price x 0.08).
    float get_unit_value() const;
    // Pays the price in gold and credits the coins; false, with nothing changed, when the gold is short.
    // `id` is the offer's number, 1 to 3.
    bool buy(int id) const;
};

}  // namespace game
