// The application object the platform starts: the game derives from it and
// fills in the launch, background and foreground hooks. The platform's loop
// (the desktop window, a phone's host) calls them; exactly one application
// exists at a time. Depends on nothing.
#pragma once

namespace qv {

class Application {
public:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The running application, or null before one is made.
    static Application* getInstance();

    // Called once the window (or surface) and the director are ready; false ends the program.
    virtual bool didFinishLaunching() = 0;
    // The player left (focus lost, minimised): stop animation, pause sound.
    virtual void didEnterBackground() {}
    // The player came back.
    virtual void willEnterForeground() {}

    // Asks the platform's loop to end after the current frame (the host's "quit").
    void requestQuit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

protected:
    Application();

private:
    bool quitRequested_ = false;
};

}  // namespace qv
