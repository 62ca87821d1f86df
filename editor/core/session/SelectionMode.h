// How a selection covers the page: a plain block of cells, or whole rows
// (the character blocks that cut and paste move as lines).
#pragma once

enum class SelectionMode {
    Block,
    Rows,
};
