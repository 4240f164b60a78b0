#include "platform/Application.h"

#include "platform/Log.h"

namespace platform {

void Application::OpenURL(const std::string& url) {
    openedUrls.push_back(url);
    if (urlOpener && !urlOpener(url)) Log::Error("cannot open " + url);
}

void Application::SetClipboardText(const std::string& text) {
    clipboard = text;
    if (clipboardWriter) clipboardWriter(text);
}

std::string Application::GetClipboardText() const {
    return clipboardReader ? clipboardReader() : clipboard;
}

}  // namespace platform
