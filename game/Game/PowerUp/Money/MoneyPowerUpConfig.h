#pragma once
#include <cstdint>

#include "engine/assets/ConfigAsset.h"

namespace Game::PowerUp::Money {

// What a money pick-up pays into the wallet.
class MoneyPowerUpConfig : public engine::ConfigAsset {
public:
    int32_t extraMoney = 10;  // coins

    int32_t ExtraMoney() const { return extraMoney; }
};

}  // namespace Game::PowerUp::Money
