#pragma once

namespace velinor::data {

// Whether a failed write's errno means that the file found no room: a full
// disk, a used-up quota, or a file that may grow no further (the system's
// file-size limit, or the largest file the disk's format holds). The user
// meets all of them the same way, so the program tells them as a full disk.
bool isOutOfSpace(int error);

// A file-size limit ends a program by a signal at the first write past it;
// after this call that write fails instead, and is explained like a full disk.
void reportFileSizeLimitAsFailedWrites();

}  // namespace velinor::data
