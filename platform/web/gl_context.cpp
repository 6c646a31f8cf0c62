// The GL device's context on the page: WebGL 2 on the canvas.
#include "platform/gl/context.h"

#include "platform/gl/gl_api.h"
#include "platform/web/web_window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace glgfx {

struct Context::Surface {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context;
};

Context::Context(std::unique_ptr<Surface> surface, bool textureStorage)
    : surface_(std::move(surface)), textureStorage_(textureStorage) {}

std::shared_ptr<Context> Context::create(HWND window) {
    if (!window || window != webwin::mainWindow()) return nullptr;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // What was drawn stays readable after the frame is shown, for the page's screenshots.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(webwin::kCanvas, &attributes);
    if (context <= 0) return nullptr;
    emscripten_webgl_make_context_current(context);
    // WebGL 2 has texStorage2D in its core.
    return std::shared_ptr<Context>(new Context(std::make_unique<Surface>(Surface{context}), true));
}

Context::~Context() { emscripten_webgl_destroy_context(surface_->context); }

std::pair<int, int> Context::drawableSize() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(webwin::kCanvas, &width, &height);
    return {width, height};
}

// The browser shows a frame each time the program yields to it; there is nothing to choose.
void Context::setSwapInterval(int) {}

// The browser shows the canvas when the program next yields; the page only counts the frame.
void Context::swap() {
    // clang-format off
    EM_ASM({
        if (Module.velmoraFramePresented) Module.velmoraFramePresented();
    });
    // clang-format on
}

// The page scales the canvas itself (in whole steps, by CSS), so the device
// always draws at the program's size.
int Context::windowScale() const { return 1; }

// A hidden page gets no animation frames at all; a visible one is drawn.
bool Context::windowShown() const { return true; }

std::optional<std::pair<int, int>> windowDrawableSize(HWND window) {
    if (!window || window != webwin::mainWindow()) return std::nullopt;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(webwin::kCanvas, &width, &height);
    return std::pair{width, height};
}

}  // namespace glgfx
