#include "platform/disk_folder.h"

// The page's file system holds the disk at /data, beside the program's current
// folder, /: there is nothing to look for.
void enterDiskFolder() {}
