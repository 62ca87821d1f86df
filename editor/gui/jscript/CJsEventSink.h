// CJsEventSink: connected to one named item's events, it turns each event
// into a call of the script's handler "function Item::Event(...)".
#pragma once

#include <string>

#include "dispatch/DispatchObject.h"

namespace jscript {

class CJScriptEngine;

class CJsEventSink : public dispatch::CDispatchObject {
  public:
    CJsEventSink(CJScriptEngine* engine, std::string item, const cp_type_desc& events);
    // The engine is closing: later events go nowhere.
    void Detach() { engine_ = nullptr; }

    cp_result GetIdsOfNames(const char* const* names, std::uint32_t count, cp_dispid* ids) override;
    cp_result Invoke(cp_dispid id, std::uint32_t flags, const cp_variant* args,
                     std::uint32_t argCount, cp_variant* result, cp_excepinfo* error) override;

  private:
    CJScriptEngine* engine_;
    std::string item_;
    const cp_type_desc& events_;
};

} // namespace jscript
