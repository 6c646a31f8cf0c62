/*
 * Creates the program's single borderless popup window and its Direct3D 9 device, and turns window
 * messages into the shared InputState and the scene manager's running flag. Window::instance
 * builds both on first use. release frees the device, the Direct3D object and the window class,
 * and destroy deletes the object. Failing to register or create the window aborts. A Direct3D
 * failure shows a message box and leaves the failing pointer null, so users of device must check
 * it.
 */
#include "display/window.h"

#include "app/input_state.h"
#include "app/scene_manager.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr wchar_t kClassName[] = L"musicdisk";
constexpr wchar_t kTitle[] = L"Velmora 2";
constexpr wchar_t kCaption[] = L"Velmora";
constexpr int kLeft = 10;
constexpr int kTop = 100;

// Without a window there is nothing to run: stop as an assertion does, in every build.
void requireWindow(bool condition, const char* expression, int line) {
    if (condition) return;
    std::fprintf(stderr, "velmora: window.cpp:%d: Assertion `%s' failed.\n", line, expression);
    std::abort();
}

// The window procedure's copy of the handle.
HWND globalWindowHandle = nullptr;

WNDCLASSEXW windowClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_CLASSDC;
    wc.lpfnWndProc = windowProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return wc;
}

void showError(HWND owner, const wchar_t* text) { MessageBoxW(owner, text, kCaption, MB_OK); }

D3DMULTISAMPLE_TYPE chooseMultiSample(IDirect3D9* direct3D) {
    // The first check that succeeds decides; each is made for the hardware device on the first
    // adapter in windowed mode.
    if (SUCCEEDED(direct3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_NONE,
                                                       nullptr)))
        return D3DMULTISAMPLE_NONE;
    if (SUCCEEDED(direct3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                       D3DMULTISAMPLE_2_SAMPLES, nullptr)))
        return D3DMULTISAMPLE_2_SAMPLES;
    return D3DMULTISAMPLE_NONE;
}

// Presses of the left button anywhere in the window move it, since it has no caption.
void dragWindow() {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The send returns once the drag ends. The following WM_LBUTTONUP then reaches windowProcedure
    // and clears buttons[0], so the next hit test does not start another drag.
    SendMessageW(globalWindowHandle, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(cursor.x, cursor.y));
    SendMessageW(globalWindowHandle, WM_LBUTTONUP, 0, 0);
}

void recordKey(WPARAM virtualKey, std::uint8_t state) {
    // Only codes 0 to 255 are stored; any other value is ignored.
    if (virtualKey < 256) InputState::instance()->keys[virtualKey] = state;
}

LRESULT recordMouseMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    InputState* input = InputState::instance();
    // Coordinates are signed 16-bit values, and a window on a monitor to the left can see negative
    // ones. Going through int16_t turns 0xFFF6 into -10 rather than 65526.
    const int x = static_cast<std::int16_t>(LOWORD(lParam));
    const int y = static_cast<std::int16_t>(HIWORD(lParam));
    input->mouseDeltaX = x - input->mouseX;
    input->mouseDeltaY = y - input->mouseY;
    input->mouseX = x;
    input->mouseY = y;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

Window* Window::self = nullptr;

Window* Window::instance() {
    // Created on the first call. destroy() deletes it and clears self, so a later call builds a
    // new window.
    if (!self) self = new Window();
    return self;
}

void Window::destroy() {
    delete self;
    self = nullptr;
}

Window::Window() {
    width = 820;
    height = 320;
    WNDCLASSEXW wc = windowClass();
    requireWindow(RegisterClassExW(&wc) != 0, "RegisterClassEx( &wc )", __LINE__);
    // WS_POPUPWINDOW has no caption bar, which is why dragWindow moves the window.
    windowHandle = CreateWindowExW(0, kClassName, kTitle, WS_POPUPWINDOW, kLeft, kTop, width, height, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    globalWindowHandle = windowHandle;
    requireWindow(windowHandle != nullptr, "windowHandle", __LINE__);
    createDevice();
}

void Window::createDevice() {
    direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!direct3D) {
        showError(windowHandle, L"Please install the correct version of Direct3D 9");
        return;
    }
    D3DCAPS9 caps{};
    // A failed query is only reported; device creation goes on.
    if (FAILED(direct3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps)))
        showError(windowHandle, L"Failed to query device capabilities");

    presentParameters = {};
    // In windowed mode a zero back-buffer size takes the client size of the device window.
    presentParameters.BackBufferWidth = 0;
    presentParameters.BackBufferHeight = 0;
    presentParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    presentParameters.BackBufferCount = 1;
    presentParameters.MultiSampleType = chooseMultiSample(direct3D);
    presentParameters.MultiSampleQuality = 0;
    // Direct3D 9 requires discard swapping whenever multisampling is on.
    presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters.hDeviceWindow = nullptr;
    presentParameters.Windowed = TRUE;
    presentParameters.EnableAutoDepthStencil = TRUE;
    presentParameters.AutoDepthStencilFormat = D3DFMT_D24X8;
    presentParameters.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;

    if (FAILED(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, windowHandle, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                      &presentParameters, &device))) {
        device = nullptr;
        showError(windowHandle, L"Failed to create Direct3D Device");
    }
    // The window is shown even when no device was created.
    ShowWindow(windowHandle, SW_SHOWNORMAL);
    UpdateWindow(windowHandle);
}

void Window::release() {
    if (device) {
        device->Release();
        device = nullptr;
    }
    if (direct3D) {
        direct3D->Release();
        direct3D = nullptr;
    }
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
}

LRESULT windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    InputState* input = InputState::instance();
    switch (message) {
        case WM_CLOSE:
        // Returning without DefWindowProcW keeps the window from being destroyed; the main loop
        // sees running false and ends.
        case WM_QUIT: SceneManager::instance()->running = false; return 0;
        // Every point answers HTCLIENT, so the whole window gets client mouse messages; with the
        // left button held, a drag starts first.
        case WM_NCHITTEST:
            if (input->buttons[0]) dragWindow();
            return HTCLIENT;
        case WM_KEYDOWN: recordKey(wParam, 1); return 0;
        case WM_KEYUP: recordKey(wParam, 0); return 0;
        // Key-ups that come after focus leaves go to another window, so held keys are cleared here
        // instead of staying down.
        case WM_KILLFOCUS: input->forgetHeldKeys(); return 0;
        case WM_MOUSEMOVE: return recordMouseMove(window, message, wParam, lParam);
        case WM_LBUTTONDOWN: input->buttons[0] = 1; return 0;
        case WM_LBUTTONUP: input->buttons[0] = 0; return 0;
        case WM_RBUTTONDOWN: input->buttons[2] = 1; return 0;
        case WM_RBUTTONUP: input->buttons[2] = 0; return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}
