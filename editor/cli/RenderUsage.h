// The arguments of "render", for the usage text of both tables that hold it.
#pragma once

constexpr const char kRenderUsage[] = "IN OUT.png [--frame N] [--cell-width W] [--codepage N]";
// "export-animation" with the picture and cast formats, which the render module runs.
constexpr const char kExportAnimationFileUsage[] =
    "IN OUT [--format asciicast|gif|apng] [--progress] [--codepage N] [--option KEY=VALUE]...";
