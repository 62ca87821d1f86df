#include "BuiltinPages.h"

#include "HtmlConverter.h"
#include "gbk/Gbk.h"

namespace slim {
namespace {

// Sources are kept in UTF-8 here and turned into GBK when asked for.
#define E "\x1b["

const char kMoonSource[] =
    E "0;1;33;44m"
      "                  ●●                            " E "0m\r\n" E "0;1;33;44m"
      "                ●●●●            ★              " E "0m\r\n" E "0;1;37;44m"
      "      ★         " E "1;33m"
      "●●●●" E "37m"
      "                            " E "0m\r\n" E "0;1;33;44m"
      "                  ●●           " E "5m"
      "★" E "0;1;33;44m"
      "                " E "0m\r\n" E "0;32;44m"
      "  ▄▄        " E "1;37m"
      "月  夜" E "0;32;44m"
      "                 ▄▄▄▄        " E "0m\r\n" E "0;32;40m"
      "████▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄██████▄▄▄▄▄▄▄▄" E "0m\r\n" E "0;36;40m"
      "～～～～～～～～" E "1;36m"
      "～～～～～～～～" E "0;36m"
      "～～～～～～～～" E "0m\r\n" E "0;34;40m"
      "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓" E "0m\r\n"
      "\r\n" E "1;37m"
      "  Slimcode " E "0;37m"
      "—— 精简 ANSI 彩色代码，转换为网页" E "0m\r\n";

const char kUsageSource[] =
    E "1;33;44m"
      "  Slimcode 使用说明                                      " E "0m\r\n"
      "\r\n" E "1;36m"
      "功能" E "0m\r\n" E "1;32m"
      "  ■ " E "0;37m"
      "精简代码：去掉多余的空格和控制字符，颜色代码改写为最短的形式" E "0m\r\n" E "1;32m"
      "  ■ " E "0;37m"
      "输出 HTML：保留前景色、背景色和闪烁，不保留下划线" E "0m\r\n" E "1;32m"
      "  ■ " E "0;37m"
      "浏览目录：依次查看一个目录里的所有 ANS 文件（上一个 / 下一个）" E "0m\r\n"
      "\r\n" E "1;36m"
      "操作" E "0m\r\n" E "1;32m"
      "  ■ " E "0;37m"
      "右键菜单：在网页上单击右键，可以复制、粘贴、优化、打开和保存" E "0m\r\n" E "1;32m"
      "  ■ " E "0;37m"
      "工具栏：打开、保存、存为HTM、优化、复制、粘贴、关于、浏览" E "0m\r\n" E "1;32m"
      "  ■ " E "0;37m"
      "按住 Ctrl 再单击右键：网页自己的菜单，可以查看网页源代码" E "0m\r\n" E "1;32m"
      "  ■ " E "0;37m"
      "命令行：Slimcode --optimise 文件 [-o 输出]，Slimcode --html 文件" E "0m\r\n"
      "\r\n" E "1;31m"
      "  注意" E "0;37m"
      "：保存前请先" E "1;5;33m"
      "优化" E "0;37m"
      "，否则程序会先问一声。" E "0m\r\n";

#undef E

// The picture page is plain HTML of its own: a block-letter banner.
const char kPicturePage[] =
    "<html>\r\n<meta http-equiv='Content-Type' content='text/html; charset=gb2312'>\r\n"
    "<style>\r\n"
    "body {background-color:#000000; color:#c0c0c0; font-family:宋体; font-size:18px}\r\n"
    "pre {line-height:18px}\r\n"
    ".r {color:#ff0000} .y {color:#ffff00} .g {color:#00ff00} .c {color:#00ffff}"
    " .b {color:#0000ff} .m {color:#ff00ff} .w {color:#ffffff}\r\n"
    "</style>\r\n<body><pre>\r\n"
    "\r\n"
    "  <span class=r>████</span> <span class=y>█    </span> <span class=g>█</span> "
    "<span class=c>█   █</span> <span class=b>████</span> <span class=m>████ </span>"
    "<span class=r>███  </span> <span class=y>████</span>\r\n"
    "  <span class=r>█▄▄▄</span> <span class=y>█    </span> <span class=g>█</span> "
    "<span class=c>██ ██</span> <span class=b>█   </span> <span class=m>█  █ </span>"
    "<span class=r>█  █ </span> <span class=y>█▄▄ </span>\r\n"
    "  <span class=r>   █</span> <span class=y>█    </span> <span class=g>█</span> "
    "<span class=c>█ █ █</span> <span class=b>█   </span> <span class=m>█  █ </span>"
    "<span class=r>█  █ </span> <span class=y>█   </span>\r\n"
    "  <span class=r>████</span> <span class=y>████ </span> <span class=g>█</span> "
    "<span class=c>█   █</span> <span class=b>████</span> <span class=m>████ </span>"
    "<span class=r>███  </span> <span class=y>████</span>\r\n"
    "\r\n"
    "  <span class=w>ANSI 彩色代码精简与网页转换</span>\r\n"
    "\r\n"
    "  打开一个 ANS 文件，或者粘贴一段彩色代码，然后按 <span class=y>优化</span>。\r\n"
    "</pre></body></html>";

} // namespace

std::string BuiltinPageSource(int id) {
    return gbk::FromUtf8(id == kPageMoon ? kMoonSource : kUsageSource);
}

std::string BuiltinPage(int id) {
    if (id == kPagePicture) return gbk::FromUtf8(kPicturePage);
    if (id == kPageMoon) return ConvertToHtml(BuiltinPageSource(kPageMoon), kDefaultFontSize);
    return ConvertToHtml(BuiltinPageSource(kPageUsage), kDefaultFontSize);
}

} // namespace slim
