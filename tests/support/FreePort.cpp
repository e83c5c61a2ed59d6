/*
 * Binds a short-lived socket to port 0, so the system picks the port; returning releases it.
 */
#include "FreePort.h"

#include <QTcpServer>

namespace corvane {

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::AnyIPv4, 0);
    return probe.serverPort();
}

} // namespace corvane
