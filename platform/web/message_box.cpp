// Message boxes as the page's own modal dialog, with the program's text and
// caption; the program waits for its OK as it waits on the desktop.
#include "platform/utf8.h"
#include "platform/win32.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

namespace {

EM_ASYNC_JS(int, showModalMessage, (const char* caption, const char* text), {
    const show = Module.velmoraMessageBox;
    if (!show) return 0;
    await show(UTF8ToString(caption), UTF8ToString(text));
    return 1;
});

}  // namespace

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
    const std::string message = platform::utf8FromWide(text);
    const std::string title = platform::utf8FromWide(caption);
    // The console keeps a record of every message, shown or not.
    std::printf("%s: %s\n", title.c_str(), message.c_str());
    return showModalMessage(title.c_str(), message.c_str()) ? IDOK : 0;
}
