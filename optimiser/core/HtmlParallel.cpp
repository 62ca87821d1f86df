#include "HtmlParallel.h"

#include "HtmlStream.h"
#include "HtmlTagScan.h"
#include "HtmlWriter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace slim {
namespace {

using namespace html;

// One part of the text and what the walk found out about it.
struct Part {
    std::size_t begin = 0, end = 0;
    // From `fixed` on, the pen no longer depends on the parts before.
    std::size_t fixed = 0;
    bool hasFixed = false;
    Pen fixedPen{0}, endPen{0};
    TagTally tally; // the tags of [fixed, end)
    // The pen after each SGR sequence of the part, for its writer: those
    // before `fixed` (`leadSequences` of them) from the walk in order.
    ByteBuffer pens;
    std::size_t leadSequences = 0;
    // Where the page stands when the part begins.
    Pen startPen{0};
    bool open = false;
    std::size_t blinksBefore = 0;
};

// Where the walk stores the pens of a part.
unsigned char* PensOf(Part& p) {
    return reinterpret_cast<unsigned char*>(p.pens.data());
}

// Parts end just after a letter: no escape sequence can be open there.
std::vector<Part> SplitParts(std::string_view text, std::size_t partBytes) {
    std::vector<Part> parts;
    const std::size_t n = text.size();
    std::size_t begin = 0;
    while (begin < n) {
        std::size_t end = n;
        if (n - begin > partBytes) {
            end = FindLetter(text.data(), begin + partBytes, n);
            end = end < n ? end + 1 : n;
        }
        Part p;
        p.begin = begin;
        p.end = end;
        p.pens.Reserve((end - begin) / 3 + 1); // a sequence has three bytes at least
        parts.push_back(std::move(p));
        begin = end;
    }
    return parts;
}

// Starts up to `count` threads running f(w); as many as the system gives.
template <class F> std::vector<std::thread> StartWorkers(unsigned count, F&& f) {
    std::vector<std::thread> workers;
    try {
        for (unsigned w = 0; w < count; ++w)
            workers.emplace_back(f, w);
    } catch (const std::system_error&) {
        // fewer workers: the parts are shared out among those there are
    }
    return workers;
}

void JoinAll(std::vector<std::thread>& workers) {
    for (std::thread& t : workers)
        t.join();
}

// The walk: each part on its own from its first full reset, then in order
// the bit before it, which needs the pen the part before left.
void PlanParts(std::string_view text, TerminalStart start, unsigned threads,
               std::vector<Part>& parts, ClassList& classes, std::size_t& tags, std::size_t& blinks,
               bool& open, Pen& endPen) {
    const char* t = text.data();
    const char* limit = t + text.size();
    std::vector<std::unique_ptr<PenChangeCache>> caches(threads);
    for (auto& c : caches)
        c.reset(new PenChangeCache);
    std::atomic<std::size_t> next{0};
    auto walk = [&](unsigned w) {
        for (std::size_t k; (k = next++) < parts.size();) {
            Part& p = parts[k];
            PenChange composed;
            p.fixed = FixedFrom(t, p.begin, p.end, limit, *caches[w], composed, p.leadSequences);
            p.hasFixed = (composed.keep & 0xff) == 0;
            if (!p.hasFixed) continue;
            p.fixedPen = Pen{composed.set};
            p.endPen = TallyTags(t, p.fixed, p.end, limit, p.fixedPen, *caches[w], p.tally,
                                 PensOf(p) + p.leadSequences);
        }
    };
    // This thread walks too, as worker 0.
    std::vector<std::thread> workers = StartWorkers(threads - 1, [&](unsigned w) { walk(w + 1); });
    walk(0);
    JoinAll(workers);
    Pen pen = Pen::Start(StartState(start).intensity);
    tags = blinks = 0;
    open = false;
    for (Part& p : parts) {
        p.startPen = pen;
        p.open = open;
        p.blinksBefore = blinks;
        TagTally lead;
        pen = TallyTags(t, p.begin, p.hasFixed ? p.fixed : p.end, limit, pen, *caches[0], lead,
                        PensOf(p));
        for (const TagTally* tally : {&lead, &p.tally}) {
            if (tally == &p.tally && !p.hasFixed) break;
            for (int c = 0; c < tally->classes.count; ++c)
                classes.Add(tally->classes.order[c]);
            tags += tally->tags;
            blinks += tally->blinks;
            open = open || tally->tags > 0;
        }
        if (p.hasFixed) pen = p.endPen;
    }
    endPen = pen;
}

// The parts' pages, written by the workers into a ring of buffers and taken
// by the sending thread in order.
class PartRing {
  public:
    PartRing(std::size_t parts, std::size_t slots) : done_(parts, 0), slots_(slots) {}

    struct Slot {
        ByteBuffer page, looks;
        bool fits = true, outOfMemory = false;
    };
    Slot& slot(std::size_t k) { return slots_[k % slots_.size()]; }

    // A worker: false when the sending thread has given up.
    bool WaitForRoom(std::size_t k) {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [&] { return stop_ || k < taken_ + slots_.size(); });
        return !stop_;
    }
    void Filled(std::size_t k) {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_[k] = 1;
        }
        cv_.notify_all();
    }
    // The sending thread.
    void WaitFilled(std::size_t k) {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [&] { return done_[k] != 0; });
    }
    void Taken(std::size_t k) {
        {
            std::lock_guard<std::mutex> lock(m_);
            taken_ = k + 1;
        }
        cv_.notify_all();
    }
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<char> done_;
    std::size_t taken_ = 0;
    bool stop_ = false;
    std::vector<Slot> slots_;
};

