#include "VbError.h"

namespace vbs {

const char16_t kRuntimeSource[] = u"VBScript runtime error";
const char16_t kSyntaxSource[] = u"VBScript syntax error";

namespace {

struct Entry {
    int number;
    const char16_t* text;
};

const Entry kTexts[] = {
    {err::kInvalidCall, u"Invalid procedure call or argument"},
    {err::kOverflow, u"Overflow"},
    {err::kOutOfMemory, u"Out of memory"},
    {err::kSubscript, u"Subscript out of range"},
    {err::kArrayFixed, u"This array is fixed or temporarily locked"},
    {err::kDivisionByZero, u"Division by zero"},
    {err::kTypeMismatch, u"Type mismatch"},
    {err::kInterrupted, u"User interrupt occurred"},
    {err::kOutOfStack, u"Out of stack space"},
    {err::kUndefinedProc, u"Sub or Function not defined"},
    {err::kFileNotFound, u"File not found"},
    {err::kPermissionDenied, u"Permission denied"},
    {err::kPathFileAccess, u"Path/File access error"},
    {err::kObjectNotSet, u"Object variable not set"},
    {err::kInvalidNull, u"Invalid use of Null"},
    {err::kObjectRequired, u"Object required"},
    {err::kNoMember, u"Object doesn't support this property or method"},
    {err::kWrongArgCount, u"Wrong number of arguments or invalid property assignment"},
    {err::kNotCollection, u"Object not a collection"},
    {err::kInvalidPicture, u"Invalid picture"},
    {err::kUndefinedVariable, u"Variable is undefined"},
    {err::kIllegalAssignment, u"Illegal assignment"},
    {err::kClassNotDefined, u"Class not defined"},
    {err::kCantCreateObject, u"ActiveX component can't create object"},
    {err::kRegExpSyntax, u"Syntax error in regular expression"},
    {err::kRegExpUnexpectedQuantifier, u"Unexpected quantifier"},
    {err::kRegExpExpectedBracket, u"Expected ']' in regular expression"},
    {err::kRegExpExpectedParen, u"Expected ')' in regular expression"},
    {err::kRegExpInvalidRange, u"Invalid range in character set"},
    {err::kSyntax, u"Syntax error"},
    {err::kExpectedLParen, u"Expected '('"},
    {err::kExpectedRParen, u"Expected ')'"},
    {err::kExpectedIdentifier, u"Expected identifier"},
    {err::kExpectedEquals, u"Expected '='"},
    {err::kExpectedIf, u"Expected 'If'"},
    {err::kExpectedTo, u"Expected 'To'"},
    {err::kExpectedEnd, u"Expected 'End'"},
    {err::kExpectedFunction, u"Expected 'Function'"},
    {err::kExpectedSub, u"Expected 'Sub'"},
    {err::kExpectedThen, u"Expected 'Then'"},
    {err::kExpectedWend, u"Expected 'Wend'"},
    {err::kExpectedLoop, u"Expected 'Loop'"},
    {err::kExpectedNext, u"Expected 'Next'"},
    {err::kExpectedCase, u"Expected 'Case'"},
    {err::kExpectedSelect, u"Expected 'Select'"},
    {err::kExpectedExpression, u"Expected expression"},
    {err::kExpectedStatement, u"Expected statement"},
    {err::kExpectedEndOfStatement, u"Expected end of statement"},
    {err::kInvalidCharacter, u"Invalid character"},
    {err::kUnterminatedString, u"Unterminated string constant"},
    {err::kInvalidExit, u"Invalid 'exit' statement"},
    {err::kNameRedefined, u"Name redefined"},
    {err::kExpectedIn, u"Expected 'In'"},
    {err::kExpectedWith, u"Expected 'With'"},
    {err::kExpectedClass, u"Expected 'Class'"},
    {err::kExpectedPropertyKind, u"Expected Let or Set or Get in property declaration"},
    {err::kExpectedProperty, u"Expected 'Property'"},
    {err::kPropertyArgCount,
     u"Number of arguments must be consistent across properties specification"},
    {err::kMultipleDefault, u"Cannot have multiple default property/method in a Class"},
    {err::kInitTerminateArgs, u"Class initialize or terminate do not have arguments"},
    {err::kPropertyNeedsArgument, u"Property set or let must have at least one argument"},
    {err::kDefaultNotAllowed,
     u"'Default' can be specified only on 'Property' or 'Function' or 'Sub'"},
    {err::kDefaultNotPublic, u"'Default' specification must also specify 'Public'"},
    {err::kDefaultOnlyGet, u"'Default' specification can only be on Property Get"},
    {err::kTooDeep, u"Statements or expressions nested too deeply"},
};

} // namespace

std::u16string ErrorDescription(int number) {
    for (const Entry& e : kTexts)
        if (e.number == number) return e.text;
    return u"Unknown runtime error";
}

CVbError CVbError::Runtime(int number, std::u16string description) {
    CVbError e;
    e.number = number;
    e.description = description.empty() ? ErrorDescription(number) : std::move(description);
    e.source = kRuntimeSource;
    return e;
}

CVbError CVbError::Stopped() {
    CVbError e = Runtime(err::kInterrupted);
    e.stopped = true;
    return e;
}

CVbError CVbError::Syntax(int number, int line, int column) {
    CVbError e;
    e.number = number;
    e.description = ErrorDescription(number);
    e.source = kSyntaxSource;
    e.line = line;
    e.column = column;
    e.syntax = true;
    return e;
}

} // namespace vbs
