// The Windows face names of the cell fonts and what stands in for them here.
#pragma once

#include <QFont>
#include <QString>

// Maps 宋体, 黑体, 楷体_GB2312 and Tahoma to the installed CJK and Latin fonts.
// Called once at start-up, before any cell font is made.
void InstallFontSubstitutions();

// The font of a cell `cellWidth` pixels wide: the "cellWidth x 1.5 points"
// of a 96-dpi screen, which is a pixel size of twice the width, as high as a cell.
QFont CellFont(const QString& face, int cellWidth);
