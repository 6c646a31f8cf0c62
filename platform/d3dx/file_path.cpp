/*
 * Converts a wide file name to UTF-8 and resolves it with audio::resolveDiskPath.
 */
#include "platform/d3dx/file_path.h"

#include "platform/audio/disk_path.h"
#include "platform/utf8.h"

namespace d3dx {

std::filesystem::path filePath(const wchar_t* file) { return audio::resolveDiskPath(platform::utf8FromWide(file)); }

}  // namespace d3dx
