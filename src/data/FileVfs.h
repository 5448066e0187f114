#pragma once

namespace velinor::data {

// Makes the database files go through SQLite's own file layer with one change:
// a write refused because the file may grow no further (a used-up quota, a
// file-size limit, the largest file the disk's format holds) is reported as
// a full disk, which every caller already explains and recovers from, rather
// than as an unexplained input/output error. Call before opening a file; the
// first call installs it, later ones do nothing.
void useFileVfs();

}  // namespace velinor::data
