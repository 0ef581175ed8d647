#pragma once
#include "platform/store/Store.hpp"

// What a skin is paid with.
enum class SkinCurrency { Coins, Crystals };

// Takes `price` from the shared balance of `currency` when the balance is as large or larger, and
// stores the lowered balance at once, so that a crash right after paying cannot keep both the skin
// and the money. False (and nothing changed) when the balance is too small.
bool payForSkin(platform::Store& store, SkinCurrency currency, int price);
