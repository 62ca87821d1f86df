#include "frame/DocumentName.h"

#include <QFile>

#include "document/CellscribeDoc.h"
#include "lang/StringIds.h"
#include "shell/UiText.h"

namespace frame_text {

QString UntitledName() {
    return ui::String(str::Untitled);
}

QString DocumentName(const CCellscribeDoc& document) {
    const std::string title = document.FileTitle();
    return title.empty() ? UntitledName() : QFile::decodeName(QByteArray::fromStdString(title));
}

} // namespace frame_text