// The shortest tags: "<font class=ft701>" and a blink tag with a five-digit id.
constexpr std::size_t kShortestClassTag = 18;
constexpr std::size_t kShortestBlinkTag = 12 + kColourLength + 6 + 5 + 26 + kColourLength + 2;

std::size_t ScriptBytes(std::size_t blinks) {
    if (blinks == 0) return 0;
    std::size_t n = sizeof kScriptStart + sizeof kScriptMiddle + sizeof kScriptEnd - 3;
    for (std::size_t k = 0; k < blinks; ++k)
        n += 2 * (kScriptLineFrame + BlinkIdLength(k));
    return n;
}

} // namespace

HtmlParallelShape HtmlShapeFor(std::size_t textBytes, unsigned threads) {
    constexpr std::size_t kLeast = std::size_t(256) << 10, kMost = std::size_t(1) << 20;
    HtmlParallelShape shape;
    shape.threads = threads ? threads : 1;
    shape.partBytes = std::clamp(textBytes / (std::size_t(shape.threads) * 10), kLeast, kMost);
    return shape;
}

HtmlStreamStatus ConvertToHtmlParallel(std::string_view text, int fontSize, TerminalStart start,
                                       std::size_t maxBytes, IResultSink& sink, ByteBuffer& piece,
                                       const HtmlParallelShape& shape) {
    const unsigned threads = shape.threads ? shape.threads : 1;
    std::vector<Part> parts = SplitParts(text, shape.partBytes ? shape.partBytes : 1);
    ClassList classes;
    std::size_t tags = 0, blinks = 0;
    bool open = false;
    Pen endPen{0};
    PlanParts(text, start, threads, parts, classes, tags, blinks, open, endPen);

    PieceOut out(sink, kHtmlPieceBytes, maxBytes);
    // The page's end is known now: owed from the start, so the bound is
    // checked against it with every part sent.
    out.Owe(8 + sizeof kPageEnd - 1 + (open ? 7 : 0) + ScriptBytes(blinks));
    std::string head = HeadText(fontSize);
    for (int k = 0; k < classes.count; ++k) {
        char line[kClassLine];
        WriteClassLine(classes.order[k], line);
        head.append(line, kClassLine);
    }
    head += BodyStart(start);
    // A page whose tags alone pass the bound is refused before a byte is sent.
    if (!out.Fits(head.size() + (tags - blinks) * kShortestClassTag + blinks * kShortestBlinkTag))
        return out.status();

    PartRing ring(parts.size(), 2 * threads);
    std::atomic<std::size_t> next{0};
    std::vector<std::unique_ptr<PenChangeCache>> caches(threads);
    for (auto& c : caches)
        c = std::make_unique<PenChangeCache>();
    std::vector<std::thread> workers = StartWorkers(threads, [&](unsigned w) {
        for (std::size_t k; (k = next++) < parts.size();) {
            if (!ring.WaitForRoom(k)) return;
            const Part& p = parts[k];
            PartRing::Slot& slot = ring.slot(k);
            try {
                slot.page.Clear();
                slot.page.Reserve(3 * (p.end - p.begin) + 4096); // a board picture's page
                Cursor cursor(slot.page);
                HtmlWriter html(cursor, start, caches[w].get());
                html.Resume(p.startPen, p.open, p.blinksBefore);
                html.LeaveScriptUncounted();
                slot.fits = html.BodyWithPens(text.substr(p.begin, p.end - p.begin), maxBytes,
                                              reinterpret_cast<const unsigned char*>(p.pens.data()),
                                              text.data() + text.size());
                cursor.Done();
                slot.looks.Clear();
                slot.looks.Append(html.blinkLooks().view());
            } catch (const std::bad_alloc&) {
                slot.outOfMemory = true;
            }
            ring.Filled(k);
        }
    });
    if (workers.empty()) // no thread to be had: nothing is sent yet
        return ConvertToHtmlStream(text, fontSize, start, maxBytes, sink, piece);
    // However this thread leaves, the workers are stopped and waited for.
    struct StopWorkers {
        PartRing& ring;
        std::vector<std::thread>& workers;
        ~StopWorkers() {
            ring.Stop();
            JoinAll(workers);
        }
    } stopWorkers{ring, workers};
    out.Send(head.data(), head.size(), head.size());

    ByteBuffer looks;
    bool outOfMemory = false;
    for (std::size_t k = 0; k < parts.size() && out.ok(); ++k) {
        ring.WaitFilled(k);
        PartRing::Slot& slot = ring.slot(k);
        outOfMemory = outOfMemory || slot.outOfMemory;
        if (outOfMemory)
            out.GiveUp();
        else if (!slot.fits)
            out.GiveUp(); // the part's page alone passes the bound
        else if (!slot.page.empty())
            out.Send(slot.page.data(), slot.page.size(), slot.page.size());
        looks.Append(slot.looks.view());
        ring.Taken(k);
    }
    if (outOfMemory) throw std::bad_alloc();
    if (!out.ok()) return out.status();

    // The end: the close, the script of every part's blink tags.
    out.Settle();
    Cursor cursor(piece, out);
    HtmlWriter end(cursor, start);
    end.Resume(endPen, open, 0);
    end.AdoptBlinks(looks);
    end.Finish();
    return out.status();
}

} // namespace slim
