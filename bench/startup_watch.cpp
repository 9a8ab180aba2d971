// Starts a program on the X display and times, from before its fork, the first map of a
// top-level window of its own and the first drawing into that window, reading its resident
// memory at each. Nothing in the program is changed: the display tells.
//
// Usage: startup_watch [--smaps FILE] DEADLINE_MS program [args...]
// A program started through a wrapper (strace, perf, valgrind) is followed to its own window.
// --smaps copies the program's memory map at the first map into FILE.
// Prints "map_ms map_rss_kB map_hwm_kB frame_ms frame_rss_kB frame_hwm_kB frame_cpu_ms", the
// last being the time its threads ran on a processor until the first frame; exits 1 when the
// program fails or the deadline passes first, 2 on wrong use.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The damage extension's requests and event, as its protocol defines them.
xcb_extension_t damageExtension = {"DAMAGE", 0};
constexpr uint8_t DamageQueryVersion = 0, DamageCreate = 1, DamageNotify = 0;
constexpr uint8_t ReportNonEmpty = 3;
struct QueryVersionRequest {
    uint8_t major, minor;
    uint16_t length;
    uint32_t majorVersion, minorVersion;
};
struct CreateRequest {
    uint8_t major, minor;
    uint16_t length;
    uint32_t damage, drawable;
    uint8_t level, pad[3];
};
struct NotifyEvent {
    uint8_t type, level;
    uint16_t sequence;
    uint32_t drawable;
};

using Reply = std::unique_ptr<void, decltype(&std::free)>;

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Memory {
    long rss = -1;
    long hwm = -1;
};

Memory memoryOf(pid_t pid) {
    Memory memory;
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* status = std::fopen(path.c_str(), "r");
    if (!status)
        return memory;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        std::sscanf(line, "VmRSS: %ld", &memory.rss);
        std::sscanf(line, "VmHWM: %ld", &memory.hwm);
    }
    std::fclose(status);
    return memory;
}

// Milliseconds the process's threads have run, from the scheduler's own nanosecond count.
double cpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double total = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        FILE* stat = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r");
        unsigned long long ns = 0;
        if (stat && std::fscanf(stat, "%llu", &ns) == 1)
            total += ns / 1e6;
        if (stat)
            std::fclose(stat);
    }
    closedir(dir);
    return total;
}

// Sends one request of the damage extension; xcb fills in the opcodes and the length.
unsigned damageRequest(xcb_connection_t* c, uint8_t minor, void* request, size_t size,
                       bool isVoid) {
    iovec parts[4];
    parts[2].iov_base = request;
    parts[2].iov_len = size;
    parts[3].iov_base = nullptr;
    parts[3].iov_len = -size & 3;
    xcb_protocol_request_t what = {2, &damageExtension, minor, static_cast<uint8_t>(isVoid)};
    return xcb_send_request(c, isVoid ? 0 : XCB_REQUEST_CHECKED, parts + 2, &what);
}

// The damage extension answers only after its version has been asked for.
bool startDamage(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &damageExtension);
    if (!present || !present->present)
        return false;
    QueryVersionRequest request{};
    request.majorVersion = 1;
    request.minorVersion = 1;
    xcb_generic_error_t* error = nullptr;
    const unsigned sequence = damageRequest(c, DamageQueryVersion, &request, sizeof request, false);
    Reply reply(xcb_wait_for_reply(c, sequence, &error), &std::free);
    std::free(error);
    return reply != nullptr;
}

void watchDamage(xcb_connection_t* c, xcb_window_t window) {
    CreateRequest request{};
    request.damage = xcb_generate_id(c);
    request.drawable = window;
    request.level = ReportNonEmpty;
    damageRequest(c, DamageCreate, &request, sizeof request, true);
    xcb_flush(c);
}

// Whether `pid` is `ancestor` or was started by it, directly or not.
bool descends(pid_t pid, pid_t ancestor) {
    for (int depth = 0; pid > 1 && depth < 16; ++depth) {
        if (pid == ancestor)
            return true;
        const std::string path = "/proc/" + std::to_string(pid) + "/stat";
        FILE* stat = std::fopen(path.c_str(), "r");
        if (!stat)
            return false;
        // The command in parentheses may hold spaces: the parent follows its last ')'.
        char text[512] = {};
        const size_t n = std::fread(text, 1, sizeof text - 1, stat);
        std::fclose(stat);
        const char* close = std::strrchr(text, ')');
        if (n == 0 || !close || std::sscanf(close + 1, " %*c %d", &pid) != 1)
            return false;
    }
    return false;
}

