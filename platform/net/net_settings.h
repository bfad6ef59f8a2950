#pragma once
#include <QString>

// What every transfer of the network layer shares: time-outs and the trusted roots. The program
// uses the defaults; tests point caFile at the authority they made.
namespace Net {

struct TransferLimits {
    int connectTimeoutMs = 50000; // to reach the peer and finish its handshake
    int stallTimeoutMs = 50000;   // without a byte moving either way
    QString caFile;               // empty: the system's trusted roots
};

// Settings of the process: the CA file of the environment variable KALUMETQUIB_CA_FILE (tests)
// or none.
TransferLimits defaultLimits();

} // namespace Net
