#pragma once

#include "session/PortScan.h"

#include <vector>

class QComboBox;

namespace corvane {

// Fills the editable port list with the ports found. Each item's text stays "COMn", which the
// edit field, the stored choice and everything that reads the port number see; the drop-down
// shows the device and what the system says of it beside the name.
void fillPortList(QComboBox* list, const std::vector<FoundPort>& ports);

} // namespace corvane
