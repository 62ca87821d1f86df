// The built-ins that reach past the script: InputBox, which the host asks
// the user, and LoadPicture, which reads a picture file.
#include "Builtins.h"
#include "Convert.h"
#include "Interpreter.h"
#include "Picture.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

using Args = std::vector<CVariant>;

bool Given(const Args& a, std::size_t i) {
    return a.size() > i && !a[i].IsEmpty();
}

std::u16string TextOf(const CVariant& v) {
    const CVariant value = ValueOf(v);
    if (value.IsNull()) throw CVbError::Runtime(err::kInvalidNull);
    return ToText(value);
}

// InputBox(prompt[, title[, default[, xpos, ypos[, helpfile, context]]]]):
// the text typed, or "" for Cancel. A help file needs its context and the
// other way round.
CVariant InputBox(CInterpreter& in, const Args& a) {
    if (Given(a, 5) != Given(a, 6)) throw CVbError::Runtime(err::kInvalidCall);
    InputBoxAsk ask;
    ask.prompt = TextOf(a[0]);
    ask.title = Given(a, 1) ? TextOf(a[1]) : std::u16string(u"VBScript");
    if (Given(a, 2)) ask.defaultText = TextOf(a[2]);
    if (Given(a, 3)) ask.x = ToLong(a[3]);
    if (Given(a, 4)) ask.y = ToLong(a[4]);
    std::optional<std::u16string> answer = in.ShowInputBox(ask);
    return CVariant::Str(answer ? std::move(*answer) : std::u16string());
}

// LoadPicture([path]): the picture object; the empty picture for no name.
CVariant LoadPicture(CInterpreter&, const Args& a) {
    return LoadPictureFile(Given(a, 0) ? Utf16ToUtf8(TextOf(a[0])) : std::string());
}

} // namespace

namespace builtins {

std::vector<CBuiltin> HostFunctions() {
    return {
        {u"inputbox", 1, 7, InputBox},
        {u"loadpicture", 0, 1, LoadPicture},
    };
}

} // namespace builtins

} // namespace vbs
