// Measures how long programs take from exec to their first window on the X
// server and how much memory they hold by then.  Each run starts the program,
// waits for the first window to be mapped (a MapNotify on the root window:
// there is no window manager on the benchmark's private server), lets it
// settle, reads its peak resident size (VmHWM) and ends it.  The programs run
// in turns, so a slow spell of the machine falls on all of them alike.
//
//   startup_probe [--runs N] [--settle MS] PROGRAM...
//
// Prints one line per program (median and range of the start-up time, median
// peak memory) and each program's ratios to the first one.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double seconds = 0;
    long peakKiB = 0;
};

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Runs program once; a negative time when no window came within 20 s.
Sample runOnce(xcb_connection_t* connection, const char* program, int settleMs)
{
    // Drop what earlier runs left in the queue.
    while (xcb_generic_event_t* old = xcb_poll_for_event(connection))
        std::free(old);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        std::perror(program);
        _exit(127);
    }
    Sample sample{-1, -1};
    const int fd = xcb_get_file_descriptor(connection);
    while (Clock::now() - start < std::chrono::seconds(20)) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 50);
            continue;
        }
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) {
            sample.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    sample.peakKiB = peakResidentKiB(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return sample;
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 15;
    int settleMs = 300;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc)
            settleMs = std::max(0, std::atoi(argv[++i]));
        else
            programs.push_back(argv[i]);
    }
    if (programs.empty()) {
        std::fprintf(stderr, "usage: startup_probe [--runs N] [--settle MS] PROGRAM...\n");
        return 2;
    }

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    // One run of each first, unmeasured, so every program starts from a warm
    // file cache.
    for (const char* program : programs)
        runOnce(connection, program, 0);

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t p = 0; p < programs.size(); ++p)
            samples[p].push_back(runOnce(connection, programs[p], settleMs));

    std::vector<double> times;
    std::vector<double> peaks;
    int failures = 0;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> seconds;
        std::vector<long> kib;
        for (const Sample& s : samples[p]) {
            if (s.seconds < 0) {
                ++failures;
                continue;
            }
            seconds.push_back(s.seconds);
            kib.push_back(s.peakKiB);
        }
        if (seconds.empty()) {
            std::printf("%s: no window\n", programs[p]);
            return 1;
        }
        times.push_back(median(seconds));
        peaks.push_back(double(median(kib)) / 1024.0);
        std::printf("%-40s start-up %.3f s (%.3f-%.3f)  peak RSS %.1f MB  (%zu runs)\n",
                    programs[p], times.back(), *std::min_element(seconds.begin(), seconds.end()),
                    *std::max_element(seconds.begin(), seconds.end()), peaks.back(),
                    seconds.size());
    }
    for (std::size_t p = 1; p < programs.size(); ++p)
        std::printf("%s / %s: start-up %.2fx, peak RSS %.2fx\n", programs[p], programs[0],
                    times[p] / times[0], peaks[p] / peaks[0]);
    xcb_disconnect(connection);
    return failures ? 1 : 0;
}
