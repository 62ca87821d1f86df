// The output choices of the ANSI writer, read from the options record at the moment of writing.
#pragma once

struct AnsiOutputOptions {
    int escType = 2; // clipboard form: 0 single ESC, 1 double ESC, 2 automatic
    bool convertReverse = false;
    bool outputLightEsc = true;
    bool crossLineEsc = true;
    int defaultHighlight = 0; // `bold` of the default attribute
};
