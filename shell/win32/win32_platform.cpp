#include "shell/win32/win32_platform.h"

#include <windows.h>
#include <mmsystem.h>

#include <limits>
#include <optional>

#include "scene/compositor.h"
#include "scene/scene.h"
#include "shell/desktop/game_main.h"
#include "shell/desktop/window_zoom.h"
#include "shell/win32/gdi_presenter.h"
#include "shell/win32/gdi_text.h"
#include "shell/win32/wave_out.h"
#include "shell/win32/win32_menu.h"

namespace br {
namespace {

constexpr wchar_t kClassName[] = L"beachrally";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr UINT_PTR kModalTimer = 1;
constexpr uint32_t kForever = std::numeric_limits<uint32_t>::max();
// Stack of the fiber that pumps messages: Windows' own menu and sizing loops run on it.
constexpr SIZE_T kPumpStack = 1 << 20;

// The window's outer size for a client area of the game at `zoom`, menu bar included.
SIZE windowSize(int zoom) {
    RECT r{0, 0, kClientWidth * zoom, kClientHeight * zoom};
    AdjustWindowRectEx(&r, kStyle, TRUE, 0);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The largest zoom whose window, frame and menu bar included, fits the work area (the
// screen without the taskbar).
int largestZoomIn(const RECT& work) {
    const SIZE atOne = windowSize(1);
    const WindowOverhead overhead{atOne.cx - kClientWidth, atOne.cy - kClientHeight, 0};
    return largestZoomThatFits(work.right - work.left, work.bottom - work.top, overhead);
}

int largestZoomOnPrimaryScreen() {
    RECT work{};
    return SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) ? largestZoomIn(work) : 1;
}

// The sounds are installed beside the executable.
std::string dataDirectory() {
    char path[MAX_PATH * 2];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path) return {};
    std::string dir(path, n);
    const size_t slash = dir.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : dir.substr(0, slash);
}

}  // namespace

struct Win32Platform::Placement {
    WINDOWPLACEMENT place = [] {
        WINDOWPLACEMENT p{};
        p.length = sizeof p;
        return p;
    }();
};

std::unique_ptr<Win32Platform> Win32Platform::create(std::string& error) {
    // The window's pixels are the screen's: at a display scale above 100 % Windows would
    // otherwise stretch the whole window, blurring the whole-pixel zoom and the text.
    SetProcessDPIAware();
    std::unique_ptr<Win32Platform> platform(new Win32Platform(startZoom(largestZoomOnPrimaryScreen())));
    if (!platform->open(error)) return nullptr;
    return platform;
}

Win32Platform::Win32Platform(int zoom)
    : text_(std::make_unique<GdiText>()),
      compositor_(std::make_unique<Compositor>(text_.get())),
      presenter_(std::make_unique<GdiPresenter>(*compositor_)),
      audio_(std::make_unique<WaveOutAudio>(dataDirectory())),
      zoom_(zoom),
      startZoom_(zoom),
      windowed_(std::make_unique<Placement>()) {
    // Waits and the millisecond counter to the millisecond, not to the 15.6 ms system tick.
    timeBeginPeriod(1);
}

bool Win32Platform::open(std::string& error) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(&Win32Platform::windowProc);
    wc.hInstance = instance;
    // The desktop's default icon, as the Linux window has; the game's own is the launcher's.
    wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) {
        error = "cannot register the window class (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    gameFiber_ = IsThreadAFiber() ? GetCurrentFiber() : ConvertThreadToFiber(nullptr);
    pumpFiber_ = gameFiber_ ? CreateFiber(kPumpStack, reinterpret_cast<LPFIBER_START_ROUTINE>(&Win32Platform::pumpMain), this)
                            : nullptr;
    if (!pumpFiber_) {
        error = "cannot start the message loop (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    menu_ = makeMenuBar();
    accelerators_ = makeAccelerators();
    const SIZE size = windowSize(zoom_);
    window_ = CreateWindowExW(0, kClassName, L"Form1", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy,
                              nullptr, menu_, instance, this);
    if (!window_) {
        error = "cannot open the window (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    fitClientArea();
    layOut();
    return true;
}

Win32Platform::~Win32Platform() {
    audio_.reset();
    if (window_) DestroyWindow(window_);
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
    timeEndPeriod(1);
}

// A menu bar that wraps, or a frame of another size than Windows predicted, would take
// pixels from the client area: the window is made as large as the client area needs.
void Win32Platform::fitClientArea() {
    RECT client{}, outer{};
    GetClientRect(window_, &client);
    GetWindowRect(window_, &outer);
    const int dw = kClientWidth * zoom_ - (client.right - client.left);
    const int dh = kClientHeight * zoom_ - (client.bottom - client.top);
    if (dw == 0 && dh == 0) return;
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + dw, outer.bottom - outer.top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::layOut() {
    RECT client{};
    GetClientRect(window_, &client);
    presenter_->layOut(client.right, client.bottom, zoom_, fullscreen_);
    InvalidateRect(window_, nullptr, FALSE);
}

uint32_t Win32Platform::ticks() { return timeGetTime(); }

int Win32Platform::clientWidth() const {
    RECT client{};
    GetClientRect(window_, &client);
    return gameClientWidth(client.right - client.left, zoom_, fullscreen_);
}

// ---- events -----------------------------------------------------------------------------

void Win32Platform::switchToPump(Wanted wanted, uint32_t timeoutMs) {
    wanted_ = wanted;
    waitStart_ = ticks();
    waitFor_ = timeoutMs;
    SwitchToFiber(pumpFiber_);
}

void Win32Platform::moveEvents(EventQueue& queue) {
    queue.insert(queue.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void Win32Platform::collectEvents(EventQueue& queue) {
    switchToPump(Wanted::Poll, 0);
    moveEvents(queue);
}

void Win32Platform::waitForEvents(EventQueue& queue, uint32_t timeoutMs) {
    // Whatever arrived while the game ran ends the wait at once.
    if (pending_.empty()) switchToPump(Wanted::Wait, timeoutMs);
    moveEvents(queue);
}

bool Win32Platform::gameMayRun() const {
    if (wanted_ == Wanted::Poll || !pending_.empty()) return true;
    return waitFor_ != kForever && timeGetTime() - waitStart_ >= waitFor_;
}

void __stdcall Win32Platform::pumpMain(void* self) { static_cast<Win32Platform*>(self)->pump(); }

void Win32Platform::pump() {
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (accelerators_ && TranslateAcceleratorW(window_, accelerators_, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (gameMayRun()) {
            SwitchToFiber(gameFiber_);
            continue;
        }
        DWORD timeout = INFINITE;
        if (waitFor_ != kForever) {
            const uint32_t waited = timeGetTime() - waitStart_;
            timeout = waited >= waitFor_ ? 0 : waitFor_ - waited;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

// Inside Windows' own menu or sizing loop: the game goes on whenever its wait is over, and
// comes back here when it waits again.
void Win32Platform::letGameRunInModalLoop() {
    if (GetCurrentFiber() != pumpFiber_) return;
    while (gameMayRun()) SwitchToFiber(gameFiber_);
}

long long __stdcall Win32Platform::windowProc(HWND window, unsigned message, unsigned long long wParam,
                                              long long lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Platform*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

long long Win32Platform::handle(unsigned message, unsigned long long wParam, long long lParam) {
    switch (message) {
    case WM_KEYDOWN:
        // Every auto-repeat is a new press, as the game expects from a held key.
        push(Event{Event::Kind::KeyDown, static_cast<int>(wParam)});
        return 0;
    case WM_KEYUP:
        push(Event{Event::Kind::KeyUp, static_cast<int>(wParam)});
        return 0;
    case WM_COMMAND:
        if (const auto c = menuCommandOf(LOWORD(wParam))) push(Event{Event::Kind::Menu, static_cast<int>(*c)});
        else if (const auto key = windowKeyOf(LOWORD(wParam))) windowKey(*key);
        return 0;
    case WM_CLOSE:
        // The game hears of it at its next yield and ends its loop there.
        close_.push(pending_);
        return 0;
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
        if (modalLoops_++ == 0) SetTimer(window_, kModalTimer, USER_TIMER_MINIMUM, nullptr);
        break;
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
        if (--modalLoops_ == 0) KillTimer(window_, kModalTimer);
        break;
    case WM_TIMER:
        if (wParam == kModalTimer) letGameRunInModalLoop();
        return 0;
    case WM_ENTERIDLE:
        letGameRunInModalLoop();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) layOut();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
        paintWindow();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// ---- the window's own keys --------------------------------------------------------------

void Win32Platform::windowKey(WindowKey key) {
    if (key == WindowKey::Fullscreen) return toggleFullscreen();
    // The zoom belongs to the window: fullscreen picks its own.
    if (fullscreen_) return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const int fitting = GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)
                            ? largestZoomIn(monitor.rcWork)
                            : 1;
    if (const std::optional<int> zoom = zoomAfter(key, zoom_, startZoom_, fitting)) setZoom(*zoom);
}

// The window made its designed size at `zoom`, also after the user resized it by hand.
void Win32Platform::setZoom(int zoom) {
    zoom_ = zoom;
    // Windows keeps a maximised window's size whatever it is asked.
    if (IsZoomed(window_)) ShowWindow(window_, SW_RESTORE);
    const SIZE size = windowSize(zoom_);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientArea();
    layOut();
}

// EXTENSION: fullscreen, as on Linux: the beach at the largest zoom the screen holds,
// centred on black, the menu bar hidden while its shortcuts still work.
void Win32Platform::toggleFullscreen() {
    if (!fullscreen_) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
        GetWindowPlacement(window_, &windowed_->place);
        fullscreen_ = true;
        SetMenu(window_, nullptr);
        SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED);
    } else {
        fullscreen_ = false;
        SetWindowLongPtrW(window_, GWL_STYLE, kStyle | WS_VISIBLE);
        SetMenu(window_, menu_);
        SetWindowPlacement(window_, &windowed_->place);
        SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    layOut();
}

// ---- drawing ----------------------------------------------------------------------------

void Win32Platform::paintWindow() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    // What the window lost is drawn again from the scene as last presented.
    if (mayRedrawLost(scene_, presenter_->due())) presenter_->update(*scene_, nullptr);
    RECT client{};
    GetClientRect(window_, &client);
    presenter_->paint(dc, ps.rcPaint, client.right, client.bottom);
    EndPaint(window_, &ps);
}

void Win32Platform::present(Scene& scene) {
    scene_ = &scene;
    presenter_->changes().take(scene);
    if (!shown_) {
        presenter_->update(scene, nullptr);
        shown_ = true;
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
        // Not needed for the first frame, and it takes a while to start.
        startAudio();
        return;
    }
    if (!presenter_->due()) return;
    HDC dc = GetDC(window_);
    presenter_->update(scene, dc);
    ReleaseDC(window_, dc);
}

// ---- sound and the end ------------------------------------------------------------------

// No handler can ask for a sound before the window is up, which is when the device opens.
AudioOutput& Win32Platform::audio() { return *audio_; }

void Win32Platform::startAudio() { audio_->openDevice(); }

void Win32Platform::endNow() { endProcessNow(); }

}  // namespace br
