// 光标漫步: a timer walks the caret along the top row of the page and back,
// one cell every 50 ms, then stops itself and says so.
var step = 0;
var width = 0;
var timer = Window.SetTimeout(50);

// Finds the page width by asking MoveCaret where the page ends.
function PageWidth() {
    var w = 1;
    while (Window.MoveCaret(w + 1, 1)) w++;
    return w;
}

function Window::OnTimeout(id) {
    if (id != timer) return;
    if (width == 0) width = PageWidth();
    var lap = 2 * (width - 1);
    var x = step <= width - 1 ? step + 1 : lap - step + 1;
    Window.MoveCaret(x, 1);
    step++;
    if (step > lap) {
        Window.ClearTimeout(timer);
        Window.MessageBox("光标走完了一个来回 (" + width + " 列)。", "光标漫步", MB_OK + MB_ICONINFORMATION);
    }
}
