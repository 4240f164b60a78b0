/*
 * Checks which graphic a fade affects and that it runs on real time. The name picks the image or
 * the text, an unknown name leaves both at the starting alpha of 0.1, and with menu animations off
 * both are fully visible from the start.
 */
#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/Fade.h"
#include "state/StateFixture.h"

using FadeTest = StateFixture;

TEST_F(FadeTest, ElementsFadeInOverRealTimeWhenAnimationsAreOn) {
    struct Case {
        const char* nameFade;
        bool menuFade;
        float imageAtStart, imageAtEnd, textAtEnd;
    };
    const Case cases[] = {
        {"image", true, 0.1f, 1.0f, 0.1f},
        {"text", true, 0.1f, 0.1f, 1.0f},
        {"other", true, 0.1f, 0.1f, 0.1f},
        {"image", false, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        StartGame();
        record().menuFade = c.menuFade;
        driver->engine().time().timeScale = 0;  // real time, not game time
        platform::GameObject& element = driver->scene().CreateObject("Element");
        // The element stays inactive until its graphics and nameFade are set, because enabling it
        // is what starts the fade.
        element.SetActive(false);
        auto& image = element.AddComponent<platform::Image>();
        auto& text = element.AddComponent<platform::Text>();
        element.AddComponent<Fade>().nameFade = c.nameFade;
        element.SetActive(true);
        EXPECT_FLOAT_EQ(image.canvasAlpha(), c.imageAtStart) << c.nameFade << c.menuFade;
        // Game time stands still, so reaching full alpha within 0.85 s proves the fade follows
        // real time.
        driver->AdvanceRealtime(0.85);
        EXPECT_FLOAT_EQ(image.canvasAlpha(), c.imageAtEnd) << c.nameFade << c.menuFade;
        EXPECT_FLOAT_EQ(text.canvasAlpha(), c.textAtEnd) << c.nameFade << c.menuFade;
        driver.reset();
    }
}
