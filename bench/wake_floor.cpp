// velmora-wake-floor: a thread scheduled as the program's device thread asks
// to be (real-time round-robin, priority 10) that does nothing but sleep one
// device period at a time, as SDL's disk driver waits between callbacks. It
// counts the wake-ups that came more than two periods after the one before:
// the gaps any audio thread on this machine would have had, whatever it did.
// Run beside the program, it tells the machine's stalls from the program's.
// Usage: velmora-wake-floor [--seconds S]
#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The device period of the program's output: 1,024 frames at 44,100 Hz.
constexpr auto kPeriod = std::chrono::microseconds(23220);
// What SDL's disk driver sleeps between callbacks: the period in whole milliseconds.
constexpr auto kSleep = std::chrono::milliseconds(23);
constexpr int kRealTimePriority = 10;

struct LateWake {
    double epochSeconds;
    double intervalMs;
};

double epochSecondsNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string scheduling() {
    sched_param parameters{};
    parameters.sched_priority = kRealTimePriority;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &parameters) == 0) return "SCHED_RR 10";
    return "SCHED_OTHER (real-time refused)";
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 600.0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--seconds" && i + 1 < argc) {
            seconds = std::strtod(argv[++i], nullptr);
        } else {
            std::fprintf(stderr, "usage: velmora-wake-floor [--seconds S]\n");
            return 2;
        }
    }
    std::vector<LateWake> late;
    double longestMs = 0.0;
    std::string scheduled;
    std::thread sleeper([&] {
        scheduled = scheduling();
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto last = Clock::now();
        while (last < end) {
            std::this_thread::sleep_for(kSleep);
            const auto now = Clock::now();
            const double intervalMs = std::chrono::duration<double, std::milli>(now - last).count();
            if (intervalMs > longestMs) longestMs = intervalMs;
            if (now - last > 2 * kPeriod) late.push_back({epochSecondsNow(), intervalMs});
            last = now;
        }
    });
    sleeper.join();
    std::printf("wake floor: %zu late wake-ups; thread %s; longest interval %.1f ms over %.0f s\n", late.size(),
                scheduled.c_str(), longestMs, seconds);
    for (const LateWake& wake : late) {
        std::printf("  late wake-up at epoch %.3f, %.1f ms after the one before\n", wake.epochSeconds, wake.intervalMs);
    }
    return 0;
}
