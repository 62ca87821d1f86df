// The other half of the double-byte character a cell belongs to.
#pragma once

class CAnsiPage;

// The column of the character's other half in the same row: the cell left
// of `column` when that one is a lead cell, else the cell right of it when
// `column` itself is a lead cell; -1 for a single-byte character.
int PartnerCell(const CAnsiPage& page, int column, int row);
