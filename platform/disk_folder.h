#pragma once
// The program reads its disk from data/ in the current folder. Started from a
// menu, a file manager or another folder, the current folder is whatever that
// was; enterDiskFolder then makes the folder that holds the program's disk the
// current one, as Windows runs a program started from Explorer in its own
// folder. Call it once, before anything is loaded.
//
// Looked for in order, and the first that holds data/ wins: the current folder,
// the executable's folder, the folder above it (build/velmora in a source tree)
// and <prefix>/share/velmora beside <prefix>/bin. Where none does, nothing
// changes and the loading messages say what is missing.
void enterDiskFolder();
