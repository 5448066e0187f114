/*
 * Recognizes errno values that mean no room, and ignores the file-size signal for the whole
 * process.
 */
#include "OutOfSpace.h"

#include <cerrno>
#include <csignal>

namespace velinor::data {

bool isOutOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

void reportFileSizeLimitAsFailedWrites() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace velinor::data
