/*
 * Carries a sheet's rows from a reading thread to a writing one through a bounded queue of
 * batches. readAll() fills batches and put() queues them, waiting while the queue is full; the
 * writer's value calls end in take(), which waits while it is empty. One mutex guards the queue
 * and the stop flag, and one condition variable wakes both sides.
 */
#include "RowPipe.h"

#include "Writers.h"

namespace velinor::spreadsheet::detail {

namespace {
// Rows in one batch, and batches waiting at most: a few megabytes in the pipe.
constexpr int kBatchRows = 1024;
constexpr size_t kWaitingBatches = 8;
}  // namespace

RowPipe::RowPipe(const SheetSource& read) : read_(read), columns_(int(read.columns.size())) {
    written_.title = read.title;
    written_.columns = read.columns;
    written_.rowCount = read.rowCount;
    written_.value = [this](int row, int column) { return take(row, column); };
    // The sheet's own progress is called in readAll(), on the reading thread; the writer only
    // learns here whether the pipe has stopped.
    written_.progress = [this](int) {
        std::lock_guard lock(mutex_);
        return !stopped_;
    };
}

bool RowPipe::readAll() {
    Batch batch;
    for (int row = 0; row < read_.rowCount; ++row) {
        if (!goOn(read_, row)) {
            stop();
            return false;
        }
        if (columns_ == 0) continue;  // the writer asks for no values
        for (int column = 0; column < columns_; ++column) batch.push_back(read_.value(row, column));
        // With 3 columns a batch leaves at 3072 values; the last row sends whatever is left.
        if (batch.size() >= size_t(kBatchRows * columns_) || row + 1 == read_.rowCount) {
            if (!put(std::move(batch))) return false;
            batch = {};
        }
    }
    return true;
}

bool RowPipe::put(Batch batch) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || batches_.size() < kWaitingBatches; });
    if (stopped_) return false;
    batches_.push_back(std::move(batch));
    changed_.notify_all();
    return true;
}

void RowPipe::stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

data::Value RowPipe::take(int row, int column) {
    // Moves on by one batch at most, so rows must be asked for in order. With full batches, row
    // 1024 finds 1024 - 0 >= 1024 and loads the second.
    if (row - currentFirst_ >= int(current_.size()) / columns_) {
        currentFirst_ += int(current_.size()) / columns_;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || !batches_.empty(); });
        // A stop wins over batches still waiting: they are dropped, not written.
        if (stopped_) throw PipeStopped{};
        current_ = std::move(batches_.front());
        batches_.pop_front();
        changed_.notify_all();
    }
    // Each value is asked for once.
    return std::move(current_[size_t((row - currentFirst_) * columns_ + column)]);
}

}  // namespace velinor::spreadsheet::detail
