// Measures how long programs take from exec to their first painted frame on
// the X server and how much memory they hold a few seconds later, or, with
// --exit, how long command-line programs take from exec to exit.
//
//   startup_probe [--runs N] [--memory-at MS] PROGRAM...
//   startup_probe --exit [--runs N] COMMAND...
//
// A window run starts the program and asks the server's DAMAGE extension to
// report the first drawing into every window the program creates (each
// CreateNotify on the root window: there is no window manager on the
// benchmark's private server).  The program's windows have no background of
// their own, so the first drawing is the program's own first frame; the time
// the program's threads have spent on a CPU by then (the scheduler's account,
// which a busy machine disturbs far less than the wall clock) is read with
// it.  The first mapped window is timed too.  At --memory-at (3000 ms unless given)
// after exec the probe reads the resident size (VmRSS) and its peak (VmHWM)
// from /proc, then ends the program.
//
// An exit run starts COMMAND (words split at blanks) with its output thrown
// away and times it to its exit; its peak memory comes from wait4().
//
// The programs run in turns, so a slow spell of the machine falls on all of
// them alike.  Prints each program's medians with their ranges and the ratios
// of each program to the first one.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double frame = -1;    // exec to the first painted frame, seconds
    double mapped = -1;   // exec to the first window mapped, seconds
    double exited = -1;   // exec to exit, seconds (--exit)
    double frameCpu = -1; // the program's time on a CPU by its first frame, seconds
    long residentKiB = -1;
    long peakKiB = -1;
};

long statusKiB(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::size_t length = std::strlen(field);
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::strtol(line.c_str() + length, nullptr, 10);
    return -1;
}

