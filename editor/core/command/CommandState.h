// What a command's update rule answers: whether it can run, whether it shows
// a check mark, and whether that mark is a radio dot (one of a group).
#pragma once

struct CommandState {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool radio = false;
};
