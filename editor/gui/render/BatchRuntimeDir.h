// A batch render's runtime folder. Qt's platform start-up looks into the
// user's runtime folder; without XDG_RUNTIME_DIR (a cron job, a container,
// a plain ssh session) it warns on standard error and makes
// /tmp/runtime-USER itself. A render made without a session gets a private
// folder instead, removed at exit, so it neither prints nor leaves anything.
#pragma once

// When XDG_RUNTIME_DIR is unset: makes a private folder (mode 0700) under
// $TMPDIR or /tmp, points XDG_RUNTIME_DIR at it and removes it at exit.
// Does nothing when the variable is set or the folder cannot be made.
void ProvideBatchRuntimeDir();
