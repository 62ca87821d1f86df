// How the window names the document: its file title, or "无标题" before it has one.
#pragma once

#include <QString>

class CCellscribeDoc;

namespace frame_text {
QString UntitledName();
QString DocumentName(const CCellscribeDoc& document);
} // namespace frame_text
