// The audio library of the disk, in the shape of BASS 2.3: module and stream
// channels, master volume and spectrum data. Only the calls declared here
// exist. One core (platform/audio: modules through libopenmpt, streams through
// libsndfile and libsamplerate, one mix at 44,100 Hz, a Hann-windowed 512-point
// FFT) feeds one of two outputs, chosen at link time: SDL2 audio for the
// program, or output rendered in step with the virtual clock for the tests and
// the capture tool.
//
// The calls, and what they answer when they cannot do their work:
//
//   BASS_GetVersion          0x02030000 (2.3); never fails
//   BASS_Init                TRUE once the output runs; FALSE when already initialised or no
//                            output starts. The device and rate asked for are not used
//   BASS_Free                TRUE, and every channel is gone; FALSE when not initialised
//   BASS_MusicLoad,          a handle, never 0 on success; 0 before BASS_Init, for a file that
//   BASS_StreamCreateFile    is missing or cannot be decoded, and for loading from memory or
//                            from a part of a file (mem, offset or length not 0)
//   BASS_MusicFree           FALSE for a handle that is not loaded
//   BASS_ChannelPlay,        FALSE for an unknown handle; Pause also for a channel that is not
//   BASS_ChannelStop,        playing, Play and SetPosition for a source that cannot seek there.
//   BASS_ChannelPause,       SetPosition takes bytes of the 32-bit float stereo mix
//   BASS_ChannelSetPosition
//   BASS_ChannelIsActive     BASS_ACTIVE_STOPPED for an unknown handle
//   BASS_GetVolume           0..100; (DWORD)-1 when not initialised
//   BASS_SetVolume           FALSE when not initialised or above 100
//   BASS_ChannelGetData      BASS_DATA_FFT512 only: 256 magnitudes of what is being heard and
//                            1024 (the bytes written); (DWORD)-1 for any other length, a null
//                            buffer, an unknown handle or a stopped channel
//
// Threads: every call comes from the main thread. The SDL2 output mixes ahead
// on a thread of its own; one lock inside the core keeps the two apart, and
// the device's own callback never waits for it. The virtual output mixes on
// the main thread, as the clock moves.
//
// LIMITATIONS of the SDL2 output:
//   - the default device only, at 44,100 Hz stereo; where none opens, silence is kept at
//     real-time pace, so the disk plays on without sound rather than stopping
//   - what is heard lags the mix by the device's buffer, which the spectrum takes into account
//
// LIMITATIONS of the virtual output:
//   - nothing is heard: the mix is made exactly as the virtual clock moves, and can be
//     written to a WAV file (the capture tool's --wav)
//   - faults are injected only here (bass_headless.h): failing loads, a failing BASS_Init, an
//     output device that falls silent, another reported version
#pragma once

#include "win32.h"

#include <cstdint>

using QWORD = std::uint64_t;
using HMUSIC = DWORD;
using HSTREAM = DWORD;
using HCHANNEL = DWORD;

constexpr DWORD BASS_SAMPLE_FLOAT = 0x100;
constexpr DWORD BASS_MUSIC_RAMP = 0x200;
constexpr DWORD BASS_MUSIC_FT2MOD = 0x2000;
constexpr DWORD BASS_MUSIC_POSRESET = 0x8000;
constexpr DWORD BASS_UNICODE = 0x80000000;

constexpr DWORD BASS_ACTIVE_STOPPED = 0;
constexpr DWORD BASS_ACTIVE_PLAYING = 1;
constexpr DWORD BASS_ACTIVE_STALLED = 2;
constexpr DWORD BASS_ACTIVE_PAUSED = 3;

constexpr DWORD BASS_DATA_FFT512 = 0x80000000;

DWORD BASS_GetVersion();
BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid);
BOOL BASS_Free();
// file is a path in the disk's own notation: backslashes separate folders, and a
// name that differs only in letter case from the one on disk is accepted.
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD freq);
BOOL BASS_MusicFree(HMUSIC handle);
HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags);
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
BOOL BASS_ChannelStop(DWORD handle);
BOOL BASS_ChannelPause(DWORD handle);
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position);
DWORD BASS_ChannelIsActive(DWORD handle);
// Returns the master volume 0..100, or (DWORD)-1 on error.
DWORD BASS_GetVolume();
BOOL BASS_SetVolume(DWORD volume);
// BASS_DATA_FFT512: 256 floats of magnitudes; returns the bytes written, or (DWORD)-1.
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);
