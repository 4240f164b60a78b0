#pragma once

#include "scene/SceneContext.h"

// The character creation panel of a new game: the welcome line, the portraits, the nick field with its
// random-nick button, the city field, the message line and the create button. The panel has no close
// control and ignores the back key: a new game goes on only with a character.
// Values: object "CharacterCreate", component "CharacterCreate": portraits (picture names, at least
// four: 0 and 1 female, 2 and up male), nickCharacterLimit, cityCharacterLimit.
// Registers "CreateCharacterPanel".
class CharacterScreen {
  public:
    static void Build(SceneContext& context);
};
