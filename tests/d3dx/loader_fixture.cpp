/*
 * Shared fixture for the D3DX loader tests. SetUp clears the software device's records, creates a
 * Direct3D object and a windowed 64 x 64 device, then makes a fresh scratch folder named after the
 * test its working directory, so the tests' relative file names resolve there. TearDown undoes
 * these steps and expects no device objects left alive. writeFile and pngBytes make the files that
 * the tests load.
 */
#include "loader_fixture.h"

#include <png.h>

#include <algorithm>
#include <fstream>

namespace d3dxtest {

void Loader::SetUp() {
    softgfx::reset();
    direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(direct3D, nullptr);
    D3DPRESENT_PARAMETERS parameters{};
    parameters.Windowed = TRUE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // No window to take the size from: a small back buffer of its own.
    parameters.BackBufferWidth = parameters.BackBufferHeight = 64;
    ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &device), D3D_OK);

    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string("d3dx_") + test->test_suite_name() + "_" + test->name();
    // Parameterised test names contain '/', which would otherwise make nested folders.
    std::replace(folder.begin(), folder.end(), '/', '_');
    scratch = std::filesystem::temp_directory_path() / folder;
    // Clears anything left behind by an earlier run of the same test.
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
}

void Loader::TearDown() {
    // The working directory is restored before the scratch folder it points to is removed.
    std::filesystem::current_path(previousDirectory);
    std::filesystem::remove_all(scratch);
    if (device) device->Release();
    if (direct3D) direct3D->Release();
    EXPECT_EQ(softgfx::liveObjects(), 0u) << "a loader leaked device objects";
}

void Loader::writeFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((scratch / name).parent_path());
    std::ofstream(scratch / name, std::ios::binary) << bytes;
}

std::string Loader::pngBytes(unsigned width, unsigned height, const std::vector<std::uint8_t>& rgba) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call only reports the needed size. The second call writes the image,
    // and resize trims to the size actually written.
    png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

}  // namespace d3dxtest