std::vector<std::string> words(const char* command)
{
    std::istringstream in(command);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

pid_t launch(const char* command, bool quiet)
{
    const std::vector<std::string> parts = words(command);
    const pid_t pid = fork();
    if (pid == 0) {
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& part : parts)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

// A program as the report shows it: its file's name and its arguments.
std::string shown(const char* command)
{
    const std::string text = command;
    const std::size_t space = text.find(' ');
    const std::size_t slash = text.rfind('/', space);
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The time all of the process's threads have spent on a CPU so far, from the
// scheduler's own account, in seconds: unlike the wall clock, it hardly
// depends on what else the machine runs.
double cpuSeconds(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double total = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long nanoseconds = 0;
        if (in >> nanoseconds)
            total += double(nanoseconds) / 1e9;
    }
    return error ? -1 : total;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class WindowProbe {
public:
    explicit WindowProbe(xcb_connection_t* connection) : m_connection(connection)
    {
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection, &xcb_damage_id);
        if (damage && damage->present) {
            m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
            free(xcb_damage_query_version_reply(
                connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    bool hasDamage() const { return m_damageEvent >= 0; }

    // Runs program once; negative times for what did not come within 20 s.
    Sample run(const char* program, int memoryAtMs)
    {
        while (xcb_generic_event_t* old = xcb_poll_for_event(m_connection))
            std::free(old);
        std::vector<xcb_damage_damage_t> damages;
        const auto start = Clock::now();
        const pid_t pid = launch(program, false);
        Sample sample;
        const int fd = xcb_get_file_descriptor(m_connection);
        while ((sample.frame < 0 || sample.mapped < 0) &&
               Clock::now() - start < std::chrono::seconds(20)) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (!event) {
                pollfd wait{fd, POLLIN, 0};
                poll(&wait, 1, 50);
                continue;
            }
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY && hasDamage()) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                xcb_damage_create(m_connection, damage, created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(m_connection);
                damages.push_back(damage);
            } else if (type == XCB_MAP_NOTIFY && sample.mapped < 0) {
                sample.mapped = secondsSince(start);
            } else if (type == m_damageEvent && sample.frame < 0) {
                sample.frame = secondsSince(start);
                sample.frameCpu = cpuSeconds(pid);
            }
            std::free(event);
        }
        std::this_thread::sleep_until(start + std::chrono::milliseconds(memoryAtMs));
        sample.residentKiB = statusKiB(pid, "VmRSS:");
        sample.peakKiB = statusKiB(pid, "VmHWM:");
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        // Damage objects of windows already gone went with them; the error
        // for those is dropped with the queue at the next run.
        for (const xcb_damage_damage_t damage : damages)
            xcb_damage_destroy(m_connection, damage);
        xcb_flush(m_connection);
        return sample;
    }

private:
    xcb_connection_t* m_connection;
    int m_damageEvent = -1;
};

Sample runToExit(const char* command)
{
    const auto start = Clock::now();
    const pid_t pid = launch(command, true);
    Sample sample;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) != 127) {
        sample.exited = secondsSince(start);
        sample.peakKiB = usage.ru_maxrss;
    }
    return sample;
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Median and range of one measure over a program's runs.
struct Summary {
    double median = 0, low = 0, high = 0;
    std::size_t runs = 0;
};

template <typename Measure> Summary summarize(const std::vector<Sample>& samples, Measure measure)
{
    std::vector<double> values;
    for (const Sample& s : samples)
        if (const double v = measure(s); v >= 0)
            values.push_back(v);
    if (values.empty())
        return {-1, -1, -1, 0};
    return {median(values), *std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end()), values.size()};
}

void printRatios(const char* what, const std::vector<Summary>& summaries,
                 const std::vector<const char*>& programs)
{
    for (std::size_t p = 1; p < programs.size(); ++p)
        if (summaries[0].median > 0 && summaries[p].median >= 0)
            std::printf("  %-14s %s / %s: %.2fx (range of the runs %.2f-%.2fx)\n", what,
                        shown(programs[p]).c_str(), shown(programs[0]).c_str(),
                        summaries[p].median / summaries[0].median,
                        summaries[p].low / summaries[0].median,
                        summaries[p].high / summaries[0].median);
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 15;
    int memoryAtMs = 3000;
    bool toExit = false;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--memory-at") && i + 1 < argc)
            memoryAtMs = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--exit"))
            toExit = true;
        else
            programs.push_back(argv[i]);
    }
    if (programs.empty()) {
        std::fprintf(stderr, "usage: startup_probe [--runs N] [--memory-at MS] PROGRAM...\n"
                             "       startup_probe --exit [--runs N] COMMAND...\n");
        return 2;
    }

    xcb_connection_t* connection = nullptr;
    std::unique_ptr<WindowProbe> probe;
    if (!toExit) {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "startup_probe: no X display\n");
            return 1;
        }
        probe = std::make_unique<WindowProbe>(connection);
        if (!probe->hasDamage())
            std::fprintf(stderr, "startup_probe: no DAMAGE extension, no first frames\n");
    }
    const auto once = [&](const char* program, int memoryAt) {
        return toExit ? runToExit(program) : probe->run(program, memoryAt);
    };

    // One run of each first, unmeasured, so every program starts from a warm
    // file cache.
    for (const char* program : programs)
        once(program, 0);
    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t p = 0; p < programs.size(); ++p)
            samples[p].push_back(once(programs[p], memoryAtMs));

    const auto mib = [](long kib) { return kib < 0 ? -1.0 : double(kib) / 1024.0; };
    std::vector<Summary> frames, frameCpus, maps, exits, residents, peaks;
    bool failed = false;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const auto& s = samples[p];
        peaks.push_back(summarize(s, [&](const Sample& x) { return mib(x.peakKiB); }));
        if (toExit) {
            exits.push_back(summarize(s, [](const Sample& x) { return x.exited; }));
            failed |= exits.back().runs != s.size();
            std::printf("%s\n  exit %.1f ms (%.1f-%.1f)  peak RSS %.1f MB  (%zu runs)\n",
                        shown(programs[p]).c_str(), exits.back().median * 1e3,
                        exits.back().low * 1e3, exits.back().high * 1e3, peaks.back().median,
                        exits.back().runs);
            continue;
        }
        frames.push_back(summarize(s, [](const Sample& x) { return x.frame; }));
        frameCpus.push_back(summarize(s, [](const Sample& x) { return x.frameCpu; }));
        maps.push_back(summarize(s, [](const Sample& x) { return x.mapped; }));
        residents.push_back(summarize(s, [&](const Sample& x) { return mib(x.residentKiB); }));
        failed |= frames.back().runs != s.size();
        std::printf("%s\n  first frame %.3f s (%.3f-%.3f), CPU by then %.3f s (%.3f-%.3f)\n"
                    "  first window mapped %.3f s (%.3f-%.3f)\n  RSS at %.1f s %.1f MB (%.1f-%.1f) "
                    " peak RSS %.1f MB "
                    "(%.1f-%.1f)  (%zu runs)\n",
                    shown(programs[p]).c_str(), frames.back().median, frames.back().low,
                    frames.back().high, frameCpus.back().median, frameCpus.back().low,
                    frameCpus.back().high, maps.back().median, maps.back().low, maps.back().high,
                    memoryAtMs / 1e3, residents.back().median, residents.back().low,
                    residents.back().high, peaks.back().median, peaks.back().low, peaks.back().high,
                    frames.back().runs);
    }
    std::printf("ratios to the first program:\n");
    if (toExit) {
        printRatios("exit", exits, programs);
    } else {
        printRatios("first frame", frames, programs);
        printRatios("CPU by frame", frameCpus, programs);
        printRatios("window mapped", maps, programs);
        printRatios("RSS", residents, programs);
    }
    printRatios("peak RSS", peaks, programs);
    if (connection)
        xcb_disconnect(connection);
    return failed ? 1 : 0;
}
