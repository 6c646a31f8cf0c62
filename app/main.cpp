/*
 * Enters the disk folder, runs the scene loop while an AudioWarmUp lives, and returns the loop's
 * exit status.
 */
#include "app/scene_manager.h"
#include "platform/audio_warm_up.h"
#include "platform/disk_folder.h"

int main() {
    enterDiskFolder();
    AudioWarmUp audioWarmUp;
    SceneManager::instance()->run();
    return SceneManager::instance()->exitStatus();
}
