/*
 * Answers through up to three channels, each skipped on its own: no sound source, an empty
 * noticeKey or vibrateMilliseconds of 0 drops only that part.
 */
#include "shell/FeedbackCue.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "shell/GameManagear.h"
#include "shell/ShortNotice.h"
#include "shell/Vibration.h"

void FeedbackCue::Play() {
    if (auto* sound = gameObject().GetComponent<platform::AudioSource>()) sound->Play();
    if (!noticeKey.empty()) ShortNotice::Post(GameManagear::TranslateText(noticeKey));
    if (vibrateMilliseconds > 0) Vibration::Buzz(engine(), vibrateMilliseconds);
}
