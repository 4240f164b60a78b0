/*
 * Passes links, vibration and clipboard text to callbacks that may be unset, with a fallback for
 * each.
 */
#include "platform/Application.h"

#include "platform/Log.h"

namespace platform {

bool Application::OpenURL(const std::string& url) {
    // Recorded before the opener is looked at, so an address that fails to open is listed too.
    openedUrls.push_back(url);
    if (!urlOpener) return false;
    if (urlOpener(url)) return true;
    Log::Error("cannot open " + url);
    return false;
}

bool Application::Vibrate(int milliseconds) {
    if (!vibrator) return false;
    vibrator(milliseconds);
    return true;
}

void Application::SetClipboardText(const std::string& text) {
    clipboard = text;
    if (clipboardWriter) clipboardWriter(text);
}

std::string Application::GetClipboardText() const {
    return clipboardReader ? clipboardReader() : clipboard;
}

}  // namespace platform
