// The real window on Windows: a native window with the game's menu bar and accelerators,
// the client area composed by our compositor and put on screen through GDI, label text
// from a system font, sounds through waveOut.
//
// EXTENSION: the game goes on while a menu is open. Windows runs a loop of its own while
// a menu is open or the window is moved or sized, inside the dispatch of the click that
// started it. So that the figures keep moving then, the messages are pumped on a fiber of
// their own: the game's waits switch to it, and while such a loop runs, a 10 ms timer
// switches back to the game whenever its wait is over. One thread, one thing at a time,
// as ever.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shell/platform/platform.h"

struct HWND__;
struct HMENU__;
struct HACCEL__;

namespace br {

class Compositor;
class GdiPresenter;
class GdiText;
class WaveOutAudio;
enum class WindowKey;

class Win32Platform final : public Platform {
public:
    // Opens the window, still hidden. Null with a one-line reason when it cannot.
    static std::unique_ptr<Win32Platform> create(std::string& error);
    ~Win32Platform();
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    uint32_t ticks() override;
    void collectEvents(EventQueue& queue) override;
    void waitForEvents(EventQueue& queue, uint32_t timeoutMs) override;
    // Composes what changed and puts it on screen; the first call also shows the window.
    void present(Scene& scene) override;
    int clientWidth() const override;
    AudioOutput& audio() override;
    [[noreturn]] void endNow() override;

private:
    enum class Wanted { Poll, Wait };

    explicit Win32Platform(int zoom);
    bool open(std::string& error);
    static long long __stdcall windowProc(HWND__* window, unsigned message, unsigned long long wParam,
                                          long long lParam);
    long long handle(unsigned message, unsigned long long wParam, long long lParam);
    static void __stdcall pumpMain(void* self);
    [[noreturn]] void pump();
    bool gameMayRun() const;
    void letGameRunInModalLoop();
    void switchToPump(Wanted wanted, uint32_t timeoutMs);
    void moveEvents(EventQueue& queue);
    void push(Event e) { pending_.push_back(e); }
    void windowKey(WindowKey key);
    void setZoom(int zoom);
    void toggleFullscreen();
    void fitClientArea();
    void layOut();
    void paintWindow();
    void startAudio();

    HWND__* window_ = nullptr;
    HMENU__* menu_ = nullptr;
    HACCEL__* accelerators_ = nullptr;
    void* gameFiber_ = nullptr;
    void* pumpFiber_ = nullptr;
    std::unique_ptr<GdiText> text_;
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<GdiPresenter> presenter_;
    std::unique_ptr<WaveOutAudio> audio_;
    EventQueue pending_;  // arrived, not yet handed to the game
    Scene* scene_ = nullptr;  // the scene last presented; lost areas are drawn again from it
    Wanted wanted_ = Wanted::Poll;
    uint32_t waitStart_ = 0;
    uint32_t waitFor_ = 0;
    int modalLoops_ = 0;
    int zoom_;
    const int startZoom_;
    bool fullscreen_ = false;
    bool shown_ = false;
    CloseOnce close_;
    struct Placement;
    std::unique_ptr<Placement> windowed_;  // where the window was before fullscreen
};

}  // namespace br
