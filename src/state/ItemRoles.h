#pragma once

#include <cstddef>

// The items that a rule singles out, by their index in the record's arrays. The content numbers every
// course, shop item and job (the itemIndex of StudyItem<N> and ShopItem<N>, the workIndex of Work<N> in
// scene.json) and names and describes it in the language tables (UI_StudyName<N>, ShopItem<N>, ...); the
// course that builds the click bot is the one the content describes as such. Each role has one name
// here, so moving a role to another item is one change in the content and one here.
namespace ItemRoles {

// "Build a Click Bot": once bought, the one-second tick clicks for the player and presses on the
// central object count no more.
inline constexpr size_t kClickBotCourse = 9;
// "Coupon Hunting": every level lowers the shop's prices and raises the daily limit of click cash.
inline constexpr size_t kDiscountCourse = 5;
// "Time Management": every level shortens the work periods.
inline constexpr size_t kShorterShiftsCourse = 7;
// The cat archive: the last of the shop items the first prestige asks to max; once it is at 400 before
// any prestige, each start brings the prestige tip.
inline constexpr size_t kPrestigeTipShopItem = 5;

}  // namespace ItemRoles
