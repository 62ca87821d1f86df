// The toolbox's and the attribute toolbar's commands on a session: the tool
// modes 32000-32005 as a radio group, highlight and darken on the
// selection, and reverse, underline and blink.
#pragma once

class CCommandRegistry;
class CEditSession;

void RegisterToolCommands(CCommandRegistry& commands, CEditSession& session);
