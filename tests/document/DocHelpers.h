// Fixtures shared by the document tests: a caret host standing in for the
// view, an observer that logs what it hears, scratch folders and generated
// documents.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "../page/PageHelpers.h"

class FakeCaret : public ICaretHost {
  public:
    int x = 0, y = 0;
    int updates = 0;
    int CaretX() const override { return x; }
    int CaretY() const override { return y; }
    void SetCaretPosition(int nx, int ny) override {
        x = nx;
        y = ny;
    }
    void UpdateCaret() override { ++updates; }
};

class LogObserver : public IDocumentObserver {
  public:
    std::vector<std::string> log;
    void OnFrameShown(int i) override { log.push_back("shown " + std::to_string(i)); }
    void OnPageSizeChanged() override { log.push_back("size"); }
    void OnFramesReloaded() override { log.push_back("reload"); }
    void OnSelectOnly(int i) override { log.push_back("select " + std::to_string(i)); }
    void OnEnsureVisible(int i) override { log.push_back("visible " + std::to_string(i)); }
    void OnTimingsChanged() override { log.push_back("timings"); }
    void OnDocumentStateChanged() override { log.push_back("state"); }
    void OnContentChanged() override { log.push_back("content"); }
    bool Heard(const std::string& what) const {
        for (const auto& l : log)
            if (l == what) return true;
        return false;
    }
};

// A fresh folder under the build tree, removed afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        static int counter = 0;
        path_ = std::filesystem::path(CELLSCRIBE_BINARY_DIR) / "tests-document-scratch" /
                (std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);

// A page filled with ASCII and GBK characters and every attribute field in
// its stored range (fonts 0-4, which the reader reads back), valid GBK
// structure (no half characters), `inverted` clear (never stored).
// With `tidyBlanks`, a blank on black that is not underlined has the default
// attribute: what a blank the writer drops at a row's end reads back as.
void FillRandom(CAnsiPage& page, std::mt19937& rng, bool tidyBlanks = false);
// A document of `frames` generated frames with varied timings.
void MakeRandomDocument(CCellscribeDoc& doc, int frames, int width, int height, unsigned seed,
                        bool tidyBlanks = false);

// Cells (byte and the seven stored attribute fields) of two pages.
::testing::AssertionResult SameCells(const CAnsiPage& a, const CAnsiPage& b);

// The document's page (frame 0) as a page tested by the test itself.
inline DocumentOptions SizedOptions(int w, int h) {
    DocumentOptions o;
    o.pageWidth = w;
    o.pageHeight = h;
    return o;
}

// What a terminal shows: other cells exactly, blanks by their underline and
// background colour only (the writer states nothing else for a blank, and
// drops blanks on black at a row's end).
::testing::AssertionResult SameVisibleCells(const CAnsiPage& a, const CAnsiPage& b);

// Equality of two byte strings, reported as the first differing offset with
// a little context instead of both strings whole.
::testing::AssertionResult SameBytes(const std::string& a, const std::string& b);

// A document of `n` frames of 4 x 2 cells, each marked by its original index
// in cell (0, 0) ('a' + index) and with timing index + 1.
void MakeMarked(CCellscribeDoc& doc, int n);
// The marks of the frames in their current order.
std::string Marks(const CCellscribeDoc& doc);
