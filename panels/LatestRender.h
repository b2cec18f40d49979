// Which preview render runs when renders are asked for faster than they
// finish: one runs at a time; of the requests made meanwhile only the last
// is kept (no queue), and a finished render that a later request overtook is
// dropped and the last request rendered instead, so the last value always
// wins.
#pragma once

class CLatestRender {
public:
    // A new request; true when it starts now (nothing was running), false
    // when it waits as the one kept request, replacing any before it.
    bool Ask();
    // What to do with the render that was running once it has finished.
    enum class Outcome {
        Show,      // it was the last request: show its picture
        RunLast,   // overtaken: drop its picture, run the last request now
    };
    Outcome Finished();
    // The running render was waited for and its outcome handled by the
    // caller on its own: nothing runs or waits any more.
    void Reset();
    bool Running() const { return m_running; }
    // Renders started since construction.
    int Started() const { return m_started; }

private:
    unsigned m_asked = 0;    // requests made
    unsigned m_serving = 0;  // the request the running render serves
    bool m_running = false;
    int m_started = 0;
};
