// Repeating timers of the window thread, for the Window object's SetTimeout.
#pragma once

#include <functional>

namespace script {

class IScriptTimers {
  public:
    using Tick = std::function<void(int id)>;
    virtual ~IScriptTimers() = default;
    // Starts a repeating timer; answers its identifier, never 0, or 0 when
    // the timer cannot be made. `tick` runs on the window thread.
    virtual int Start(int milliseconds, Tick tick) = 0;
    // Stops a timer; an identifier that names none does nothing.
    virtual void Stop(int id) = 0;
};

} // namespace script
