// The OK and Cancel row every dialog of the editor ends with.
#pragma once

class QDialog;
class QDialogButtonBox;

namespace shell {

// "确定" and "取消", wired to the dialog's accept and reject.
QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog);

} // namespace shell
