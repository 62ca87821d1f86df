// VBScript's error numbers, their texts, and the exception that carries an
// error from where it happens to the statement that handles or reports it.
#pragma once

#include <cstdint>
#include <string>

namespace vbs {

namespace err {
// Run-time errors.
constexpr int kInvalidCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscript = 9;
constexpr int kArrayFixed = 10;
constexpr int kDivisionByZero = 11;
constexpr int kTypeMismatch = 13;
constexpr int kInterrupted = 18;
constexpr int kOutOfStack = 28;
constexpr int kUndefinedProc = 35;
constexpr int kFileNotFound = 53;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccess = 75;
constexpr int kObjectNotSet = 91;
constexpr int kInvalidNull = 94;
constexpr int kObjectRequired = 424;
constexpr int kNoMember = 438;
constexpr int kWrongArgCount = 450;
constexpr int kNotCollection = 451;
constexpr int kInvalidPicture = 481;
constexpr int kUndefinedVariable = 500;
constexpr int kIllegalAssignment = 501;
constexpr int kClassNotDefined = 506;
constexpr int kCantCreateObject = 429;
constexpr int kRegExpSyntax = 5017;
constexpr int kRegExpUnexpectedQuantifier = 5018;
constexpr int kRegExpExpectedBracket = 5019;
constexpr int kRegExpExpectedParen = 5020;
constexpr int kRegExpInvalidRange = 5021;
// Syntax errors.
constexpr int kSyntax = 1002;
constexpr int kExpectedLParen = 1005;
constexpr int kExpectedRParen = 1006;
constexpr int kExpectedIdentifier = 1010;
constexpr int kExpectedEquals = 1011;
constexpr int kExpectedIf = 1012;
constexpr int kExpectedTo = 1013;
constexpr int kExpectedEnd = 1014;
constexpr int kExpectedFunction = 1015;
constexpr int kExpectedSub = 1016;
constexpr int kExpectedThen = 1017;
constexpr int kExpectedWend = 1018;
constexpr int kExpectedLoop = 1019;
constexpr int kExpectedNext = 1020;
constexpr int kExpectedCase = 1021;
constexpr int kExpectedSelect = 1022;
constexpr int kExpectedExpression = 1023;
constexpr int kExpectedStatement = 1024;
constexpr int kExpectedEndOfStatement = 1025;
constexpr int kInvalidCharacter = 1032;
constexpr int kUnterminatedString = 1033;
constexpr int kNameRedefined = 1041;
constexpr int kExpectedIn = 1046;
constexpr int kExpectedWith = 1029;
constexpr int kInvalidExit = 1039;
constexpr int kExpectedClass = 1047;
constexpr int kExpectedPropertyKind = 1049; // Let, Set or Get
constexpr int kExpectedProperty = 1050;
constexpr int kPropertyArgCount = 1051;
constexpr int kMultipleDefault = 1052;
constexpr int kInitTerminateArgs = 1053;
constexpr int kPropertyNeedsArgument = 1054;
constexpr int kDefaultNotAllowed = 1056;
constexpr int kDefaultNotPublic = 1057;
constexpr int kDefaultOnlyGet = 1058;
constexpr int kInvalidDateLiteral = 1002; // a malformed #date# is a plain syntax error
// Nesting beyond what the parser accepts. VBScript's compiler answers "Out
// of memory" when it runs out of room; the text here says what happened.
constexpr int kTooDeep = 1001;
} // namespace err

// The description VBScript gives an error number; a generic text for others.
std::u16string ErrorDescription(int number);

extern const char16_t kRuntimeSource[]; // "VBScript runtime error"
extern const char16_t kSyntaxSource[];  // "VBScript syntax error"

// Thrown by the lexer, the parser and the interpreter. `line` is 1-based; 0
// means "where the interpreter is now", filled in by whoever catches it.
struct CVbError {
    int number = 0;
    std::u16string description;
    std::u16string source;
    int line = 0;
    int column = 0;
    bool syntax = false;
    // Raised because the host stopped the script (or its step limit ran
    // out), not by the script: no On Error handler may catch it.
    bool stopped = false;
    // The status a failed automation call gave; 0 means VBScript's own
    // status for `number`, 0x800A0000 | number.
    std::uint32_t scode = 0;

    // A negative number (Err.Raise vbObjectError + n) is a status already.
    std::uint32_t Scode() const {
        if (scode) return scode;
        if (number < 0) return static_cast<std::uint32_t>(number);
        return 0x800A0000u | (static_cast<std::uint32_t>(number) & 0xFFFF);
    }

    static CVbError Runtime(int number, std::u16string description = {});
    static CVbError Syntax(int number, int line, int column);
    static CVbError Stopped();
};

} // namespace vbs
