#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// A pseudo-terminal: the program opens the device end by its path, the test reads and
// writes the far (master) end.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const QString& devicePath() const { return m_path; }
    int masterFd() const { return m_master; }

    // Writes all bytes to the far end.
    void write(const QByteArray& bytes);
    // Reads what the program sent, waiting up to `timeoutMs` for at least `atLeast` bytes.
    QByteArray read(int atLeast = 1, int timeoutMs = 5000);
    // Closes the far end (the device then reports hang-up to the program).
    void closeMaster();

private:
    int m_master = -1;
    QString m_path;
};

} // namespace corvane
