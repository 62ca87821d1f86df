// The document's own undo steps: frames inserted, deleted and moved. A step
// keeps the frame order before and after it. The pages that the order it
// stands at does not hold (deleted frames, or inserted ones once undone) wait
// in the step, whole with their cells, timing, caret and own undo log, so
// undo and redo put the very same pages back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "page/AnsiPage.h"

class CFrameSteps {
  public:
    using Pages = std::vector<std::unique_ptr<CAnsiPage>>;
    using Order = std::vector<CAnsiPage*>;

    // The order of `pages`, as a step remembers it.
    static Order OrderOf(const Pages& pages);

    // A change of order that was made: `before` is the order it replaced,
    // `after` the order now, `removed` the pages that left the document.
    // Drops the redo branch first.
    void Record(std::uint64_t stamp, Order before, Order after, CAnsiPage* currentBefore,
                CAnsiPage* currentAfter, Pages removed);

    bool CanUndo() const { return current_ >= 0; }
    bool CanRedo() const { return current_ + 1 < static_cast<int>(steps_.size()); }
    // The stamps of the steps Undo and Redo would take (0 for none).
    std::uint64_t UndoStamp() const { return CanUndo() ? steps_[current_].stamp : 0; }
    std::uint64_t RedoStamp() const { return CanRedo() ? steps_[current_ + 1].stamp : 0; }
    // Puts `pages` in the order before (Undo) or after (Redo) the step and
    // answers the page that was current then. Null when there is no step.
    CAnsiPage* Undo(Pages& pages);
    CAnsiPage* Redo(Pages& pages);

    void DropRedo();
    void Clear();
    // The stamp of the newest step in effect, or of the last step dropped
    // when none is (0 at first): what saving remembers.
    std::uint64_t Position() const { return CanUndo() ? steps_[current_].stamp : base_; }
    std::uint64_t Base() const { return base_; }
    int StepCount() const { return static_cast<int>(steps_.size()); }
    // Pages kept aside in all steps.
    std::size_t PagesAside() const;
    template <typename F> void ForEachAside(F f) {
        for (Step& step : steps_)
            for (auto& page : step.aside)
                f(*page);
    }
    // The frame orders all steps remember, counted in frames.
    std::size_t OrderEntries() const;
    // Drops the oldest steps until at most `maxPages` pages are kept aside
    // and the orders hold at most `maxEntries` frames; the newest step stays
    // whatever it holds.
    void KeepAtMost(std::size_t maxPages, std::size_t maxEntries);

  private:
    struct Step {
        std::uint64_t stamp = 0;
        Order before;
        Order after;
        CAnsiPage* currentBefore = nullptr;
        CAnsiPage* currentAfter = nullptr;
        Pages aside;
    };
    // Puts `pages` in `order`, taking pages from `aside` and leaving there
    // those the order does not hold.
    static void Arrange(Pages& pages, Pages& aside, const Order& order);

    std::vector<Step> steps_;
    int current_ = -1;
    std::uint64_t base_ = 0;
};
