// Where work that a caller waits on reports how far it has come when the
// call itself carries no window or callback for it (a picture written
// through the codec table, say): the caller names a receiver for the life
// of a scope on its thread, and the work reports to it from that thread.
#pragma once

#include <functional>

using ProgressReceiver = std::function<void(int percent)>;

class ScopedProgressReceiver {
public:
    explicit ScopedProgressReceiver(ProgressReceiver receiver);
    ~ScopedProgressReceiver();
    ScopedProgressReceiver(const ScopedProgressReceiver&) = delete;
    ScopedProgressReceiver& operator=(const ScopedProgressReceiver&) = delete;

private:
    friend void ReportWorkProgress(int percent);
    friend class ScopedProgressStage;
    ProgressReceiver m_receiver;
    const ScopedProgressReceiver* m_outer;
};

// Work that is one stage of a larger one, for the life of a scope: what it
// reports reaches the receiver around it as the part from..to of the whole.
class ScopedProgressStage {
public:
    ScopedProgressStage(int from, int to);
    ScopedProgressStage(const ScopedProgressStage&) = delete;
    ScopedProgressStage& operator=(const ScopedProgressStage&) = delete;

private:
    ScopedProgressReceiver m_receiver;
};

// Tells the calling thread's innermost receiver the percentage (0 to 100);
// nothing when it has none.
void ReportWorkProgress(int percent);
