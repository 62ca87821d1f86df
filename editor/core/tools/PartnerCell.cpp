#include "tools/PartnerCell.h"

#include "page/AnsiPage.h"

int PartnerCell(const CAnsiPage& page, int column, int row) {
    if (column > 0 && page.IsLeadCell(column - 1, row)) return column - 1;
    if (column + 1 < page.Width() && page.IsLeadCell(column, row)) return column + 1;
    return -1;
}
