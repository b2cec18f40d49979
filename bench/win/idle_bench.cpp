// The real program left alone: started with a 6000 x 4000 photo as the
// end-to-end test starts it, the pointer resting over the photo, then
// measured over 10 s in which nothing happens. Prints the program's CPU time
// from GetProcessTimes and, under Wine, what Linux counts for the program's
// process (all threads, and its busiest thread) and for the Wine server of
// this prefix: CPU time and context switches a second.
#include "BenchPhotoFile.h"
#include "bench/BenchPhoto.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include "WinTiming.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Upper bound on the wait in main for a view to appear; the wait also ends early if the program
// exits.
const double kStartBoundMs = 60000;
const DWORD kSettleMs = 3000;
// Serves both as the length of the measured sleep and as the divisor in Row, so the two stay in
// step. The table's heading spells out "10 s" as text and has to be changed along with it.
const DWORD kIdleMs = 10000;
// Linux's clock ticks a second for the times in /proc.
const double kLinuxTicks = 100.0;

// Kernel plus user time since the process started, or -1 if the query fails. Only the difference
// between two readings says anything about the idle spell.
double ProcessCpuMs(HANDLE process)
{
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return -1;
    // A FILETIME counts units of 100 ns in two 32-bit halves, so the joined value divided by 1e4
    // is milliseconds: 25,000,000 units give 2500 ms.
    auto ms = [](const FILETIME& t) { return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

// ---- the Linux side, read through the drive that maps the Unix root

std::string ReadUnixFile(const std::string& path)
{
    // Reads to the end in chunks instead of asking for the size first, because files in /proc
    // report a size of zero. A file that can't be opened gives an empty string, which the parsers
    // below turn into zero counts.
    const std::string windowsPath = "Z:" + path;
    HANDLE file = CreateFileA(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(file);
    return text;
}

std::vector<std::string> UnixFolder(const std::string& path)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(("Z:" + path + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        // Process and thread ids are the entries that begin with a digit; this drops ".", ".." and
        // names such as "self".
        if (entry.cFileName[0] >= '0' && entry.cFileName[0] <= '9') names.push_back(entry.cFileName);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return names;
}

// Running totals since the process or thread began, so main always subtracts an earlier reading
// from a later one.
struct LinuxCounts {
    double cpuMs = 0;
    double switches = 0;
};

// utime and stime of a /proc stat line: fields 14 and 15, counted after the
// parenthesised command name, which may hold spaces (the state is field 3).
double StatCpuMs(const std::string& stat)
{
    // Searches from the end because the command name may itself contain a closing parenthesis.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // Eleven reads consume fields 3 to 13, leaving the stream at field 14. With 150 and 50 ticks
    // there, the result is 200 * 1000 / 100 = 2000 ms.
    for (int i = 3; i < 14; ++i) fields >> field;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) * 1000.0 / kLinuxTicks;
}

double StatusSwitches(const std::string& status)
{
    double total = 0;
    for (const char* key : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
        // The leading newline ties the key to the start of a line; without it the first key would
        // also match inside "nonvoluntary_ctxt_switches:". The extra 1 in the offset below skips
        // that newline.
        const size_t at = status.find(std::string("\n") + key);
        if (at != std::string::npos) total += std::strtod(status.c_str() + at + 1 + std::strlen(key), nullptr);
    }
    return total;
}

LinuxCounts TaskCounts(const std::string& task)
{
    return {StatCpuMs(ReadUnixFile(task + "/stat")), StatusSwitches(ReadUnixFile(task + "/status"))};
}

struct LinuxProcess {
    std::string pid;
    LinuxCounts whole;
    std::vector<std::pair<std::string, LinuxCounts>> threads;
};

// CPU time comes from the process's own stat, which covers all its threads, whereas a status file
// counts switches for a single thread, so those are summed over the task folder. An empty pid
// gives zero counts and no threads.
LinuxProcess ReadProcess(const std::string& pid)
{
    LinuxProcess process{pid, {}, {}};
    if (pid.empty()) return process;
    process.whole.cpuMs = StatCpuMs(ReadUnixFile("/proc/" + pid + "/stat"));
    for (const std::string& tid : UnixFolder("/proc/" + pid + "/task")) {
        const LinuxCounts counts = TaskCounts("/proc/" + pid + "/task/" + tid);
        process.whole.switches += counts.switches;
        process.threads.push_back({tid, counts});
    }
    return process;
}

// The Linux process of this Wine prefix whose command line holds `part`.
std::string FindLinuxProcess(const std::string& prefix, const std::string& part)
{
    for (const std::string& pid : UnixFolder("/proc")) {
        std::string line = ReadUnixFile("/proc/" + pid + "/cmdline");
        // The arguments in cmdline are separated by NULs; as spaces they make one searchable line.
        for (char& c : line) c = c ? c : ' ';
        if (line.find(part) == std::string::npos) continue;
        // The NUL that ends the variable in environ is part of the search, so a prefix of /home/a
        // does not match a process running under /home/ab.
        if (ReadUnixFile("/proc/" + pid + "/environ").find("WINEPREFIX=" + prefix + '\0') != std::string::npos) return pid;
    }
    return std::string();
}

// The percentage is of one core, so several busy threads can exceed 100. For example, 50 ms over
// the 10 s is 0.50 %, and 1200 switches are 120 a second.
void Row(const char* what, double cpuMs, double switches)
{
    const double seconds = kIdleMs / 1000.0;
    std::printf("%-46s %8.0f ms %7.2f %% %10.0f /s\n", what, cpuMs, cpuMs / kIdleMs * 100.0, switches / seconds);
}

}  // namespace

int main()
{
    const CBenchPhotoFile photo(BenchPhoto());
    if (!photo.Written()) return 1;

    const std::wstring exe = e2e::ProgramPath();
    e2e::ProgramRun run(exe, e2e::Quoted(photo.Path()));
    HANDLE process = run.Started() ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, run.Id()) : nullptr;
    if (!process) {
        std::printf("cannot start %ls\n", exe.c_str());
        return 1;
    }
    const double start = NowMs();
    HWND mainWindow = nullptr, view = nullptr;
    // The main window is looked up until found and then kept, while its documents are listed
    // afresh each round, since the photo's window may come later.
    while (!view && run.Running() && NowMs() - start < kStartBoundMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        if (!mainWindow) mainWindow = e2e::FindMainWindow(run.Id());
        const HWND client = mainWindow ? e2e::FindMdiClient(mainWindow) : nullptr;
        const std::vector<HWND> documents = client ? e2e::DocumentWindows(client) : std::vector<HWND>();
        if (!documents.empty()) view = e2e::FindView(documents[0]);
    }
    if (!view) {
        std::printf("the photo never opened in a view\n");
        return 1;
    }
    RECT onView = e2e::VisibleClientRect(view);
    e2e::MovePointer(POINT{(onView.left + onView.right) / 2, (onView.top + onView.bottom) / 2}, 500);
    // Lets the work of opening the photo and moving the pointer die down before the first reading.
    Sleep(kSettleMs);

    char prefix[MAX_PATH] = {0};
    GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
    const std::string programPid = FindLinuxProcess(prefix, "Tulvane.exe");
    const std::string serverPid = FindLinuxProcess(prefix, "wineserver");
    // The Linux readings enclose the GetProcessTimes pair, which sits right around the sleep.
    // Their interval is therefore slightly longer than the idle spell and includes some of the
    // reading of /proc itself.
    const LinuxProcess programBefore = ReadProcess(programPid), serverBefore = ReadProcess(serverPid);
    const double cpuBefore = ProcessCpuMs(process);
    Sleep(kIdleMs);
    const double cpuAfter = ProcessCpuMs(process);
    const LinuxProcess programAfter = ReadProcess(programPid), serverAfter = ReadProcess(serverPid);

    std::printf("%-46s %11s %9s %13s\n", "10 s idle after opening a 6000 x 4000 photo", "CPU", "of a core", "switches");
    // GetProcessTimes reports no context switches, hence the 0 in that column.
    Row("program (GetProcessTimes)", cpuAfter - cpuBefore, 0);
    if (programPid.empty()) {
        std::printf("(no Linux process of this Wine prefix found: not under Wine, or no WINEPREFIX)\n");
    } else {
        Row("program, Linux (all threads)", programAfter.whole.cpuMs - programBefore.whole.cpuMs,
            programAfter.whole.switches - programBefore.whole.switches);
        // The busiest thread, matched by its Linux id across the two readings.
        LinuxCounts busiest;
        // A thread that began or ended during the spell has no partner in the other reading and is
        // passed over. On equal CPU time the later thread wins, so the switches printed belong to
        // that one.
        for (const auto& after : programAfter.threads) {
            for (const auto& before : programBefore.threads) {
                if (before.first != after.first || after.second.cpuMs - before.second.cpuMs < busiest.cpuMs) continue;
                busiest = {after.second.cpuMs - before.second.cpuMs, after.second.switches - before.second.switches};
            }
        }
        Row("program, Linux (busiest thread)", busiest.cpuMs, busiest.switches);
    }
    if (!serverPid.empty())
        Row("Wine server", serverAfter.whole.cpuMs - serverBefore.whole.cpuMs,
            serverAfter.whole.switches - serverBefore.whole.switches);

    CloseHandle(process);
    if (HWND box = e2e::AskToClose(mainWindow, run.Id(), 500)) e2e::PressButton(box, IDOK);
    run.WaitForExit(10000);
    return 0;
}