bool copyFile(const std::string& from, const char* to) {
    FILE* in = std::fopen(from.c_str(), "r");
    FILE* out = in ? std::fopen(to, "w") : nullptr;
    bool ok = in && out;
    char buffer[8192];
    while (ok) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n == 0)
            break;
        ok = std::fwrite(buffer, 1, n, out) == n;
    }
    if (in)
        std::fclose(in);
    if (out && std::fclose(out) != 0)
        ok = false;
    return ok;
}

pid_t windowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom) {
    Reply reply(xcb_get_property_reply(
                    c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
                &std::free);
    auto* property = static_cast<xcb_get_property_reply_t*>(reply.get());
    if (!property || xcb_get_property_value_length(property) != 4)
        return -1;
    return static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(property)));
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    if (!reply)
        return XCB_ATOM_NONE;
    return static_cast<xcb_intern_atom_reply_t*>(reply.get())->atom;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    const double deadline = nowMs() + 5000;
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (nowMs() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        usleep(2000);
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* smaps = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--smaps") == 0) {
        smaps = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_watch [--smaps FILE] DEADLINE_MS program [args...]\n");
        return 2;
    }
    const double allowed = std::atof(argv[1]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_watch: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    const bool frames = startDamage(c);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the selection holds before the program can make its first window.
    if (xcb_generic_error_t* error = xcb_request_check(
            c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fprintf(stderr, "startup_watch: cannot watch the root window\n");
        return 1;
    }

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startup_watch: fork");
        return 1;
    }
    if (pid == 0) {
        close(xcb_get_file_descriptor(c));
        // Standard output carries the measurements alone.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[2], argv + 2);
        std::perror("startup_watch: exec");
        _exit(127);
    }

    xcb_window_t shown = XCB_WINDOW_NONE;
    pid_t shownBy = pid;
    double mapped = -1, drawn = -1, cpu = -1;
    Memory atMap, atFrame;
    const double deadline = start + allowed;
    bool failed = false, exited = false;
    while (drawn < 0 && !failed) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            exited = waitpid(pid, nullptr, WNOHANG) != 0;
            if (exited || xcb_connection_has_error(c)) {
                failed = true;
                break;
            }
            const double left = deadline - nowMs();
            if (left <= 0) {
                failed = true;
                break;
            }
            pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
            // Short slices, so that a program that dies without a window is noticed soon.
            poll(&fd, 1, static_cast<int>(left < 50 ? left + 1 : 50));
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        const double at = nowMs();
        if (type == XCB_CREATE_NOTIFY && frames) {
            auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root && !created->override_redirect)
                watchDamage(c, created->window);
        } else if (type == XCB_MAP_NOTIFY && shown == XCB_WINDOW_NONE) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const pid_t owner = map->override_redirect ? -1 : windowPid(c, map->window, pidAtom);
            if (owner > 0 && descends(owner, pid)) {
                atMap = memoryOf(owner);
                if (smaps && !copyFile("/proc/" + std::to_string(owner) + "/smaps", smaps))
                    std::fprintf(stderr, "startup_watch: cannot copy the memory map\n");
                shownBy = owner;
                mapped = at - start;
                shown = map->window;
                if (!frames)
                    drawn = mapped, atFrame = atMap, cpu = cpuMs(owner);
            }
        } else if (frames && shown != XCB_WINDOW_NONE &&
                   type ==
                       xcb_get_extension_data(c, &damageExtension)->first_event + DamageNotify &&
                   reinterpret_cast<NotifyEvent*>(event)->drawable == shown) {
            atFrame = memoryOf(shownBy);
            cpu = cpuMs(shownBy);
            drawn = at - start;
        }
        std::free(event);
    }
    // A wrapper may outlive what it started, so the window's own process goes first.
    if (shownBy != pid)
        kill(shownBy, SIGTERM);
    if (!exited)
        stop(pid);
    xcb_disconnect(c);
    if (failed) {
        std::fprintf(stderr, "startup_watch: %s showed no window within %.0f ms\n", argv[2],
                     allowed);
        return 1;
    }
    std::printf("%.1f %ld %ld %.1f %ld %ld %.1f\n", mapped, atMap.rss, atMap.hwm, drawn,
                atFrame.rss, atFrame.hwm, cpu);
    return 0;
}
