#pragma once
// The advert layer's settings, with units. Plain data; tests shrink the timings through it.

#include <string>

#include "engine/time_kind.h"

namespace store {

struct AdvertsConfig {
  // The first network's SDK key (86 URL-safe characters) and ad units.
  std::string applovin_sdk_key =
      "tessoria-desktop-stand-in-sdk-key-000000000000000000000000000000000000000000000000000";
  std::string applovin_interstitial_unit = "applovin-interstitial";
  std::string applovin_rewarded_unit = "applovin-rewarded";
  std::string yandex_interstitial_unit = "yandex-interstitial";
  std::string yandex_rewarded_unit = "yandex-rewarded";
  std::string admob_interstitial_unit = "admob-interstitial";
  std::string admob_rewarded_type1_unit = "admob-rewarded-1";
  std::string admob_rewarded_type2_unit = "admob-rewarded-2";

  // The pause before the second and third networks load again after a failure.
  engine::Seconds pause_before_load = engine::Seconds(20.0);
  // How often every network without a ready rewarded advert is asked for one.
  engine::Seconds rewarded_watch_period = engine::Seconds(20.0);
  // The first network's back-off after failed loads: 2^min(this, failures) seconds.
  int max_backoff_exponent = 6;

  // The longest an advert on screen may go without closing before the client takes it as
  // closed (a network that never reports its close must not hold up the player).
  engine::Seconds rewarded_close_timeout = engine::Seconds(180.0);
  engine::Seconds interstitial_close_timeout = engine::Seconds(90.0);
  // How long after a rewarded advert's close its reward may still arrive and count.
  engine::Seconds reward_after_close = engine::Seconds(1.0);
};

}  // namespace store
