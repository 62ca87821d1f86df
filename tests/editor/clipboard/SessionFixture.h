// A document with one page, its editing session and a clipboard that keeps
// what it was given, for the selection and clipboard tests.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "clipboard/IClipboard.h"
#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "session/EditSession.h"
#include "tools/DrawingTools.h"
#include "session/SelectionCommands.h"
#include "tools/PointerTool.h"

namespace cliptest {

inline const std::string kYi = "\xD2\xBB"; // 一

class CFakeClipboard : public IClipboard {
  public:
    bool PutCopy(const std::string& block, const std::string& text) override {
        if (refuse) return false;
        privateBlock = block;
        plainText = text;
        ++copies;
        return true;
    }
    bool PutPlainText(const std::string& text) override {
        if (refuse) return false;
        privateBlock.reset();
        plainText = text;
        return true;
    }
    bool PutHtml(const std::string& text, const std::string& page) override {
        if (refuse) return false;
        privateBlock.reset();
        plainText = text;
        html = page;
        return true;
    }
    std::optional<std::string> PrivateBlock() const override { return privateBlock; }
    std::optional<std::string> PlainText() const override { return plainText; }
    bool OffersPaste() const override { return privateBlock || plainText; }

    std::optional<std::string> privateBlock;
    std::optional<std::string> plainText;
    std::optional<std::string> html;
    bool refuse = false;
    int copies = 0;
};

struct Session {
    CCellscribeDoc doc;
    std::unique_ptr<CEditSession> session;
    CFakeClipboard clipboard;
    std::unique_ptr<CSelectionCommands> commands;

    Session(int w, int h) {
        DocumentOptions o;
        o.pageWidth = w;
        o.pageHeight = h;
        doc.NewDocument(o);
        session = std::make_unique<CEditSession>(doc);
        RegisterBuiltinTools(session->Tools());
        commands = std::make_unique<CSelectionCommands>(*session, clipboard, nullptr);
    }
    CAnsiPage& Page() { return doc.CurrentPage(); }
    CPointerTool& Pointer() {
        return *static_cast<CPointerTool*>(session->Tools().Find(CEditSession::kPointerTool));
    }
    void Put(int column, int row, const std::string& bytes, const CellAttr& attr = CellAttr()) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            Page().SetCell(column + static_cast<int>(i), row, static_cast<std::uint8_t>(bytes[i]),
                           attr);
    }
    std::string Row(int row) {
        return std::string(reinterpret_cast<const char*>(Page().TextRow(row)), Page().Width());
    }
    // A press, drags through the given cells, and a release on the last one.
    void DragPointer(int x0, int y0, int x1, int y1, unsigned modifiers = 0) {
        session->PointerPress(x0, y0, modifiers);
        session->PointerDrag(x1, y1, modifiers);
        session->PointerRelease(x1, y1, modifiers);
    }
};

} // namespace cliptest
