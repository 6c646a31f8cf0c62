// The Direct3D object: one adapter whose answers are the contract's, not the
// backend's, so that the program meets the same adapter on every device.
#include "platform/front/client_area.h"
#include "platform/front/device.h"

namespace gfxfront::detail {

namespace {

// Built with blocksReset false, so the Direct3D object counts among live objects but never among
// the reset blockers.
class FrontDirect3D final : public RefCounted<IDirect3D9> {
public:
    FrontDirect3D() : RefCounted(false) {}

    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override {
        // Only adapter 0 of the HAL type exists. An injected GetDeviceCaps fault fails like a bad
        // argument, and caps is then left untouched.
        if (!caps || adapter != 0 || type != D3DDEVTYPE_HAL || takeFault(Fault::GetDeviceCaps)) {
            return D3DERR_INVALIDCALL;
        }
        *caps = {D3DDEVTYPE_HAL, 0, largestTextureSide, largestTextureSide, 0xFFFFF, 0xFFFFFF};
        return D3D_OK;
    }

    // No device multisamples: the pictures of the two devices must agree pixel for pixel.
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT, BOOL, D3DMULTISAMPLE_TYPE multiSample,
                                       DWORD* qualityLevels) override {
        if (adapter != 0 || type != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
        // Every multisample type other than none is refused, and qualityLevels is written only on
        // success.
        if (multiSample != D3DMULTISAMPLE_NONE || takeFault(Fault::CheckMultiSampleNone)) return D3DERR_NOTAVAILABLE;
        if (qualityLevels) *qualityLevels = 1;
        return D3D_OK;
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD, D3DPRESENT_PARAMETERS* parameters,
                         IDirect3DDevice9** device) override {
        HRESULT result = D3D_OK;
        std::optional<Extent> backBuffer;
        // backBuffer stays empty for null or invalid presentation parameters; the check below
        // turns that into D3DERR_INVALIDCALL.
        if (parameters && validPresentation(*parameters)) backBuffer = backBufferExtent(*parameters, focusWindow);
        std::unique_ptr<DeviceBackend> backend;
        if (!device || !backBuffer || adapter != 0 || type != D3DDEVTYPE_HAL) {
            result = D3DERR_INVALIDCALL;
        } else if (takeFault(Fault::CreateDevice) || !(backend = backend::createDevice(focusWindow))) {
            result = D3DERR_NOTAVAILABLE;
        }
        // When the out-pointer is given it is always written, with null on any failure.
        if (device) {
            *device = result == D3D_OK ? new FrontDevice(focusWindow, *backBuffer, parameters->PresentationInterval,
                                                         std::move(backend))
                                       : nullptr;
        }
        // Failures are recorded too; the back-buffer size goes into the record only on success.
        Record& entry = record(Op::CreateDevice, result, device ? *device : nullptr);
        if (result == D3D_OK) {
            entry.width = backBuffer->width;
            entry.height = backBuffer->height;
        }
        return result;
    }
};

}  // namespace

}  // namespace gfxfront::detail

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    using namespace gfxfront::detail;
    // A wrong SDK version or an injected fault yields null, not an object.
    if (sdkVersion != D3D_SDK_VERSION || takeFault(gfxfront::Fault::CreateDirect3D)) return nullptr;
    return new FrontDirect3D();
}
