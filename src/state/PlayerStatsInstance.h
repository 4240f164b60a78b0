#pragma once

#include <array>
#include <cstdint>
#include <string>

// The player's whole persistent game state: one plain record whose fields every component reads and
// writes directly. The declaration order is also the key order of the save file (state/SaveCodec.h),
// and the field names are its keys, so neither may change.
//
// A default-constructed record is a fresh game. Strings without a value are empty. Arrays never change
// their length; components index them only below it.
//
// Units: amounts, gains and prices are doubles; boosters and multipliers are single-precision floats.
// `lastTime`, `savedCheatTime` and `secondsInWorkLeft` are Unix seconds; the fields ending in `Day` are a
// day of the month (1 to 31) of the local date, 0 meaning never.
struct PlayerStatsInstance {
    int32_t actuaCashLimitDay = 0;          // day the daily click-cash limit was last reset
    double actualAttenionIdleGain = 0;      // attention per second before boosters
    double actualAttention = 0;             // the main score
    double actualAttentionClickGain = 1.0;  // attention per counted click before boosters
    int32_t actualBirdDay = 0;              // day the bird was last pressed
    double actualCash = 0;
    double actualCashIdleGain = 0;  // cash per second
    int32_t actualClickJoke = 0;    // number of the next click joke
    int32_t actualClicks = 0;       // counted presses on the central object
    int32_t actualDecision = 0;     // number of the next decision event
    int32_t actualInformation = 0;  // number of the next unlock message
    int32_t actualQuest = 0;        // number of the current quest
    int32_t actualQuestion = 0;     // number of the next quiz question
    int32_t actualRank = 0;         // 0 = no rank yet
    int32_t birdJoke = 0;           // number of the next bird joke (birds pressed)
    bool boughtAnswer = false;      // the current quiz answer has been bought
    double cashEarnedLimit = 0;     // cash earned today from click cash bonuses
    std::string characterCity;      // lower case
    int32_t characterId = 0;
    std::string characterNick;  // lower case
    float clickAttentionBooster = 1;
    int32_t dailyRewardDay = 0;                  // day of the last daily reward claim
    int32_t daysPlayed = 0;                      // starts on a day of month other than the previous start
    int32_t deletedAccounts = 0;                 // prestige resets done
    std::array<int32_t, 25> DoneRisikActions{};  // per risky action, times it succeeded
    std::string gameLanguage;                    // "en" or "pl"
    std::string gender;                          // "Male" or "Female"
    bool givedLennyBoost = false;                // the one-time face bonus has been granted
    int32_t givedMaxUpgradeLevels = 0;           // extra levels on every shop item's maximum
    float idleAttentionBooster = 1;
    int32_t lastPlayDay = 0;                 // day of the last start
    int32_t lastRisikActionDay = 0;          // day of the last risky action
    int64_t lastTime = 0;                    // Unix seconds of the last save or resume
    std::array<int32_t, 100> lennyUnlock{};  // per collectible face, 1 once unlocked
    bool lowerSettings = false;              // reduced graphics quality
    int32_t maxIdeGainDay = 1;               // most days of time away that offline gain pays for
    bool menuFade = true;                    // panel animations on
    float musicVolume = 0;                   // handed unchanged to the music mixer
    float nightClickMultipler = 1;           // 2 during night hours, otherwise 1
    bool particlesEnabled = true;            // kept in the save only
    int32_t playerAbuse = 0;                 // 1 while the device clock is behind the latest seen
    int32_t questionAnswerDay = 0;           // day of the last quiz answer
    int32_t ratedGame = 0;                   // 0 prompt not shown, 1 shown, 2 store page opened
    int64_t savedCheatTime = 0;              // latest clock value seen, Unix seconds
    int64_t secondsInWorkLeft = 0;           // Unix seconds when the running work ends; 0 = none
    std::array<int32_t, 35> secretUnlock{};  // per hidden treasure, its progress count
    float sfxVolume = 1;                     // 0 to 1
    std::array<double, 25> shopGivedAttentionClickGain{};  // per shop item, click gain added so far
    std::array<double, 25> shopGivedAttentionIdleGain{};   // per shop item, idle gain added so far
    std::array<double, 25> shopGivedCashIdleGain{};        // per shop item, cash idle gain added so far
    float shopPriceMultipler = 1;                          // multiplier of all shop prices
    std::array<int32_t, 25> shopProgress{};                // per shop item, its level
    std::array<float, 25> shopProgressMultipler{};         // per shop item, extra gain factor
    bool showedDonut = false;
    bool showedOnion = false;
    bool showedOrange = false;
    bool showedPlusTip = false;
    bool showedSatan = false;
    std::array<int32_t, 25> studyProgress{};  // per study item, its level
    int32_t totalDoneRisikActions = 0;        // risky actions taken, won or lost
    int32_t totalWorkProgress = 0;            // works done
    bool workInProgress = false;
    std::array<int32_t, 25> workProgress{};  // per work, times done
    int32_t wrritedPosts = 0;                // kept in the save only

    // Field by field; doubles and floats compare as numbers (NaN unequal, -0 equal to 0).
    bool operator==(const PlayerStatsInstance&) const = default;
};
