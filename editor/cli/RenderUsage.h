// The arguments of "render", for the usage text of both tables that hold it.
#pragma once

constexpr const char kRenderUsage[] = "IN OUT.png [--frame N] [--cell-width W] [--codepage N]";
