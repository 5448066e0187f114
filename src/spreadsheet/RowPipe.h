#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "Sheet.h"

// A sheet's rows read on the calling thread, where the records and the window
// live, and handed in batches to a writer on a thread of its own: reading the
// records and formatting and packing them overlap.
namespace velinor::spreadsheet::detail {

class RowPipe {
  public:
    explicit RowPipe(const SheetSource& read);

    // The sheet as the writer sees it: the same columns and rows, its values
    // taken from the pipe; it stops when the reading side stops.
    const SheetSource& written() const { return written_; }

    // The reading side, on the calling thread: reads every row into the pipe
    // (calling the sheet's progress as a writer would); false when the
    // progress stopped it or the writer gave up first.
    bool readAll();
    // Ends the pipe from either side: the other side stops at its next row.
    void stop();

  private:
    using Batch = std::vector<data::Value>;
    bool put(Batch batch);
    data::Value take(int row, int column);

    const SheetSource& read_;
    SheetSource written_;
    const int columns_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> batches_;
    bool stopped_ = false;
    // The writer's batch and the row its first values belong to.
    Batch current_;
    int currentFirst_ = 0;
};

// The writer's side of a pipe that stopped: it ends as a stop, writing nothing more.
struct PipeStopped {};

}  // namespace velinor::spreadsheet::detail
