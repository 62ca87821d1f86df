#include "page/BlockWriter.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "page/AnsiPage.h"
#include "page/AnsiRows.h"
#include "page/PackedAttr.h"
#include "page/WriterBuffer.h"
#include "workers/Workers.h"

namespace {

// How far up a block looks for a row that decides its start state.
constexpr int kMaxLookBack = 64;

struct Slot {
    enum State { Free, Busy, Ready, Failed };
    State state = Free;
    int block = -1;
    std::string text;       // reused from block to block
    std::size_t breaks = 0; // line ends held back at the block's end
};

class CBlockRun {
  public:
    CBlockRun(const CAnsiPage& page, int left, int right, int top, int lastRow,
              const AnsiOutputOptions& options, int blockRows, int threads)
        : page_(page), left_(left), right_(right), top_(top), lastRow_(lastRow), options_(options),
          blockRows_(blockRows), blocks_((lastRow - top) / blockRows + 1), slots_(2 * threads),
          ends_(blocks_), done_(blocks_, 0) {}

    void Run(CWriterBuffer& out, int threads) {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            try {
                workers.emplace_back([this] { Work(); });
            } catch (...) {
                break; // fewer workers; the calling thread makes what they leave
            }
        }
        try {
            HandOn(out, !workers.empty());
        } catch (...) {
            Stop(workers);
            throw;
        }
        Stop(workers);
    }

  private:
    // The blocks to `out` in order, as the workers finish them.
    void HandOn(CWriterBuffer& out, bool haveWorkers) {
        for (int k = 0; k < blocks_ && !out.Failed(); ++k) {
            Slot& slot = slots_[k % slots_.size()];
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] {
                return (slot.block == k &&
                        (slot.state == Slot::Ready || slot.state == Slot::Failed)) ||
                       (!haveWorkers && next_ == k);
            });
            if (slot.block != k || slot.state == Slot::Failed) {
                // No worker made it: made here, from the end of the block before.
                if (slot.block != k) ++next_;
                slot.block = k;
                lock.unlock();
                packed::Attr prev = k == 0 ? Reset() : ends_[k - 1];
                Make(k, slot, prev);
                lock.lock();
                ends_[k] = prev;
                done_[k] = 1;
            }
            lock.unlock();
            out.Append(slot.text);
            for (std::size_t b = 0; b < slot.breaks; ++b)
                out.LineBreak();
            lock.lock();
            slot.state = Slot::Free;
            ++consumed_;
            changed_.notify_all();
        }
    }

    void Stop(std::vector<std::thread>& workers) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& w : workers)
            w.join();
    }

    packed::Attr Reset() const { return packed::Reset(options_.defaultHighlight); }
    int FirstRow(int k) const { return top_ + k * blockRows_; }
    int LastRow(int k) const { return std::min(lastRow_, FirstRow(k) + blockRows_ - 1); }

    // Block k's rows into the slot, from `prev`, which ends as the state after it.
    void Make(int k, Slot& slot, packed::Attr& prev) {
        slot.text.clear();
        CWriterBuffer out(slot.text);
        WriteAnsiRows(out, page_, left_, right_, FirstRow(k), LastRow(k), options_, prev);
        slot.breaks = out.PendingLineBreaks();
    }

    // The state block k starts in, from the rows above it when one of the
    // last few decides it; else it waits for the block before. False when
    // the run stopped meanwhile.
    bool StartState(int k, packed::Attr& prev) {
        if (k == 0) {
            prev = Reset();
            return true;
        }
        const int first = FirstRow(k);
        const int floor = std::max(top_, first - kMaxLookBack);
        for (int r = first - 1; r >= floor; --r) {
            if (!StateAfterRow(page_, r, left_, right_, options_, prev, false)) continue;
            for (int b = r + 1; b < first; ++b)
                StateAfterRow(page_, b, left_, right_, options_, prev, true);
            return true;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || done_[k - 1]; });
        if (stop_) return false;
        prev = ends_[k - 1];
        return true;
    }

    void Work() {
        for (;;) {
            int k;
            Slot* slot;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] {
                    return stop_ || next_ >= blocks_ ||
                           next_ - consumed_ < static_cast<int>(slots_.size());
                });
                if (stop_ || next_ >= blocks_) return;
                k = next_++;
                slot = &slots_[k % slots_.size()];
                slot->block = k;
                slot->state = Slot::Busy;
            }
            packed::Attr prev = 0;
            bool made = false;
            try {
                if (!StartState(k, prev)) return;
                Make(k, *slot, prev);
                made = true;
            } catch (...) {
                // Out of memory here: the calling thread makes this block.
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                slot->state = made ? Slot::Ready : Slot::Failed;
                if (made) {
                    ends_[k] = prev;
                    done_[k] = 1;
                }
            }
            changed_.notify_all();
        }
    }

    const CAnsiPage& page_;
    const int left_, right_, top_, lastRow_;
    const AnsiOutputOptions options_;
    const int blockRows_;
    const int blocks_;
    std::vector<Slot> slots_;
    std::vector<packed::Attr> ends_; // the state after each block, once made
    std::vector<char> done_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int next_ = 0;     // the next block a worker takes
    int consumed_ = 0; // blocks handed on
    bool stop_ = false;
};

} // namespace

void WriteAnsiRowsInBlocks(CWriterBuffer& out, const CAnsiPage& page, int left, int right, int top,
                           int lastRow, const AnsiOutputOptions& options, int threads,
                           int blockRows) {
    if (lastRow < top) return;
    if (threads <= 0) threads = workers::Allowed();
    if (blockRows <= 0) blockRows = std::max(16, (256 << 10) / std::max(1, right - left + 1));
    CBlockRun run(page, left, right, top, lastRow, options, blockRows, threads);
    run.Run(out, threads);
}
