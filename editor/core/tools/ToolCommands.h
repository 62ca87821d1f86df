// The toolbox's and the attribute toolbar's commands on a session: the tool
// modes of the command table as a radio group, the mirror axes, highlight
// and darken on the selection, and reverse, underline and blink.
#pragma once

class CCommandRegistry;
class CEditSession;

void RegisterToolCommands(CCommandRegistry& commands, CEditSession& session);
