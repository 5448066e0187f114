#pragma once

#include <QString>

// Helpers of the benchmarks: a generated database with realistic Czech texts,
// and the process's peak memory.
namespace velinor::bench {

// N orders and N/10 companies in a new file at `path`.
void buildOrdersDatabase(const QString& path, int orders);
// `records` each in the address book, the diary and the notebook of that file.
void fillOtherLists(const QString& path, int records);
long peakKiB();
void resetPeak();

}  // namespace velinor::bench
