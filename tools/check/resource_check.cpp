/*
 * Loads the atlas, the font and the gui.fx effect through Direct3D 9 and D3DX, as they are loaded
 * on a real screen. For each one it reports whether it loads, its size or technique, and the
 * program's message when it fails. One windowed device serves all three checks and is released
 * afterwards. Without a device, only one report, about the device, is returned.
 */
#include "tools/check/resource_check.h"

#include "platform/d3d9.h"
#include "platform/d3dx9.h"

#include <string>

namespace {

template <typename T>
void release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

IDirect3DDevice9* createDevice(IDirect3D9* direct3D) {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.Windowed = TRUE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // A device without a window takes its back buffer's size from here; the
    // loaders only need a device, not a picture, so a small one will do.
    parameters.BackBufferWidth = parameters.BackBufferHeight = 16;
    IDirect3DDevice9* device = nullptr;
    // A null IDirect3D9, which is what remains when Direct3DCreate9 fails, also gives no device.
    if (!direct3D || FAILED(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &device)))
        return nullptr;
    return device;
}

// The atlas gives no message when it fails, but every screen is then blank,
// so it counts as a problem all the same.
ResourceReport checkPicture(IDirect3DDevice9* device, const char* what, const wchar_t* file, const char* path,
                            const char* failure) {
    // Aggregate initialisation sets what and path; loads stays false, and detail, problem and
    // warning stay empty.
    ResourceReport report{what, path};
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(D3DXCreateTextureFromFileW(device, file, &texture)) || !texture) {
        report.problem = failure;
        return report;
    }
    D3DSURFACE_DESC level{};
    // Level 0 is the full-size picture, and its size is the one reported.
    texture->GetLevelDesc(0, &level);
    report.loads = true;
    report.detail = std::to_string(level.Width) + " x " + std::to_string(level.Height);
    release(texture);
    return report;
}

ResourceReport checkEffect(IDirect3DDevice9* device) {
    ResourceReport report{"effect", "data/gui.fx"};
    ID3DXEffect* effect = nullptr;
    if (FAILED(D3DXCreateEffectFromFileW(device, L"data/gui.fx", nullptr, nullptr, 0, nullptr, &effect, nullptr)) ||
        !effect) {
        report.problem = "Failed to create effect gui.fx";
        return report;
    }
    report.loads = true;
    // An effect that loads but has no GUI technique is a problem, while a missing texture_0 is
    // only a warning; detail is set only when both are found.
    if (!effect->GetTechniqueByName("GUI")) {
        report.problem = "No such technique GUI in gui.fx";
    } else if (!effect->GetParameterByName(nullptr, "texture_0")) {
        report.warning = "no parameter texture_0: every quad is drawn without its picture";
    } else {
        report.detail = "technique GUI, texture_0";
    }
    release(effect);
    return report;
}

}  // namespace

std::vector<ResourceReport> checkResources() {
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    IDirect3DDevice9* device = createDevice(direct3D);
    if (!device) {
        // direct3D may be null here; release checks for that.
        release(direct3D);
        ResourceReport report{"device", "software device"};
        report.problem = "cannot be created, so no picture or effect could be loaded";
        return {report};
    }
    // The reports come in the order atlas, font, effect, which is also the order the text report
    // prints them in.
    std::vector<ResourceReport> reports{
        checkPicture(device, "atlas", L"data/velmora.png", "data/velmora.png",
                     "cannot be loaded: every screen is drawn without its pictures"),
        checkPicture(device, "font", L"data/font.png", "data/font.png", "Failed to create default font"),
        checkEffect(device),
    };
    // The device is released before the Direct3D object that made it.
    release(device);
    release(direct3D);
    return reports;
}
