// Times a window program's start at the X server: from the fork to the first drawing into its
// window (XDamage) that shows what the window shows once settled. The program's own clock is
// not asked, so a program that draws early but is shown late, or loads for a while before its
// first line of code, is timed as a pupil sees it.
//
// usage: x11_first_frame PROGRAM [ARGUMENTS...]   (on $DISPLAY, with no window manager)
//
// Starts the program, waits for its window to settle (no drawing for a while), then prints one
// line
//   first_frame_ms F settled_ms S peak_rss_mb R threads T
// (first frame and last drawing in ms from the fork, the peak resident memory and the number of
// threads once settled), presses the window's close button (WM_DELETE_WINDOW) and waits for the
// program to end. Sample rows of the window are read at each drawing; the first frame is the
// first drawing after which they are what they are once settled.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int settle_ms = 400;     // no drawing for this long: the window has settled
constexpr int give_up_ms = 10000;  // no window, or no drawing, by then: a failed start
constexpr int sample_rows = 7;

// The windows watched are another client's: one may be gone by the time it is asked about, or
// be an input-only window that holds no pictures (no damage can be made for it). Such an error
// concerns that window alone, and is not the end of the measurement.
int ignore_error(Display* /*display*/, XErrorEvent* /*error*/) {
  return 0;
}

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Drawing {
  double at_ms;
  std::vector<unsigned long> sample;
};

// Rows spread over the window, read back from the server.
std::vector<unsigned long> sample_of(Display* display, Window window) {
  std::vector<unsigned long> sample;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
    return sample;
  for (int k = 1; k <= sample_rows; ++k) {
    const int y = attributes.height * k / (sample_rows + 1);
    XImage* row = XGetImage(display, window, 0, y, static_cast<unsigned>(attributes.width), 1,
                            AllPlanes, ZPixmap);
    if (row == nullptr) continue;
    for (int x = 0; x < attributes.width; ++x) sample.push_back(XGetPixel(row, x, 0));
    XDestroyImage(row);
  }
  return sample;
}

double peak_rss_mb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0.0;
}

int threads_of(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) return 0;
  int count = 0;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(folder);
  return count;
}

void close_window(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: x11_first_frame PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_first_frame: cannot open the display\n");
    return 1;
  }
  int damage_event = 0;
  int damage_error = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    std::fprintf(stderr, "x11_first_frame: the X server has no DAMAGE extension\n");
    return 1;
  }
  XSetErrorHandler(ignore_error);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double forked_ms = now_ms();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("x11_first_frame: fork");
    return 1;
  }
  if (child == 0) {
    // The program's output is not this tool's: it goes nowhere, so that whoever reads this
    // tool's line is never kept waiting by the program.
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) dup2(nowhere, STDOUT_FILENO);
    execvp(argv[1], argv + 1);
    std::perror("x11_first_frame: cannot start the program");
    _exit(127);
  }

  std::vector<Window> windows;
  std::vector<Drawing> drawings;
  Window drawn = 0;
  const int fd = ConnectionNumber(display);
  for (;;) {
    const double now = now_ms();
    if (drawings.empty() && now - forked_ms > give_up_ms) break;
    if (!drawings.empty() && now - drawings.back().at_ms > settle_ms) break;
    if (XPending(display) == 0) {
      pollfd wait{fd, POLLIN, 0};
      poll(&wait, 1, 20);
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        std::fprintf(stderr, "x11_first_frame: the program ended at start\n");
        return 1;
      }
      continue;
    }
    XEvent event{};
    XNextEvent(display, &event);
    const double at = now_ms();
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      windows.push_back(event.xcreatewindow.window);
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (event.type == damage_event + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      XDamageSubtract(display, damage.damage, None, None);
      drawn = damage.drawable;
      drawings.push_back({at, sample_of(display, damage.drawable)});
    }
  }
  if (drawings.empty()) {
    std::fprintf(stderr, "x11_first_frame: no window drawn in %d ms\n", give_up_ms);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
  }
  const std::vector<unsigned long> settled = sample_of(display, drawn);
  double first = drawings.back().at_ms;
  for (auto d = drawings.rbegin(); d != drawings.rend() && d->sample == settled; ++d) {
    first = d->at_ms;
  }
  std::printf("first_frame_ms %.1f settled_ms %.1f peak_rss_mb %.1f threads %d\n",
              first - forked_ms, drawings.back().at_ms - forked_ms, peak_rss_mb(child),
              threads_of(child));
  std::fflush(stdout);
  close_window(display, drawn);
  int status = 0;
  waitpid(child, &status, 0);
  XCloseDisplay(display);
  return 0;
}
