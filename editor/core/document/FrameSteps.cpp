#include "document/FrameSteps.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>

CFrameSteps::Order CFrameSteps::OrderOf(const Pages& pages) {
    Order order;
    order.reserve(pages.size());
    for (const auto& page : pages)
        order.push_back(page.get());
    return order;
}

void CFrameSteps::Record(std::uint64_t stamp, Order before, Order after, CAnsiPage* currentBefore,
                         CAnsiPage* currentAfter, Pages removed) {
    DropRedo();
    Step step;
    step.stamp = stamp;
    step.before = std::move(before);
    step.after = std::move(after);
    step.currentBefore = currentBefore;
    step.currentAfter = currentAfter;
    step.aside = std::move(removed);
    steps_.push_back(std::move(step));
    current_ = static_cast<int>(steps_.size()) - 1;
}

void CFrameSteps::Arrange(Pages& pages, Pages& aside, const Order& order) {
    // Everything that allocates comes first: once pages move, nothing fails.
    std::unordered_map<CAnsiPage*, std::unique_ptr<CAnsiPage>*> owners;
    owners.reserve(pages.size() + aside.size());
    for (auto& page : pages)
        owners.emplace(page.get(), &page);
    for (auto& page : aside)
        owners.emplace(page.get(), &page);
    for (CAnsiPage* page : order)
        if (owners.count(page) == 0) throw std::logic_error("a frame step names a page it lost");
    Pages arranged;
    arranged.reserve(order.size());
    Pages left;
    left.reserve(pages.size() + aside.size());
    for (CAnsiPage* page : order)
        arranged.push_back(std::move(*owners.at(page)));
    for (auto* list : {&pages, &aside})
        for (auto& page : *list)
            if (page) left.push_back(std::move(page));
    pages.swap(arranged);
    aside.swap(left);
}

CAnsiPage* CFrameSteps::Undo(Pages& pages) {
    if (!CanUndo()) return nullptr;
    Step& step = steps_[current_];
    Arrange(pages, step.aside, step.before);
    --current_;
    return step.currentBefore;
}

CAnsiPage* CFrameSteps::Redo(Pages& pages) {
    if (!CanRedo()) return nullptr;
    Step& step = steps_[current_ + 1];
    Arrange(pages, step.aside, step.after);
    ++current_;
    return step.currentAfter;
}

void CFrameSteps::DropRedo() {
    steps_.resize(static_cast<std::size_t>(current_ + 1));
}

void CFrameSteps::Clear() {
    steps_.clear();
    current_ = -1;
    base_ = 0;
}

std::size_t CFrameSteps::PagesAside() const {
    std::size_t n = 0;
    for (const Step& step : steps_)
        n += step.aside.size();
    return n;
}

std::size_t CFrameSteps::OrderEntries() const {
    std::size_t n = 0;
    for (const Step& step : steps_)
        n += step.before.size() + step.after.size();
    return n;
}

void CFrameSteps::KeepAtMost(std::size_t maxPages, std::size_t maxEntries) {
    std::size_t aside = PagesAside();
    std::size_t entries = OrderEntries();
    std::size_t drop = 0;
    // Only steps in effect are dropped, and never the newest one.
    while ((aside > maxPages || entries > maxEntries) && static_cast<int>(drop) < current_) {
        aside -= steps_[drop].aside.size();
        entries -= steps_[drop].before.size() + steps_[drop].after.size();
        ++drop;
    }
    if (drop == 0) return;
    base_ = steps_[drop - 1].stamp;
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
    current_ -= static_cast<int>(drop);
}
