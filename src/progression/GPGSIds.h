#pragma once

// Identifiers of the game's achievements and leaderboards in the game-services configuration, in the
// order the configuration declares them. The values are placeholders until the game is registered with
// a game service; replace them with the identifiers the service hands out. The two leaderboards are
// declared only: the game submits no scores.
class GPGSIds {
  public:
    static constexpr const char* achievement_velmor = "placeholder_achievement_velmor";
    static constexpr const char* achievement_derora = "placeholder_achievement_derora";
    static constexpr const char* achievement_bordo = "placeholder_achievement_bordo";
    static constexpr const char* achievement_zovoze_balls = "placeholder_achievement_zovoze_balls";
    static constexpr const char* achievement_illegal_cosmonaut = "placeholder_achievement_illegal_cosmonaut";
    static constexpr const char* achievement_answer = "placeholder_achievement_answer";
    static constexpr const char* achievement_risky = "placeholder_achievement_risky";
    static constexpr const char* achievement_orange = "placeholder_achievement_orange";
    static constexpr const char* achievement_newbie = "placeholder_achievement_newbie";
    static constexpr const char* leaderboard_money = "placeholder_leaderboard_money";
    static constexpr const char* leaderboard_attention = "placeholder_leaderboard_attention";
    static constexpr const char* achievement_secret_base = "placeholder_achievement_secret_base";
    static constexpr const char* achievement_cryptocurrency = "placeholder_achievement_cryptocurrency";
    static constexpr const char* achievement_kuracyja = "placeholder_achievement_kuracyja";
    static constexpr const char* achievement_tits_in_the_grain = "placeholder_achievement_tits_in_the_grain";
    static constexpr const char* achievement_expert = "placeholder_achievement_expert";
    static constexpr const char* achievement_husars = "placeholder_achievement_husars";
    static constexpr const char* achievement_wtf = "placeholder_achievement_wtf";
    static constexpr const char* achievement_onion = "placeholder_achievement_onion";
    static constexpr const char* achievement_delete_account = "placeholder_achievement_delete_account";
    static constexpr const char* achievement_zovoze = "placeholder_achievement_zovoze";
    static constexpr const char* achievement_click = "placeholder_achievement_click";
    static constexpr const char* achievement_rat = "placeholder_achievement_rat";
};
