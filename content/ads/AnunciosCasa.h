#pragma once

#include <vector>

#include "engine/ads/HouseInterstitialAd.h"

namespace content {

// The game's own adverts, served one after the other: the cheapest car the player has not
// unlocked yet (with its category, power and price), and the rally-cross races. Each page is
// built when its advert shows, so it tells of the player's catalogue and language of that
// moment.
std::vector<engine::HouseCreative> AnunciosCasa();

}  // namespace content
