// The "banner" subcommand: text composed in a banner font, for shell scripts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// banner --font FILE.fnt [--spacing N] [--] TEXT
// TEXT is UTF-8 and is composed as GBK; the lines print in the font's code
// page (GBK), each ended by LF, without the composition's leading empty line.
int CliBanner(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
