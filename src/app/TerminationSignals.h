#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace corvane {

// SIGTERM and SIGINT end the program the way Quit does, so a logout or a kill still saves
// the settings; a second signal ends it at once. The handler only writes to a socket pair
// that the event loop watches.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> quit);
    ~TerminationSignals() override;

    // Whether a signal asked the program to end.
    bool received() const;

private:
    std::function<void()> m_quit;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace corvane
