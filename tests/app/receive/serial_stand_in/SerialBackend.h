#pragma once

// Lets ComDrv32.h compile here for its line-error flags until the serial library joins this build;
// nothing here uses the driver itself.
class SerialBackend;
